#pragma once
#include <QWidget>

#include <memory>

class QProgressBar;

namespace platform {
class FileDialog;
class TextLoader;
}

namespace Ui {
class TForm33;
}

// The sound and text viewer example: a media player opened on a chosen file,
// and a memo that shows a text file whose path is typed.
class TForm33 : public QWidget {
    Q_OBJECT
public:
    TForm33();
    ~TForm33() override;

private:
    void FormCreate();
    void Button1Click();
    void Button4Click();
    void Button2Click();
    // The dialog is made on its first use; it keeps its folder and file between uses.
    platform::FileDialog* openDialog();
    // The text viewer's reading off the window's thread, its progress along
    // the foot of the window and Esc to cancel it.
    void setUpTextLoading();

    std::unique_ptr<Ui::TForm33> ui;
    platform::FileDialog* OpenDialog1;
    platform::TextLoader* textLoader_ = nullptr;
    QProgressBar* textProgress_ = nullptr;
};

extern TForm33* Form33;
