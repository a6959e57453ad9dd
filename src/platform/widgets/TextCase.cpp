/*
 * Turns letters to upper or lower case as text enters an edit, and caps the length of a rich edit.
 * A line edit gets a CaseValidator, which rewrites the proposed text before the edit takes it. A
 * rich edit has no validator, so a child TextRules object notes where its document last grew and
 * corrects just that range afterwards. Both paths turn the letters with withCase, which keeps the
 * length unchanged, so positions stay valid.
 */
#include "platform/widgets/TextCase.h"

#include "platform/widgets/MaskEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

namespace platform {

namespace {

const char kCaseProperty[] = "_tutor_charCase";

// One character for one: a letter whose other case is longer ("ß") keeps
// its form, so that the text keeps its length, its caret and its limit.
char32_t turned(char32_t c, CharCase letterCase)
{
    switch (letterCase) {
    case CharCase::Upper: return QChar::toUpper(c);
    case CharCase::Lower: return QChar::toLower(c);
    case CharCase::Normal: break;
    }
    return c;
}

// Turns every change of a line edit's text. A masked edit turns what is
// typed into its positions itself: its shown template (literals, blanks) is
// left alone.
class CaseValidator : public QValidator {
public:
    CaseValidator(QLineEdit* edit, CharCase letterCase) : QValidator(edit), edit_(edit), case_(letterCase) {}

    // The edit takes back what is written into input, so the turning happens here. The answer is
    // Acceptable in every case: nothing is rejected. The mask is looked up on each call, since one
    // may be set after the validator.
    State validate(QString& input, int&) const override
    {
        const auto* masked = qobject_cast<const MaskEdit*>(edit_);
        if (!masked || masked->engine().isEmpty())
            input = withCase(input, case_);
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    CharCase case_;
};

// The rules a rich edit's typed text follows: its case and its longest length.
class TextRules : public QObject {
public:
    explicit TextRules(QTextEdit* edit) : QObject(edit), edit_(edit)
    {
        setObjectName(QStringLiteral("_tutor_textRules"));
        // The document reports the place of a change before the edit emits textChanged, so apply()
        // finds the range already noted.
        connect(edit->document(), &QTextDocument::contentsChange, this, [this](int at, int, int added) {
            at_ = at;
            added_ = added;
        });
        connect(edit, &QTextEdit::textChanged, this, [this] { apply(); });
    }

    static TextRules* of(QTextEdit* edit)
    {
        // The class has no Q_OBJECT, so the search cannot tell it from other child objects by
        // type; the name identifies it.
        auto* rules = edit->findChild<TextRules*>(QStringLiteral("_tutor_textRules"), Qt::FindDirectChildrenOnly);
        return rules ? rules : new TextRules(edit);
    }
    static const TextRules* find(const QTextEdit* edit)
    {
        return edit->findChild<TextRules*>(QStringLiteral("_tutor_textRules"), Qt::FindDirectChildrenOnly);
    }

    CharCase letterCase = CharCase::Normal;
    int maxLength = 0;

private:
    void apply()
    {
        // The corrections below change the document too and bring textChanged back here; applying_
        // stops that recursion. A pure removal has nothing to correct.
        if (applying_ || added_ <= 0)
            return;
        applying_ = true;
        QTextDocument* document = edit_->document();
        QTextCursor cursor(document);
        // Joined to the user's own edit, so that one undo takes back both.
        cursor.joinPreviousEditBlock();
        // characterCount() includes the final paragraph end, which is not text and can be counted
        // in the reported range.
        int end = std::min(at_ + added_, document->characterCount() - 1);
        if (maxLength > 0) {
            const int over = document->characterCount() - 1 - maxLength;
            // Only new text is cut, from its end. With a limit of 10, pasting 5 characters at 3
            // into a text of 8 gives 13: over is 3, and 5 to 8 goes, leaving 10.
            const int past = std::min(over, end - at_);
            if (past > 0) {
                cursor.setPosition(end - past);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                end -= past;
            }
        }
        if (letterCase != CharCase::Normal && end > at_) {
            cursor.setPosition(at_);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            const QString text = cursor.selectedText();
            const QString turnedText = withCase(text, letterCase);
            if (turnedText != text) {
                const QTextCharFormat format = cursor.charFormat();
                cursor.insertText(turnedText, format);
            }
        }
        cursor.endEditBlock();
        // Cleared after endEditBlock(), whose change signal sets added_ again.
        added_ = 0;
        applying_ = false;
    }

    QTextEdit* edit_;
    int at_ = 0;
    int added_ = 0;
    bool applying_ = false;
};

} // namespace

QString withCase(const QString& text, CharCase letterCase)
{
    if (letterCase == CharCase::Normal)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            const char32_t other = turned(code, letterCase);
            // Kept as it is where the other case would leave the plane.
            if (QChar::requiresSurrogates(other)) {
                out += QChar::highSurrogate(other);
                out += QChar::lowSurrogate(other);
            } else {
                out += c;
                out += text.at(i + 1);
            }
            ++i;
            continue;
        }
        const char32_t other = turned(c.unicode(), letterCase);
        out += QChar::requiresSurrogates(other) ? c : QChar(char16_t(other));
    }
    return out;
}

void setCharCase(QLineEdit* edit, CharCase letterCase)
{
    // An invalid QVariant removes the property; charCase() then reads 0, which is Normal.
    edit->setProperty(kCaseProperty, letterCase == CharCase::Normal ? QVariant() : QVariant(int(letterCase)));
    if (auto* masked = qobject_cast<MaskEdit*>(edit))
        masked->setCharCase(letterCase);
    const QValidator* old = edit->validator();
    edit->setValidator(letterCase == CharCase::Normal ? nullptr : new CaseValidator(edit, letterCase));
    // Deleted only after its replacement is in place, and only if this edit owns it.
    if (old && old->parent() == edit)
        delete old;
}

CharCase charCase(const QLineEdit* edit)
{
    return CharCase(edit->property(kCaseProperty).toInt());
}

void setCharCase(QTextEdit* edit, CharCase letterCase)
{
    TextRules::of(edit)->letterCase = letterCase;
}

CharCase charCase(const QTextEdit* edit)
{
    // Reading uses find(), so asking creates no rules object.
    const TextRules* rules = TextRules::find(edit);
    return rules ? rules->letterCase : CharCase::Normal;
}

void setMaxLength(QTextEdit* edit, int characters)
{
    // A negative limit becomes 0, no limit.
    TextRules::of(edit)->maxLength = std::max(0, characters);
}

int maxLength(const QTextEdit* edit)
{
    const TextRules* rules = TextRules::find(edit);
    return rules ? rules->maxLength : 0;
}

} // namespace platform
