/*
 * A picture window with a menu and a tool bar, whose actions open, save and leave through private
 * handlers.
 */
#pragma once
#include <QWidget>

#include <memory>

class QAction;

namespace Ui {
class TForm10;
}

namespace platform {
class OpenPictureDialog;
class SavePictureDialog;
}

class TForm10 : public QWidget {
    Q_OBJECT
public:
    TForm10();
    ~TForm10() override;

private:
    void opdClick();
    void SPDClick();
    void ToolButton1Click();
    void S2Click();
    void EXIT1Click();
    void ABOUT1Click();
    void save();

    QAction* opd = nullptr;
    QAction* SPD = nullptr;
    QAction* S2 = nullptr;
    QAction* EXIT1 = nullptr;
    QAction* ABOUT1 = nullptr;
    QAction* ToolButton1 = nullptr;

    /* Ui::TForm10 is only declared here, so the destructor must be defined where the type is
       complete. */
    std::unique_ptr<Ui::TForm10> ui;
    platform::OpenPictureDialog* opd1;
    platform::SavePictureDialog* spd1;
};

extern TForm10* Form10;
