// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit14.h"
#include "exercises/Unit14.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

TForm14* Form14 = nullptr;

TForm14::TForm14() : ui(new Ui::TForm14)
{
    Form14 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    platform::useLeftToRightParagraphs(ui->Memo1);

    // The memo invites a right click, so the right click shows the window's
    // quick menu in place of the text field's own. Its items do nothing.
    QObject::connect(ui->Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        platform::runGuarded([&] { ui->PopupMenu1->popup(ui->Memo1->viewport()->mapToGlobal(at)); });
    });
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
}

TForm14::~TForm14()
{
    Form14 = nullptr;
}

void TForm14::Button1Click()
{
    platform::navigate(Form14, Form1, platform::MoveOrder::HideFirst);
}
