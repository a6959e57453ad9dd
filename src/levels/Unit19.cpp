// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit19.h"
#include "levels/Unit19.h"

#include "browser/Unit1.h"
#include "levels/Controls.h"
#include "levels/Unit20.h"
#include "levels/Unit29.h"
#include "levels/Unit34.h"
#include "platform/core/Guard.h"
#include "platform/core/Window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

TForm19* Form19 = nullptr;

TForm19::TForm19() : ui(new Ui::TForm19)
{
    Form19 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    levels::fitAutoSizedLabels(this);
    PLATFORM_BIND(ui->RadioButton1, &QRadioButton::clicked, RadioButton1Click);
    PLATFORM_BIND(ui->RadioButton2, &QRadioButton::clicked, RadioButton2Click);
    PLATFORM_BIND(ui->RadioButton3, &QRadioButton::clicked, RadioButton3Click);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
    ui->Button1->installEventFilter(this);
    ui->Button2->installEventFilter(this);
}

TForm19::~TForm19()
{
    Form19 = nullptr;
}

void TForm19::RadioButton1Click()
{
    ui->Button1->setEnabled(true);
}

void TForm19::RadioButton2Click()
{
    ui->Button1->setEnabled(true);
}

void TForm19::RadioButton3Click()
{
    ui->Button1->setEnabled(true);
}

// Each test hides the selection window; hiding it again changes nothing, so
// exactly the page of the selected level is left on screen.
void TForm19::Button1Click()
{
    if (ui->RadioButton3->isChecked())
        platform::showWindow(Form34);
    platform::hideWindow(Form19);
    if (ui->RadioButton1->isChecked())
        platform::showWindow(Form20);
    platform::hideWindow(Form19);
    if (ui->RadioButton2->isChecked())
        platform::showWindow(Form29);
    platform::hideWindow(Form19);
}

void TForm19::Button2Click()
{
    platform::navigate(Form19, Form1);
}

// Only a selected level is a tab stop, so while none is selected Tab never
// reaches the levels. The arrow keys on the two buttons step through every
// control in tab order, the levels included, so the keyboard can still pick one.
bool TForm19::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == ui->Button1 || watched == ui->Button2)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            stepFocus(static_cast<QWidget*>(watched), false);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            stepFocus(static_cast<QWidget*>(watched), true);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm19::stepFocus(QWidget* from, bool forward)
{
    const QList<QWidget*> order = {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->Button1, ui->Button2};
    const int count = int(order.size());
    const int at = int(order.indexOf(from));
    for (int step = 1; step < count; ++step) {
        QWidget* next = order[(at + (forward ? step : count - step)) % count];
        if (next->isEnabled()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
