// The masked edit itself fed a random mask and random keys (typing, moving,
// selecting, cut, paste, undo, Escape). Whatever the keys, the field shows
// exactly one character for every position of its mask.
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MaskEngine.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

namespace {

QApplication* app = nullptr;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// An operation byte picks an entry by its remainder modulo the 18 entries: 128 gives entry 2,
// Left. Adding or reordering entries changes what a stored input does.
const Key kKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},  {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},     {Qt::Key_Home, Qt::NoModifier},    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Left, Qt::ShiftModifier},   {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},  {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_Return, Qt::NoModifier},  {Qt::Key_Insert, Qt::ShiftModifier},
};

// sendEvent delivers at once and takes no ownership, so the events can live on the stack and both
// have been handled on return.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(w, &up);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must be set before the application is constructed, because Qt picks its platform plugin
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t i = 0;
    // Gives 0 once the input is spent, so an operation cut off at the end still gets its operand.
    const auto byte = [&] { return i < size ? data[i++] : uint8_t(0); };
    QString mask;
    // The first byte gives a length of 0 to 47, cut short when the input ends.
    for (int n = byte() % 48; n > 0 && i < size; --n)
        mask.append(QChar(byte()));

    platform::MaskEdit edit;
    edit.setEditMask(mask);
    // Taken from a separate engine, so the edit is measured against the mask and not against its
    // own state.
    const int length = platform::MaskEngine(mask).length();
    while (i < size) {
        const uint8_t op = byte();
        // Bytes 0 to 7 give U+0627 to U+063C in steps of three; 8 to 127 stand for themselves.
        if (op < 128) {
            // A printable key: Latin-1, or now and then an Arabic letter.
            const QChar c = op < 8 ? QChar(0x0627 + op * 3) : QChar(op);
            press(&edit, Qt::Key_unknown, Qt::NoModifier, QString(c));
        } else if (op < 250) {
            const Key& k = kKeys[op % std::size(kKeys)];
            press(&edit, k.key, k.modifiers);
        } else if (op == 250) {
            // Copies up to 12 bytes without advancing i, so the same bytes are read as operations
            // afterwards.
            QGuiApplication::clipboard()->setText(QString::fromLatin1(reinterpret_cast<const char*>(data + i),
                                                                      int(std::min<size_t>(size - i, 12))));
        } else {
            edit.setCursorPosition(byte() % 64);
        }
        // Checked after each operation, so a failure points at the one that caused it.
        if (length > 0)
            check(edit.text().size() == length);
    }
    return 0;
}
