// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit18.h"
#include "browser/Unit18.h"

#include "browser/Unit1.h"
#include "platform/core/Colour.h"
#include "platform/core/Error.h"
#include "platform/core/Guard.h"
#include "platform/pictures/Jpeg.h"
#include "platform/core/Window.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TForm18* Form18 = nullptr;

namespace {
const char kPicture[] = ":/pictures/announcement.jpg";
} // namespace

TForm18::TForm18() : ui(new Ui::TForm18)
{
    Form18 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    // The lambda captures nothing and touches no widget, because it runs off the GUI thread. It
    // produces a QImage, which may be built there, and leaves the QPixmap to waitForPicture. A
    // platform::Error travels back as text in Decoded.
    picture_ = std::async(std::launch::async, [] {
        Decoded decoded;
        try {
            decoded.image = platform::jpeg::read(QString::fromLatin1(kPicture));
        } catch (const platform::Error& e) {
            decoded.error = e.text();
        }
        return decoded;
    });
    for (QLabel* label : {ui->Label1, ui->Label5, ui->Label6, ui->Label7, ui->Label2, ui->Label3})
        platform::setFontColour(label, platform::colours::clMaroon);
    platform::whenFirstShown(this, [this] {
        waitForPicture();
        for (QLabel* label : {ui->Label1, ui->Label5, ui->Label6, ui->Label7, ui->Label2, ui->Label3})
            platform::placeLineInside(label);
    });
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm18::~TForm18()
{
    // False once waitForPicture has taken the result. Otherwise the decode may still be running,
    // and the window stays until it ends.
    if (picture_.valid())
        picture_.wait();
    Form18 = nullptr;
}

void TForm18::waitForPicture()
{
    // get() below empties the future, so the picture is set once. The later call, from start-up or
    // first show, returns here.
    if (!picture_.valid())
        return;
    Decoded decoded = picture_.get();
    // The picture is larger than the window: drawn from the top-left corner and cut off.
    platform::runGuarded([&] {
        // Raises the thread's error again on the calling thread, inside runGuarded, and so skips
        // setPixmap.
        if (!decoded.error.isEmpty())
            throw platform::Error(decoded.error);
        ui->Image2->setPixmap(QPixmap::fromImage(std::move(decoded.image)));
    });
}

void TForm18::Button1Click()
{
    platform::navigate(Form18, Form1, platform::MoveOrder::HideFirst);
}
