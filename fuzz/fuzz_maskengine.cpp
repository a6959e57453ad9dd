// The mask engine fed random masks and random editing: the bytes give the two
// separators, the mask, then a stream of edits. Besides the sanitizers'
// checks, the engine's own promises are checked after every edit.
#include "platform/widgets/MaskEngine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    uint8_t byte() { return p_ == end_ ? 0 : *p_++; }
    // A character: a byte as Latin-1, or after 0xff any UTF-16 unit (lone
    // surrogates included).
    QChar character()
    {
        const uint8_t b = byte();
        if (b != 0xff)
            return QChar(b);
        const uint8_t hi = byte();
        return QChar(char16_t(hi << 8 | byte()));
    }
    QString string()
    {
        const int n = byte() % 64;
        QString s;
        for (int i = 0; i < n && !empty(); ++i)
            s.append(character());
        return s;
    }
    // A caret position, now and then outside the field.
    int position() { return int(int8_t(byte())); }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// A broken promise stops the run with the promise's text.
#define check(condition)                                                                           \
    ((condition) ? void() : (fprintf(stderr, "broken: %s (line %d)\n", #condition, __LINE__), abort()))

void checkShape(const platform::MaskEngine& m)
{
    const QString edit = m.editText();
    check(edit.size() == m.length());
    int literals = 0;
    for (int p = 0; p < m.length(); ++p) {
        if (m.isLiteral(p))
            ++literals;
        else if (edit.at(p) != m.blank())
            check(m.accepts(p, edit.at(p)));
    }
    check(m.text().size() == (m.savesLiterals() ? m.length() : m.length() - literals));
    const int wrong = m.firstWrong();
    check(wrong >= -1 && wrong < m.length());
    check(wrong < 0 || (m.isRequired(wrong) && !m.isLiteral(wrong)));
}

void checkCaret(const platform::MaskEngine& m, int caret, bool mayRefuse)
{
    check((mayRefuse && caret == -1) || (caret >= 0 && caret <= m.length()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const QChar timeSeparator = in.character();
    const QChar dateSeparator = in.character();
    platform::MaskEngine m(in.string(), timeSeparator, dateSeparator);
    checkShape(m);

    for (int steps = 0; steps < 256 && !in.empty(); ++steps) {
        switch (in.byte() % 8) {
        case 0: {
            const int cursor = in.position();
            checkCaret(m, m.input(cursor, in.character()), true);
            break;
        }
        case 1: {
            const int cursor = in.position();
            int refused = -1;
            const QString typed = in.string();
            checkCaret(m, m.input(cursor, typed, &refused), false);
            check(refused >= 0 && refused <= typed.size());
            break;
        }
        case 2: checkCaret(m, m.backspace(in.position()), false); break;
        case 3: {
            const int from = in.position();
            m.erase(from, in.position());
            break;
        }
        case 4: m.setText(in.string()); break;
        case 5: {
            // A kept state gives back exactly what the field showed.
            const QString shown = m.editText();
            const QString kept = m.state();
            m.clear();
            m.restore(kept);
            check(m.editText() == shown);
            break;
        }
        case 6: m.clear(); break;
        case 7: {
            const int pos = in.position();
            const int next = m.nextEditable(pos);
            check(next == -1 || (next >= pos && !m.isLiteral(next)));
            const int previous = m.previousEditable(pos);
            check(previous == -1 || (previous < pos && !m.isLiteral(previous)));
            m.accepts(pos, in.character());
            break;
        }
        }
        checkShape(m);
    }
    return 0;
}
