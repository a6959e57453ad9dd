/*
 * One-word dictionary page: a click fills in the meaning when the typed word matches exactly.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm32;
}

class TForm32 : public QWidget {
    Q_OBJECT
public:
    TForm32();
    ~TForm32() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm32> ui;
};

extern TForm32* Form32;
