/*
 * Plain page whose one button navigates to Form19; Form25 points to the live instance.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm25;
}

class TForm25 : public QWidget {
    Q_OBJECT
public:
    TForm25();
    ~TForm25() override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TForm25> ui;
};

extern TForm25* Form25;
