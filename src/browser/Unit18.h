#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include <future>
#include <memory>

namespace Ui {
class TForm18;
}

class TForm18 : public QWidget {
    Q_OBJECT
public:
    TForm18();
    ~TForm18() override;

    // The picture is decoded on a thread of its own while the windows after
    // this one are made; it is in place once this returns (the start-up
    // waits for it before the loop, and a first show would).
    void waitForPicture();

private:
    void Button1Click();

    struct Decoded {
        QImage image;
        QString error;
    };

    std::unique_ptr<Ui::TForm18> ui;
    std::future<Decoded> picture_;
};

extern TForm18* Form18;
