/*
 * Declares a window that loads a picture through one dialog and saves it through another.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm4;
}

namespace platform {
class OpenPictureDialog;
class SavePictureDialog;
}

class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4();
    ~TForm4() override;

private:
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

    std::unique_ptr<Ui::TForm4> ui;
    /* Neither pointer has a default value here; the constructor assigns both before any button is
       bound. */
    platform::OpenPictureDialog* opd;
    platform::SavePictureDialog* spd;
};

extern TForm4* Form4;
