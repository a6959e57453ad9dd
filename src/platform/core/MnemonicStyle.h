#pragma once
#include <QList>
#include <QPalette>
#include <QProxyStyle>

namespace platform {

// The program's style: the desktop's own, except that a text whose shortcut
// letter is Arabic is drawn as one piece with the letter underlined beneath
// it. Qt draws a shortcut's underline by cutting the text in pieces around
// its letter, and an Arabic word cut there loses its joins ("ال&قيمة" shows
// as "ال" apart from "قيمة"), which Qt's Arabic translation does in nearly
// every label and button of its dialogs.
class MnemonicStyle : public QProxyStyle {
public:
    // The style named `key`, as QStyleFactory makes it.
    explicit MnemonicStyle(const QString& key);

    // A push button's face, drawn as the style draws it. The style keeps the
    // picture of a face it has drawn, to draw it again, under a key that
    // names the palette's copy: every control's palette is a copy of its
    // own, so each button was drawn anew (the main window's 33 stacked
    // exercise buttons, 33 times). Buttons whose palettes are alike now
    // share one picture.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // A menu item is drawn by the style itself, not through drawItemText:
    // one whose shortcut letter is Arabic is drawn whole without the
    // underline (its key still works, as the menu reads its action's text).
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // One copy of each palette met lately, for the palettes alike to it.
    QPalette sharedCopy(const QPalette& palette) const;
    mutable QList<QPalette> palettes_;
};

} // namespace platform
