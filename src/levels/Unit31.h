/*
 * Page that reads a file's attributes into three boxes and, once a code is typed, writes them from
 * the boxes.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm31;
}

class TForm31 : public QWidget {
    Q_OBJECT
public:
    TForm31();
    ~TForm31() override;

private:
    void FormCreate();
    void Button1Click();
    void Edit2Change();
    void Button2Click();
    void Button4Click();
    void Button3Click();

    std::unique_ptr<Ui::TForm31> ui;
};

extern TForm31* Form31;
