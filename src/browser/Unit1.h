#pragma once
#include <QList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TForm1;
}

// The main window: the tool browser and the main window's commands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(int fadeMilliseconds = 0);
    ~TForm1() override;

private:
    void FormCreate(int fadeMilliseconds);
    void ud1Click();
    void ExerciseButtonClick(int tool);
    void Button37Click();
    void Button38Click();
    void Button39Click();

    void hideToolSet();
    void showTool(int tool);

    Ui::TForm1* ui;
    QList<QPushButton*> exerciseButtons_;
    QList<QPlainTextEdit*> descriptionPanes_;
    QList<QPlainTextEdit*> propertyPanes_;
};

extern TForm1* Form1;
