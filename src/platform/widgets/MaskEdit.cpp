#include "platform/widgets/MaskEdit.h"

#include "platform/core/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>

namespace platform {

namespace {
// The field whose entry is being refused. Only one refusal runs at a time; the
// focus changes it causes (the field taking the focus back, the error box
// taking it and giving it back) must not start another one.
QPointer<MaskEdit> refusing;

bool isPrintable(const QString& s)
{
    for (QChar c : s)
        if (!c.isPrint())
            return false;
    return !s.isEmpty();
}

bool leavesTheField(Qt::FocusReason reason)
{
    // Another window, a menu or a popup taking the focus does not leave the field.
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason:
        return false;
    default:
        return true;
    }
}
} // namespace

QString MaskEdit::invalidEntryText()
{
    return tr("Invalid entry: fill in every required position, or press Esc to undo the changes");
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    // Any change the line edit makes by itself (undo, middle-button paste)
    // would bypass the mask: show the positions again.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (hasMask())
            display(cursorPosition());
    });
}

MaskEdit::~MaskEdit()
{
    if (refusing == this)
        qApp->removeEventFilter(this);
}

void MaskEdit::setEditMask(const QString& mask)
{
    mask_ = mask;
    const QLocale system = QLocale::system();
    engine_ = MaskEngine(mask, timeSeparator(system), dateSeparator(system));
    entryState_ = engine_.state();
    changed_ = false;
    if (hasMask())
        setMaxLength(engine_.length());
    display(0);
}

QString MaskEdit::maskedText() const
{
    return hasMask() ? engine_.text() : text();
}

void MaskEdit::setMaskedText(const QString& value)
{
    if (!hasMask()) {
        setText(value);
        return;
    }
    engine_.setText(value);
    display(0);
}

void MaskEdit::display(int cursor)
{
    setText(engine_.editText());
    setCursorPosition(cursor);
}

void MaskEdit::typeText(const QString& typed)
{
    const QString s = withCase(typed, charCase_);
    MaskEngine next = engine_;
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        next.erase(cursor, cursor + selectionLength());
    }
    int refused = 0;
    cursor = next.input(cursor, s, &refused);
    if (refused)
        QApplication::beep();
    if (refused == s.size())
        return; // nothing fitted: the selection stays as it was
    if (next.state() != engine_.state())
        changed_ = true;
    engine_ = next;
    display(cursor);
}

void MaskEdit::eraseSelectionOrBack(bool backward)
{
    const QString before = engine_.state();
    int cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        engine_.erase(cursor, cursor + selectionLength());
    } else if (backward) {
        cursor = engine_.backspace(cursor);
    } else {
        const int p = engine_.nextEditable(cursor);
        if (p >= 0)
            engine_.erase(p, p + 1);
    }
    if (engine_.state() != before)
        changed_ = true;
    display(cursor);
}

void MaskEdit::cutSelection()
{
    if (!hasSelectedText() || echoMode() != QLineEdit::Normal)
        return;
    copy();
    eraseSelectionOrBack(false);
}

void MaskEdit::pasteClipboard()
{
    QString s = QGuiApplication::clipboard()->text();
    s.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    if (!s.isEmpty())
        typeText(s);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (!hasMask() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteClipboard();
    } else if (event == QKeySequence::Cut) {
        cutSelection();
    } else if (event->key() == Qt::Key_Backspace) {
        eraseSelectionOrBack(true);
    } else if (event->key() == Qt::Key_Delete) {
        eraseSelectionOrBack(false);
    } else if (event->key() == Qt::Key_Escape && changed_) {
        engine_.restore(entryState_);
        changed_ = false;
        display(0);
    } else if (isPrintable(event->text())
               && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        typeText(event->text());
    } else {
        // Moving, selecting, copying, Return: the line edit's own keys. Any
        // change of the text they would make is undone by the textEdited guard.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!hasMask() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    entered_ = true;
    if (refusing == this || !leavesTheField(event->reason()))
        return; // the same entry goes on
    entryState_ = engine_.state();
    changed_ = false;
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesTheField(event->reason()))
        return; // the field is still entered when its window is active again
    // A field that never had the focus is told it lost it when another field
    // takes the focus back from it.
    const bool wasEntered = entered_;
    entered_ = false;
    if (!hasMask() || !wasEntered || !changed_ || refusing)
        return;
    // A field that is being hidden or disabled cannot keep the focus.
    if (!isVisible() || !isEnabled())
        return;
    const int wrong = engine_.firstWrong();
    if (wrong >= 0)
        refuse(wrong);
}

void MaskEdit::refuse(int wrongPosition)
{
    refusing = this;
    wrongPosition_ = wrongPosition;
    QApplication::beep();
    // The click that took the focus away must not reach its target (a button
    // would otherwise act on the refused entry): swallow it until the box is done.
    qApp->installEventFilter(this);
    setFocus(Qt::OtherFocusReason);
    setCursorPosition(wrongPosition);
    // The box waits until the focus change that started the refusal is over.
    QMetaObject::invokeMethod(this, &MaskEdit::reportRefusal, Qt::QueuedConnection);
}

void MaskEdit::reportRefusal()
{
    showError(invalidEntryText());
    if (isVisible()) {
        // Back to the field, even where no window manager hands the focus back.
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    setCursorPosition(wrongPosition_);
    qApp->removeEventFilter(this);
    refusing = nullptr;
}

bool MaskEdit::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && w->window() == window()) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::eventFilter(watched, event);
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (!hasMask()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The line edit's own menu would edit the text past the mask. Its
    // entries are worded as the line edit's own.
    QMenu menu(this);
    const bool selected = hasSelectedText() && echoMode() == QLineEdit::Normal;
    QAction* cut = menu.addAction(QCoreApplication::translate("QLineEdit", "Cu&t"), this, &MaskEdit::cutSelection);
    cut->setEnabled(selected && !isReadOnly());
    menu.addAction(QCoreApplication::translate("QLineEdit", "&Copy"), this, &QLineEdit::copy)->setEnabled(selected);
    QAction* paste = menu.addAction(QCoreApplication::translate("QLineEdit", "&Paste"), this, &MaskEdit::pasteClipboard);
    paste->setEnabled(!isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty());
    QAction* del = menu.addAction(QCoreApplication::translate("QLineEdit", "Delete"), this, [this] { eraseSelectionOrBack(false); });
    del->setEnabled(hasSelectedText() && !isReadOnly());
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

} // namespace platform
