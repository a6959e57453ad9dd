/*
 * Converts whole fonts to and from widgets, and runs the dialog in which a font is chosen. The
 * dialog keeps two states apart: current_, the confirmed font, and the controls, which
 * selectedFont reads back into a Font. showFont loads the controls from a font, while edits pass
 * through the face and size handlers, or go straight to updateSample, which redraws the sample. On
 * OK, accept asks refusal for an objection and only then stores the controls' font in current_.
 * Lists and edits mirror each other, so signals are blocked wherever one is set to match the
 * other.
 */
#include "platform/widgets/FontDialog.h"

#include "platform/core/Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// QFont has no place for a script, so it travels on the widget as a dynamic property under this
// name.
const char kScriptProperty[] = "_tutor_fontScript";

// The sizes offered in the list; any other whole size can be typed.
constexpr int kListedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The smallest size is above 0, which leaves 0 free to mean "no valid size" in parseSize and
// allowedSize, and "no limit" in the limit fields.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 1638;

// Regular, Italic, Bold, Bold Italic: the row is bold * 2 + italic.
const char* const kStyles[] = {QT_TRANSLATE_NOOP("platform::FontDialog", "Regular"),
                               QT_TRANSLATE_NOOP("platform::FontDialog", "Italic"),
                               QT_TRANSLATE_NOOP("platform::FontDialog", "Bold"),
                               QT_TRANSLATE_NOOP("platform::FontDialog", "Bold Italic")};

// The name is the untranslated source text; the constructor passes it through tr when it fills the
// colour box.
struct NamedColour {
    const char* name;
    Colour colour;
};

constexpr NamedColour kColours[] = {
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Black"), colours::clBlack},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Maroon"), colours::clMaroon},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Green"), colours::clGreen},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Olive"), colours::clOlive},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Navy"), colours::clNavy},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Purple"), colours::clPurple},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Teal"), colours::clTeal},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Gray"), colours::clGray},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Silver"), colours::clSilver},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Red"), colours::clRed},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Lime"), colours::clLime},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Yellow"), colours::clYellow},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Blue"), colours::clBlue},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Fuchsia"), colours::clFuchsia},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "Aqua"), colours::clAqua},
    {QT_TRANSLATE_NOOP("platform::FontDialog", "White"), colours::clWhite},
};
// The colour box has its rows in the order of kColours, so a row below this count is also an index
// into the table. A row at this count is the extra entry that selectColour adds.
constexpr int kNamedColours = int(std::size(kColours));

const char kNoSuchFace[] = QT_TRANSLATE_NOOP(
    "platform::FontDialog", "There is no font with that name.\nChoose a font from the list of fonts.");
const char kBadSize[] =
    QT_TRANSLATE_NOOP("platform::FontDialog", "The size must be a whole number of points from 1 to 1638.");
const char kSizeOutOfLimits[] =
    QT_TRANSLATE_NOOP("platform::FontDialog", "The size must be a whole number of points from %1 to %2.");
const char kLatinSample[] = "AaBbYyZz";

QIcon swatch(const QColor& c)
{
    QPixmap p(16, 12);
    p.fill(c);
    return QIcon(p);
}

// Returns 0 for text that is not a whole number or lies outside the full range: " 12 " gives 12,
// while "12.5", "0" and "1639" give 0. The dialog's own limits are checked in allowedSize.
int parseSize(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= kMinSize && v <= kMaxSize ? v : 0;
}

} // namespace

// Colour and script are left out, as a QFont cannot carry them; applyFont sets those two
// separately.
QFont Font::toQFont() const
{
    QFont f(face);
    f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    return f;
}

void applyFont(QWidget* widget, const Font& font)
{
    widget->setFont(font.toQFont());
    setFontColour(widget, font.colour);
    setFontScript(widget, font.script);
}

// Reads back from the three places applyFont writes to: the widget's QFont, its font colour and
// the script property. A widget whose script was never set reports Any.
Font fontOf(const QWidget* widget)
{
    const QFont f = widget->font();
    Font font;
    font.face = f.family();
    font.size = f.pointSize();
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    font.strikeout = f.strikeOut();
    font.colour = fontColour(widget);
    const QVariant script = widget->property(kScriptProperty);
    font.script = script.isValid() ? QFontDatabase::WritingSystem(script.toInt()) : QFontDatabase::Any;
    return font;
}

void setFontScript(QWidget* widget, QFontDatabase::WritingSystem script)
{
    widget->setProperty(kScriptProperty, int(script));
}

// The order matters here. Lists are filled before the signals are connected, so filling them runs
// no handler, and the default font is loaded last, when every control it touches exists.
FontDialog::FontDialog(QWidget* parent)
    : QDialog(parent),
      faceEdit_(new QLineEdit),
      faceList_(new QListWidget),
      styleList_(new QListWidget),
      sizeEdit_(new QLineEdit),
      sizeList_(new QListWidget),
      strikeout_(new QCheckBox(tr("Stri&keout"))),
      underline_(new QCheckBox(tr("&Underline"))),
      colour_(new QComboBox),
      script_(new QComboBox),
      sample_(new QLabel)
{
    setWindowTitle(tr("Font"));
    setModal(true);
    readInLanguageDirection(this);
    // The dialog speaks in the program's own window font.
    setFont(Font().toQFont());

    faceEdit_->setObjectName(QStringLiteral("Face"));
    faceList_->setObjectName(QStringLiteral("FaceList"));
    styleList_->setObjectName(QStringLiteral("StyleList"));
    sizeEdit_->setObjectName(QStringLiteral("Size"));
    sizeList_->setObjectName(QStringLiteral("SizeList"));
    strikeout_->setObjectName(QStringLiteral("Strikeout"));
    underline_->setObjectName(QStringLiteral("Underline"));
    colour_->setObjectName(QStringLiteral("Colour"));
    script_->setObjectName(QStringLiteral("Script"));
    sample_->setObjectName(QStringLiteral("Sample"));

    faceList_->addItems(QFontDatabase::families());
    for (const char* s : kStyles)
        styleList_->addItem(tr(s));
    // The size edit is still empty at this point, so the list is filled but no row becomes
    // current.
    listSizes();
    // The validator covers the full range only. The limits from setMinFontSize and setMaxFontSize
    // can change later and are enforced by refusal when the dialog is confirmed.
    sizeEdit_->setValidator(new QIntValidator(kMinSize, kMaxSize, sizeEdit_));
    for (const NamedColour& nc : kColours)
        colour_->addItem(swatch(nc.colour.resolve()), tr(nc.name), QVariant::fromValue(nc.colour));

    auto* faceLabel = new QLabel(tr("&Font:"));
    auto* styleLabel = new QLabel(tr("Font st&yle:"));
    auto* sizeLabel = new QLabel(tr("&Size:"));
    faceLabel->setBuddy(faceEdit_);
    styleLabel->setBuddy(styleList_);
    sizeLabel->setBuddy(sizeEdit_);

    auto* effects = new QGroupBox(tr("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    auto* colourLabel = new QLabel(tr("&Color:"));
    colourLabel->setBuddy(colour_);
    effectsLayout->addWidget(strikeout_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(colourLabel);
    effectsLayout->addWidget(colour_);
    effectsLayout->addStretch();

    auto* sampleBox = new QGroupBox(tr("Sample"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample_->setAlignment(Qt::AlignCenter);
    // A large sample is clipped by its box; it never resizes the dialog.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sample_->setFixedHeight(64);
    sample_->setFrameShape(QFrame::StyledPanel);
    sampleLayout->addWidget(sample_);
    auto* scriptLabel = new QLabel(tr("Sc&ript:"));
    scriptLabel->setBuddy(script_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontDialog::reject);

    // The controls were created without a parent; adding them to the layouts gives them to the
    // dialog or to its group boxes, which then own them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(faceEdit_, 1, 0);
    grid->addWidget(styleList_, 1, 1, 2, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(faceList_, 2, 0);
    grid->addWidget(sizeList_, 2, 2);
    grid->addWidget(buttons, 0, 3, 3, 1, Qt::AlignTop);
    grid->addWidget(effects, 3, 0, 3, 1);
    grid->addWidget(sampleBox, 3, 1, 1, 3);
    grid->addWidget(scriptLabel, 4, 1, 1, 3);
    grid->addWidget(script_, 5, 1, 1, 3, Qt::AlignTop);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    faceList_->setFixedSize(180, 120);
    styleList_->setFixedWidth(120);
    sizeList_->setFixedHeight(120);
    sizeList_->setFixedWidth(56);
    sizeEdit_->setFixedWidth(56);

    // textEdited reports typing only, not setText, so when faceChosen or sizeChosen writes to an
    // edit, the matching edited handler does not run in return.
    connect(faceEdit_, &QLineEdit::textEdited, this, &FontDialog::faceEdited);
    connect(faceList_, &QListWidget::currentRowChanged, this, &FontDialog::faceChosen);
    connect(styleList_, &QListWidget::currentRowChanged, this, &FontDialog::updateSample);
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontDialog::sizeEdited);
    connect(sizeList_, &QListWidget::currentRowChanged, this, &FontDialog::sizeChosen);
    connect(strikeout_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(underline_, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(colour_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    connect(script_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);

    // Also fills the script box and draws the first sample, so the size hint taken next measures a
    // dialog with its contents in place.
    setCurrentFont(Font());
    setFixedSize(sizeHint());
}

void FontDialog::setCurrentFont(const Font& font)
{
    current_ = font;
    showFont(font);
}

void FontDialog::setMinFontSize(int points)
{
    // A negative limit becomes 0, which means no limit on this side. The list is rebuilt at once,
    // but the size in the edit stays even if it is now out of bounds.
    minFontSize_ = std::max(0, points);
    listSizes();
}

void FontDialog::setMaxFontSize(int points)
{
    maxFontSize_ = std::max(0, points);
    listSizes();
}

// Rebuilds the size list from the sizes within the limits and marks the row equal to the edit's
// text. With limits 10 and 20 it offers 10, 11, 12, 14, 16, 18 and 20; a typed 13 is allowed but
// marks no row.
void FontDialog::listSizes()
{
    // Keeps a row that becomes current during the rebuild from reaching sizeChosen, which would
    // write to the edit.
    const QSignalBlocker block(sizeList_);
    const QString shown = sizeEdit_->text();
    sizeList_->clear();
    for (int s : kListedSizes)
        if (allowedSize(QString::number(s)))
            sizeList_->addItem(QString::number(s));
    const QList<QListWidgetItem*> match = sizeList_->findItems(shown.trimmed(), Qt::MatchExactly);
    sizeList_->setCurrentItem(match.isEmpty() ? nullptr : match.first());
}

// A limit of 0 is skipped, and both limits are inclusive: with a minimum of 10 and no maximum, "9"
// gives 0, "10" gives 10 and "1639" gives 0 from parseSize.
int FontDialog::allowedSize(const QString& text) const
{
    const int size = parseSize(text);
    if (size && minFontSize_ && size < minFontSize_)
        return 0;
    if (size && maxFontSize_ && size > maxFontSize_)
        return 0;
    return size;
}

bool FontDialog::execute()
{
    // Drops whatever an earlier cancelled run left in the controls, so the run starts at current_.
    showFont(current_);
    faceEdit_->setFocus();
    faceEdit_->selectAll();
    return exec() == QDialog::Accepted;
}

void FontDialog::accept()
{
    // A refused font leaves the dialog open and current_ untouched. The check must come before
    // current_ is replaced, since refusal compares the typed face with the old one.
    const QString why = refusal();
    if (!why.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), why);
        return;
    }
    current_ = selectedFont();
    // A face typed in another letter case is kept as the desktop spells it.
    const QList<QListWidgetItem*> listed = faceList_->findItems(current_.face, Qt::MatchFixedString);
    if (!listed.isEmpty())
        current_.face = listed.first()->text();
    QDialog::accept();
}

// Describes the controls as they stand, even halfway through typing, because updateSample calls it
// on each change. It applies no limits; refusal does that on OK.
Font FontDialog::selectedFont() const
{
    Font f;
    f.face = faceEdit_->text();
    const int size = parseSize(sizeEdit_->text());
    // An empty or unusable size falls back to the current font's, so the sample still has a size
    // to draw with.
    f.size = size ? size : current_.size;
    // No current row gives -1, which is taken as Regular. Otherwise row 1 is italic only, row 2
    // bold only, and row 3 both, as 3 >= 2 and 3 % 2 == 1.
    const int style = qMax(0, styleList_->currentRow());
    f.bold = style >= 2;
    f.italic = style % 2 == 1;
    f.underline = underline_->isChecked();
    f.strikeout = strikeout_->isChecked();
    f.colour = colour_->currentData().value<Colour>();
    f.script = QFontDatabase::WritingSystem(script_->currentData().toInt());
    return f;
}

// The face is checked before the size, so when both are wrong only the face is reported.
QString FontDialog::refusal() const
{
    const QString face = faceEdit_->text();
    // The face the dialog was opened with is accepted even where the desktop
    // lacks it: fontconfig stands in for it, as it does everywhere else.
    const bool known = !face.isEmpty()
        && (face.compare(current_.face, Qt::CaseInsensitive) == 0
            || !faceList_->findItems(face, Qt::MatchFixedString).isEmpty());
    if (!known)
        return tr(kNoSuchFace);
    if (!allowedSize(sizeEdit_->text())) {
        if (!minFontSize_ && !maxFontSize_)
            return tr(kBadSize);
        // A side without a limit shows the general bound: a minimum of 10 alone reads "from 10 to
        // 1638".
        return tr(kSizeOutOfLimits)
            .arg(minFontSize_ ? minFontSize_ : kMinSize)
            .arg(maxFontSize_ ? maxFontSize_ : kMaxSize);
    }
    return QString();
}

// Loads the controls from a font without touching current_. While loading_ is set, updateSample
// returns at once, so the sample is drawn once at the end and not from a mixture of old and new
// values.
void FontDialog::showFont(const Font& font)
{
    loading_ = true;
    {
        // Without these, a new current row would run faceChosen or sizeChosen, which write to the
        // edits being loaded here. A face or size missing from its list leaves no row current, but
        // its edit still shows it.
        const QSignalBlocker b1(faceList_), b2(sizeList_), b3(styleList_);
        faceEdit_->setText(font.face);
        const QList<QListWidgetItem*> faces = faceList_->findItems(font.face, Qt::MatchFixedString);
        faceList_->setCurrentItem(faces.isEmpty() ? nullptr : faces.first());
        if (!faces.isEmpty())
            faceList_->scrollToItem(faces.first(), QAbstractItemView::PositionAtTop);
        styleList_->setCurrentRow((font.bold ? 2 : 0) + (font.italic ? 1 : 0));
        sizeEdit_->setText(QString::number(font.size));
        const QList<QListWidgetItem*> sizes = sizeList_->findItems(QString::number(font.size), Qt::MatchExactly);
        sizeList_->setCurrentItem(sizes.isEmpty() ? nullptr : sizes.first());
    }
    // The check boxes are not blocked; their toggled signals reach updateSample, which loading_
    // holds back.
    strikeout_->setChecked(font.strikeout);
    underline_->setChecked(font.underline);
    selectColour(font.colour);
    fillScripts(font.face, font.script);
    loading_ = false;
    updateSample();
}

void FontDialog::faceEdited(const QString& text)
{
    // Typing moves the list to the first face that begins with the text; the
    // text itself stays as typed.
    const QSignalBlocker block(faceList_);
    // The match ignores letter case. Empty text would match the beginning of any face, so it is
    // ruled out below and clears the current row instead.
    const QList<QListWidgetItem*> match = faceList_->findItems(text, Qt::MatchStartsWith);
    if (!text.isEmpty() && !match.isEmpty()) {
        faceList_->setCurrentItem(match.first());
        faceList_->scrollToItem(match.first(), QAbstractItemView::PositionAtTop);
    } else {
        faceList_->setCurrentItem(nullptr);
    }
    // The chosen script is read before fillScripts empties the box, so it survives a change of
    // face. faceChosen relies on the same order.
    fillScripts(text, selectedFont().script);
    updateSample();
}

void FontDialog::faceChosen()
{
    if (QListWidgetItem* item = faceList_->currentItem()) {
        faceEdit_->setText(item->text());
        fillScripts(item->text(), selectedFont().script);
    }
    updateSample();
}

void FontDialog::sizeEdited(const QString& text)
{
    // Otherwise sizeChosen would replace the edit's text while it is being typed.
    const QSignalBlocker block(sizeList_);
    const QList<QListWidgetItem*> match = sizeList_->findItems(text.trimmed(), Qt::MatchExactly);
    sizeList_->setCurrentItem(match.isEmpty() ? nullptr : match.first());
    updateSample();
}

void FontDialog::sizeChosen()
{
    if (QListWidgetItem* item = sizeList_->currentItem())
        sizeEdit_->setText(item->text());
    updateSample();
}

// Lists Any first, then the scripts of the face, and selects keep. Signals are blocked because
// clearing the box would redraw the sample with no script chosen; each caller runs updateSample
// afterwards.
void FontDialog::fillScripts(const QString& face, QFontDatabase::WritingSystem keep)
{
    const QSignalBlocker block(script_);
    script_->clear();
    script_->addItem(QFontDatabase::writingSystemName(QFontDatabase::Any), int(QFontDatabase::Any));
    // A script the face does not support is still listed, directly after Any, so that changing the
    // face never silently drops the user's choice.
    QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(face);
    if (keep != QFontDatabase::Any && !systems.contains(keep))
        systems.prepend(keep);
    for (QFontDatabase::WritingSystem ws : systems)
        if (ws != QFontDatabase::Any)
            script_->addItem(QFontDatabase::writingSystemName(ws), int(ws));
    script_->setCurrentIndex(qMax(0, script_->findData(int(keep))));
}

void FontDialog::selectColour(const Colour& colour)
{
    const QSignalBlocker block(colour_);
    // Removes the extra entry of an earlier call, so the box holds at most one row beyond the
    // named colours.
    while (colour_->count() > kNamedColours)
        colour_->removeItem(colour_->count() - 1);
    for (int i = 0; i < kNamedColours; ++i) {
        if (kColours[i].colour == colour) {
            colour_->setCurrentIndex(i);
            return;
        }
    }
    // A colour outside the sixteen (the desktop's text colour, or any other)
    // is offered as one more entry, so that confirming keeps it.
    const QString name = colour == colours::clWindowText ? tr("Automatic")
        : colour.isSystem()                              ? colour.name()
                                                         : tr("Custom");
    // The entry stores the Colour itself and not the resolved swatch, so a system colour is still
    // a system colour when selectedFont reads it back.
    colour_->addItem(swatch(colour.resolve()), name, QVariant::fromValue(colour));
    colour_->setCurrentIndex(colour_->count() - 1);
}

void FontDialog::updateSample()
{
    if (loading_)
        return;
    const Font f = selectedFont();
    // Any and Latin share the fixed sample text; other scripts show Qt's own sample for that
    // writing system.
    const bool latin = f.script == QFontDatabase::Any || f.script == QFontDatabase::Latin;
    sample_->setText(latin ? QString::fromLatin1(kLatinSample) : QFontDatabase::writingSystemSample(f.script));
    sample_->setFont(f.toQFont());
    QPalette pal = sample_->palette();
    // Resolved against the dialog's palette, not the label's, because the label's WindowText
    // already holds the colour of the previous sample.
    pal.setColor(QPalette::WindowText, f.colour.resolve(palette()));
    sample_->setPalette(pal);
}

} // namespace platform
