#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm28;
}

namespace platform {
class LongWork;
}

class TForm28 : public QWidget {
    Q_OBJECT
public:
    TForm28();
    ~TForm28() override;

private:
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    std::unique_ptr<Ui::TForm28> ui;
    // The copy band's copy, which a big file makes long work.
    platform::LongWork* copying_;
};

extern TForm28* Form28;
