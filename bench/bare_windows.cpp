// The floor of the program's start-up: a bare Qt program (Qt alone) that makes
// the 36 windows' controls from their designs, as the designs give them, with
// Qt's own classes in place of ours (a plain text edit for a pane, a spin box
// for an up-down, a line edit for a masked edit, a label for an image
// control, Qt's lists and combo boxes for the file lists, an empty widget for
// the player bar), the three pictures decoded by Qt's own image readers, the
// designs' faces stood in for by the program's two faces, and the main window
// shown before the other 35 are made, as the program shows it. bench/run ends
// it at its loop's start with the start-up shim, as it ends the program: what
// the program costs beyond it is the cost of its own layers.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include "shell/StandInFaces.h"

#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include "ui_Unit4.h"
#include "ui_Unit5.h"
#include "ui_Unit6.h"
#include "ui_Unit7.h"
#include "ui_Unit8.h"
#include "ui_Unit9.h"
#include "ui_Unit10.h"
#include "ui_Unit11.h"
#include "ui_Unit12.h"
#include "ui_Unit13.h"
#include "ui_Unit14.h"
#include "ui_Unit15.h"
#include "ui_Unit16.h"
#include "ui_Unit17.h"
#include "ui_Unit18.h"
#include "ui_Unit19.h"
#include "ui_Unit20.h"
#include "ui_Unit21.h"
#include "ui_Unit22.h"
#include "ui_Unit23.h"
#include "ui_Unit24.h"
#include "ui_Unit25.h"
#include "ui_Unit26.h"
#include "ui_Unit28.h"
#include "ui_Unit29.h"
#include "ui_Unit30.h"
#include "ui_Unit31.h"
#include "ui_Unit32.h"
#include "ui_Unit33.h"
#include "ui_Unit34.h"
#include "ui_Unit35.h"
#include "ui_Unit36.h"
#include "ui_Unit37.h"

namespace {

std::vector<std::unique_ptr<QWidget>> windows;

// A window of the program: a tool window unless the design makes it sizeable.
template <typename Design>
QWidget* make(bool toolWindow = true)
{
    static Design design;
    auto* w = new QWidget;
    if (toolWindow)
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    design.setupUi(w);
    windows.emplace_back(w);
    return w;
}

void showPicture(QWidget* window, const char* label, const char* picture)
{
    if (auto* image = window->findChild<QLabel*>(QLatin1String(label)))
        image->setPixmap(QPixmap(QLatin1String(picture)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList standIns = {QLatin1String(shell::kLatinStandIn), QLatin1String(shell::kArabicStandIn)};
    for (const char* face : {"MS Sans Serif", "Old Antic Bold", "PT Bold Stars", "ParkAvenue BT", "Cameron"})
        QFont::insertSubstitutions(QLatin1String(face), standIns);

    QWidget* main = make<Ui::TForm1>();
    showPicture(main, "Image1", ":/pictures/main.bmp");
    // Shown and painted before the other windows are made, as the program
    // shows it: the loop turns until the window is on screen.
    main->show();
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &wait, &QEventLoop::quit);
    while (!main->windowHandle()->isExposed() && wait.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents)) {
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    make<Ui::TForm2>();
    make<Ui::TForm3>();
    make<Ui::TForm4>();
    make<Ui::TForm5>();
    make<Ui::TForm6>();
    make<Ui::TForm7>();
    make<Ui::TForm8>();
    make<Ui::TForm9>();
    make<Ui::TForm10>();
    make<Ui::TForm11>();
    make<Ui::TForm12>();
    make<Ui::TForm13>();
    make<Ui::TForm14>();
    make<Ui::TForm15>();
    make<Ui::TForm16>();
    make<Ui::TForm17>();
    showPicture(make<Ui::TForm18>(), "Image2", ":/pictures/announcement.jpg");
    make<Ui::TForm19>();
    make<Ui::TForm20>();
    showPicture(make<Ui::TForm21>(), "Image1", ":/pictures/fontdialog.bmp");
    make<Ui::TForm22>();
    make<Ui::TForm23>();
    make<Ui::TForm24>();
    make<Ui::TForm25>();
    make<Ui::TForm26>();
    make<Ui::TForm28>();
    make<Ui::TForm29>();
    make<Ui::TForm30>();
    make<Ui::TForm31>();
    make<Ui::TForm32>(false);
    make<Ui::TForm33>();
    make<Ui::TForm34>(false);
    make<Ui::TForm35>(false);
    make<Ui::TForm36>(false);
    make<Ui::TForm37>(false);
    return app.exec();
}
