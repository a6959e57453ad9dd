#include "exercises/Unit10.h"
#include "ui_Unit10.h"

#include "browser/Unit1.h"
#include "platform/Guard.h"
#include "platform/Window.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

TForm10* Form10 = nullptr;

TForm10::TForm10() : ui(new Ui::TForm10)
{
    Form10 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    // MainMenu1: the menu bar sits above the designed client area.
    auto* MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* OPEN1 = MainMenu1->addMenu(QStringLiteral("FILE"));
    OPEN1->setObjectName(QStringLiteral("OPEN1"));
    EXIT1 = new QAction(QStringLiteral("EXIT"), this);
    EXIT1->setObjectName(QStringLiteral("EXIT1"));
    OPEN1->addAction(EXIT1);
    platform::bind(EXIT1, &QAction::triggered, this, &TForm10::EXIT1Click);
}

void TForm10::EXIT1Click()
{
    platform::showWindow(Form1);
    platform::hideWindow(Form10);
}

TForm10::~TForm10()
{
    delete ui;
}
