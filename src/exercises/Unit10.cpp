// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit10.h"
#include "exercises/Unit10.h"

#include "browser/Unit1.h"
#include "exercises/PictureSave.h"
#include "platform/core/Colour.h"
#include "platform/core/Guard.h"
#include "platform/pictures/ImageControl.h"
#include "platform/core/Messages.h"
#include "platform/pictures/PictureDialogs.h"
#include "platform/core/Window.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

TForm10* Form10 = nullptr;

namespace {
const QString kAuthor = QStringLiteral("yazren tuzmerani");

// The owner becomes the action's Qt parent and deletes it with itself, so the members that point
// to these actions need no clean-up.
QAction* menuItem(QWidget* owner, const char* name, const QString& caption)
{
    auto* item = new QAction(caption, owner);
    item->setObjectName(QLatin1String(name));
    return item;
}
} // namespace

TForm10::TForm10() : ui(new Ui::TForm10)
{
    Form10 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);

    opd1 = new platform::OpenPictureDialog(this, QStringLiteral("opd1"));
    spd1 = new platform::SavePictureDialog(this, QStringLiteral("spd1"));

    // MainMenu1
    auto* MainMenu1 = new QMenuBar(this);
    // The bar is a plain child of the window, with no layout to make room for it, so its place and
    // the shift of the other widgets are worked out below.
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* OPEN1 = MainMenu1->addMenu(QStringLiteral("FILE"));
    OPEN1->setObjectName(QStringLiteral("OPEN1"));
    opd = menuItem(this, "opd", QStringLiteral("OPEN"));
    SPD = menuItem(this, "SPD", QStringLiteral("SAVE"));
    S2 = menuItem(this, "S2", QStringLiteral("SAVE AS"));
    EXIT1 = menuItem(this, "EXIT1", QStringLiteral("EXIT"));
    OPEN1->addActions({opd, SPD, S2, EXIT1});
    ABOUT1 = menuItem(this, "ABOUT1", QStringLiteral("ABOUT"));
    // Sits on the bar itself, beside FILE, so a click triggers it at once instead of opening a
    // menu.
    MainMenu1->addAction(ABOUT1);

    // The designed client area lies below the menu bar.
    const int menuHeight = MainMenu1->sizeHint().height();
    // Direct children only: deeper widgets move along with their parent and would otherwise shift
    // twice. With a bar 22 pixels high, a child designed at y 40 goes to 62.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != MainMenu1)
            child->move(child->x(), child->y() + menuHeight);
    MainMenu1->setGeometry(0, 0, width(), menuHeight);
    // The menu bar and the tool bar keep the desktop's colours, not the window's.
    platform::setWidgetColour(MainMenu1, platform::colours::clMenuBar);
    platform::setWidgetColour(ui->ToolBar1, platform::colours::clBtnFace);
    // The window grows by as much as its children moved down, so the lowest ones are not cut off:
    // a height of 300 becomes 322 with a bar of 22.
    setFixedSize(width(), height() + menuHeight);

    ToolButton1 = menuItem(this, "ToolButton1", QStringLiteral("حفظ"));
    ui->ToolBar1->addAction(ToolButton1);
    // The tool bar makes the button when the action is added, so it can be looked up only after
    // that; the lookup gives null if there is none.
    if (QWidget* button = ui->ToolBar1->widgetForAction(ToolButton1)) {
        button->setObjectName(QStringLiteral("ToolButton1"));
        button->setMinimumSize(26, 21);
    }

    PLATFORM_BIND(opd, &QAction::triggered, opdClick);
    PLATFORM_BIND(SPD, &QAction::triggered, SPDClick);
    PLATFORM_BIND(ToolButton1, &QAction::triggered, ToolButton1Click);
    PLATFORM_BIND(S2, &QAction::triggered, S2Click);
    PLATFORM_BIND(EXIT1, &QAction::triggered, EXIT1Click);
    PLATFORM_BIND(ABOUT1, &QAction::triggered, ABOUT1Click);
}

TForm10::~TForm10()
{
    Form10 = nullptr;
}

void TForm10::opdClick()
{
    // When execute returns false, the picture on show stays.
    if (opd1->execute())
        ui->Image1->loadFromFile(opd1->fileName());
}

void TForm10::SPDClick()
{
    save();
}

void TForm10::ToolButton1Click()
{
    save();
}

// The menu's SAVE and the tool button both end here, so they cannot drift apart.
void TForm10::save()
{
    exercises::saveAndTell(*ui->Image1, *spd1);
}

void TForm10::S2Click()
{
    exercises::saveAsAndTell(*ui->Image1, *spd1);
}

void TForm10::EXIT1Click()
{
    platform::navigate(Form10, Form1);
}

void TForm10::ABOUT1Click()
{
    platform::showMessage(kAuthor);
}
