#pragma once
#include "platform/widgets/MaskEngine.h"
#include "platform/widgets/TextCase.h"

#include <QLineEdit>

namespace platform {

// A masked edit: a line edit whose text follows an edit mask (MaskEngine).
// The edit shows the mask's template, typing fills its positions and skips its
// literals, and an entry the learner has changed is refused when the focus
// leaves it with a required position unfilled: a beep, the focus kept with the
// caret at the first wrong position, and the error box. Escape undoes the
// changes made since the field was entered.
//
// QLineEdit::text() is what the field shows (unfilled positions as the blank
// character); maskedText() is the field's text as the mask defines it.
// Use it in a .ui file as a custom widget with the property editMask.
class MaskEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    ~MaskEdit() override;

    QString editMask() const { return mask_; }
    // Sets the mask with the system's time and date separators and shows its
    // empty template.
    void setEditMask(const QString& mask);

    QString maskedText() const;
    void setMaskedText(const QString& text);
    // Whether the entry has been changed since the field was last entered.
    bool isChanged() const { return changed_; }
    const MaskEngine& engine() const { return engine_; }
    // The case of the letters typed into the positions, where the mask
    // itself asks for none (see platform::setCharCase).
    void setCharCase(CharCase letterCase) { charCase_ = letterCase; }
    CharCase charCase() const { return charCase_; }

    // The text of the error box for a refused entry.
    static QString invalidEntryText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeText(const QString& s);
    void eraseSelectionOrBack(bool backward);
    void cutSelection();
    void pasteClipboard();
    void display(int cursor);
    void refuse(int wrongPosition);
    void reportRefusal();
    bool hasMask() const { return !engine_.isEmpty(); }

    QString mask_;
    MaskEngine engine_;
    QString entryState_;   // the positions as they were when the field was entered
    bool changed_ = false; // changed since the field was entered
    bool entered_ = false; // between a focus-in and the matching focus-out
    int wrongPosition_ = -1;
    CharCase charCase_ = CharCase::Normal;
};

} // namespace platform
