// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit6.h"
#include "exercises/Unit6.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Pane.h"
#include "platform/widgets/UpDown.h"
#include "platform/core/Window.h"

#include <QPlainTextEdit>
#include <QPushButton>

TForm6* Form6 = nullptr;

TForm6::TForm6() : ui(new Ui::TForm6)
{
    // Set before setupUi, so Form6 already points here when the design and the bindings are set
    // up.
    Form6 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::fitLabelsWhenShown(this);
    for (QPlainTextEdit* memo : {ui->Memo0, ui->Memo1, ui->Memo2})
        platform::useLeftToRightParagraphs(memo);
    ui->u->setAssociate(ui->Edit1);
    PLATFORM_BIND(ui->u, &platform::UpDown::clicked, uClick);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    platform::runGuarded([this] { FormCreate(); });
}

TForm6::~TForm6()
{
    Form6 = nullptr;
}

// Leaves Memo0 as the one visible memo, the same state uClick gives for position 0.
void TForm6::FormCreate()
{
    ui->Memo0->show();
    ui->Memo2->hide();
    ui->Memo1->hide();
}

// Hides all three memos before it shows at most one, so a position outside 0 to 2 leaves none
// visible; position 1 leaves only Memo1.
void TForm6::uClick()
{
    ui->Memo0->hide();
    ui->Memo2->hide();
    ui->Memo1->hide();
    if (qint16(ui->u->position()) == 0)
        ui->Memo0->show();
    if (qint16(ui->u->position()) == 1)
        ui->Memo1->show();
    if (qint16(ui->u->position()) == 2)
        ui->Memo2->show();
}

void TForm6::Button1Click()
{
    // Names Form6, not this; the constructor keeps the two equal for as long as the window lives.
    platform::navigate(Form6, Form1, platform::MoveOrder::HideFirst);
}
