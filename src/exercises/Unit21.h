/*
 * Declares a window whose buttons resize, recolour or change the font of two sample labels, or
 * lead to another window.
 */
#pragma once
#include <QWidget>

#include <memory>

class QColorDialog;
class QLabel;

namespace platform {
class FontDialog;
}

namespace Ui {
class TForm21;
}

class TForm21 : public QWidget {
    Q_OBJECT
public:
    TForm21();
    ~TForm21() override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();

    // The two sample labels, name first, as every button treats them.
    QList<QLabel*> samples() const;
    // Creates the dialog on the first call; Button5Click must call this before it uses c directly.
    QColorDialog* colourDialog();
    platform::FontDialog* fontDialog();

    std::unique_ptr<Ui::TForm21> ui;
    // Null until first needed, then owned by this window as its Qt parent.
    QColorDialog* c = nullptr;
    platform::FontDialog* C1 = nullptr;
};

extern TForm21* Form21;
