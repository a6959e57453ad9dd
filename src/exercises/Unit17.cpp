// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit17.h"
#include "exercises/Unit17.h"

#include "browser/Unit1.h"
#include "platform/core/Guard.h"
#include "platform/core/Messages.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

TForm17* Form17 = nullptr;

namespace {
const QString kCode = QString::fromUtf8(settings::kMemoCode);
const QString kUnlocked = QStringLiteral("بإمكانك مشاهدة المعلومات إضغط موافق");
const QString kWrongCode = QStringLiteral("كلمة السر خاطئة");
const QString kWelcome = QStringLiteral("welcome");
const QString kAuthorName = QStringLiteral("يزرن طزمراني ");

// The author's number as the code label prints it, in groups joined by hyphens.
QString authorNumber()
{
    const QString n = QString::fromUtf8(settings::kContactNumber);
    return n.left(4) + QLatin1Char('-') + n.mid(4, 3) + QLatin1Char('-') + n.mid(7);
}

// Adds a line at the end of a memo. Every added line ends with a line break,
// so that an empty text still adds a line of its own, and a last line the
// learner typed without one is finished first.
void addLine(QPlainTextEdit* memo, const QString& line)
{
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    if (!end.block().text().isEmpty())
        end.insertText(QStringLiteral("\n"));
    end.insertText(line + QLatin1Char('\n'));
    end.endEditBlock();
    memo->moveCursor(QTextCursor::End);
}
} // namespace

TForm17::TForm17() : ui(new Ui::TForm17)
{
    Form17 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    ui->Label8->setText(kCode);
    ui->Label2->setText(QStringLiteral("IF EDIT2.Text='") + kCode + QStringLiteral("' THEN"));
    ui->Label5->setText(QStringLiteral("MEMO2.Lines.Add('") + kAuthorName + authorNumber() + QStringLiteral("  ')"));
    // Labels size themselves to their text.
    platform::fitLabelsWhenShown(this);
    platform::useLeftToRightParagraphs(ui->Memo1);
    platform::useLeftToRightParagraphs(ui->Memo2);

    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button5, &QPushButton::clicked, Button5Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    PLATFORM_BIND(ui->Button3, &QPushButton::clicked, Button3Click);
    PLATFORM_BIND(ui->Edit2, &QLineEdit::textChanged, Edit2Change);
    PLATFORM_BIND(ui->Button4, &QPushButton::clicked, Button4Click);
}

TForm17::~TForm17()
{
    Form17 = nullptr;
}

void TForm17::Button1Click()
{
    addLine(ui->Memo1, ui->Edit1->text());
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void TForm17::Button5Click()
{
    ui->Memo1->textCursor().removeSelectedText();
    ui->Edit1->clear();
}

void TForm17::Button2Click()
{
    ui->Memo1->clear();
    ui->Edit1->clear();
}

void TForm17::Edit2Change()
{
    if (ui->Edit2->text() == kCode) {
        platform::showMessage(kUnlocked);
        ui->Edit2->setEnabled(false);
    }
}

void TForm17::Button3Click()
{
    if (ui->Edit2->text() == kCode)
        addLine(ui->Memo2, kWelcome);
    else
        platform::showMessage(kWrongCode);
}

void TForm17::Button4Click()
{
    platform::navigate(Form17, Form1);
}
