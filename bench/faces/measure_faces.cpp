// Measures every designed text of every window in candidate faces and prints
// the tables of docs/faces.md: per face, how many texts run out of their
// designed box (wider or taller than the design's own face drew them), by how
// much, how many pane lines wrap, and for Arabic faces how well the dots of
// the dotted letters stay apart from the letter bodies at 8 and 10 points.
//
//   measure_faces [--fonts DIR] [--latin FACE] [--hinting full|slight|none|desktop]
//   measure_faces --spacing [--latin FACE]
//
// --fonts DIR adds the font files in DIR (candidates not installed on this
// machine, see scripts/measure-faces); --latin FACE is the Latin face the
// Arabic candidates are measured beside (default: the first Latin
// candidate); --hinting draws fully hinted (the default), slightly
// (vertically only, as the program does), unhinted, or with the desktop's
// own hinting (fontconfig's, commonly slight).
//
// --spacing measures how evenly the Latin face spaces the letters of the
// designed words at each designed size and at the screen scales 1, 1.5 and
// 2, for each hinting with and without subpixel positioning: the spread of
// the gaps between the letters of a word, each gap taken from the design's
// own outline gap (the word drawn unhinted ten times larger).
#include "TextBoxes.h"

#include "shell/Application.h"
#include "shell/Registry.h"
#include "shell/Startup.h"

#include <QDir>
#include <QGlyphRun>
#include <QMap>
#include <QRawFont>
#include <QTextLayout>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using testsupport::TextBox;

const QStringList kLatinCandidates = {
    QStringLiteral("Noto Sans"),      QStringLiteral("Noto Sans SemiCondensed"), QStringLiteral("Noto Sans Condensed"),
    QStringLiteral("Roboto"), QStringLiteral("Roboto Condensed"), QStringLiteral("DejaVu Sans"),
    QStringLiteral("Liberation Sans"), QStringLiteral("KacstOne"),
};
const QStringList kArabicCandidates = {
    QStringLiteral("Noto Naskh Arabic UI"), QStringLiteral("Noto Sans Arabic UI"),
    QStringLiteral("Noto Sans Arabic UI SmCn"), QStringLiteral("Noto Sans Arabic UI Cn"),
    QStringLiteral("KacstOne"), QStringLiteral("DejaVu Sans"),
};

bool hasArabic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

struct Figures {
    int texts = 0;
    int wider = 0;   // texts wider than their designed box
    int taller = 0;  // texts whose ink runs above or below their box
    int widest = 0;  // the largest run-out sideways, in pixels
    int wraps = 0;   // memo and pane lines that wrap
    QStringList missing; // texts some of whose glyphs the face lacks
};

// A text measured in one face: the control's own size and style, the face
// in place of the design's, the Latin face beside an Arabic one.
Figures measureAll(const QList<TextBox>& boxes, const QStringList& families, QFont::HintingPreference hinting)
{
    Figures f;
    for (TextBox box : boxes) {
        QFont font = box.font;
        font.setFamilies(families);
        font.setHintingPreference(hinting);
        testsupport::measure(box, font);
        ++f.texts;
        const QRect& r = box.room;
        const int sideways = std::max({0, r.left() - box.ink.left(), box.ink.right() - r.right()});
        const int upDown = std::max({0, r.top() - box.ink.top(), box.clipsBelow ? box.ink.bottom() - r.bottom() : 0});
        if (sideways > 0 && box.wrapWidth == 0)
            ++f.wider;
        if (upDown > 0)
            ++f.taller;
        f.widest = std::max(f.widest, box.wrapWidth == 0 ? sideways : 0);
        if (box.lines > 1)
            ++f.wraps;
        if (qEnvironmentVariableIsSet("MEASURE_FACES_LIST") && (sideways > 0 || upDown > 0 || box.lines > 1))
            std::fprintf(stderr, "%s: %s wider %d taller %d lines %d in %s\n", qPrintable(box.control->window()->objectName()),
                         qPrintable(box.name), sideways, upDown, box.lines, qPrintable(box.faces.join(QLatin1Char('+'))));
    }
    return f;
}

// The dotted letters, each in every form it takes (isolated, initial, medial
// and final; the letters that join on one side only, isolated and final),
// with the number of dots each form has, and "في", whose final ya loses its
// dots first at small sizes.
struct Dotted {
    QString text;
    int dots;
};
QList<Dotted> dottedForms()
{
    const struct {
        const char* letter;
        int dots;
        bool joinsOnBothSides;
    } letters[] = {
        {"ب", 1, true}, {"ت", 2, true}, {"ث", 3, true}, {"ج", 1, true}, {"خ", 1, true}, {"ذ", 1, false},
        {"ز", 1, false}, {"ش", 3, true}, {"ض", 1, true}, {"ظ", 1, true}, {"غ", 1, true}, {"ف", 1, true},
        {"ق", 2, true}, {"ن", 1, true}, {"ي", 2, true}, {"ة", 2, false},
    };
    const QString joiner = QString::fromUtf8("ـ");
    QList<Dotted> out;
    for (const auto& l : letters) {
        const QString c = QString::fromUtf8(l.letter);
        out << Dotted{c, l.dots} << Dotted{joiner + c, l.dots};
        if (l.joinsOnBothSides)
            out << Dotted{c + joiner, l.dots} << Dotted{joiner + c + joiner, l.dots};
    }
    out << Dotted{QString::fromUtf8("في"), 3};
    return out;
}

// The parts of a rendered text: groups of touching dark pixels, largest first.
std::vector<int> parts(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<int> label(size_t(w * h), 0);
    std::vector<int> sizes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (label[size_t(y * w + x)] || qGray(image.pixel(x, y)) >= 128)
                continue;
            sizes.push_back(0);
            const int id = int(sizes.size());
            std::vector<QPoint> stack{QPoint(x, y)};
            label[size_t(y * w + x)] = id;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++sizes.back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || label[size_t(ny * w + nx)]
                            || qGray(image.pixel(nx, ny)) >= 128)
                            continue;
                        label[size_t(ny * w + nx)] = id;
                        stack.push_back(QPoint(nx, ny));
                    }
            }
        }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// Per cent of the dots of the dotted letters that show apart from their
// letter's body at the given size: a letter whose two dots run together
// counts one of two, dots that touch the body or vanish count none.
int legibility(const QStringList& families, int points, QFont::HintingPreference hinting)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSize(points);
    font.setHintingPreference(hinting);
    int kept = 0;
    int all = 0;
    for (const Dotted& d : dottedForms()) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dots per inch, as the designs were drawn
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(16, 32), d.text);
        painter.end();
        const std::vector<int> found = parts(image);
        // The largest part is the body (with "في", the two letters joined);
        // every other part is a dot or two dots run together.
        const int dots = std::max(0, int(found.size()) - 1);
        kept += std::min(dots, d.dots);
        if (qEnvironmentVariableIsSet("MEASURE_FACES_LIST"))
            std::fprintf(stderr, "%s %dpt %s: %d of %d dots\n", qPrintable(families.join(QLatin1Char('+'))), points,
                         qPrintable(d.text), std::min(dots, d.dots), d.dots);
        all += d.dots;
    }
    return all ? kept * 100 / all : 0;
}

void print(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
}

void printRow(const QString& face, const Figures& f, const QString& extra)
{
    const QString row = QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |%7")
                            .arg(face)
                            .arg(f.texts)
                            .arg(f.wider)
                            .arg(f.widest)
                            .arg(f.taller)
                            .arg(f.wraps)
                            .arg(extra);
    print(row.toUtf8().constData());
}

QString argument(const QStringList& args, const QString& name)
{
    const int at = int(args.indexOf(name));
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}


// Collects the designed texts, those with Arabic letters or those without.
QList<TextBox> designedTexts(bool withArabic)
{
    QList<TextBox> out;
    for (QWidget* w : shell::windows()) {
        QList<TextBox> boxes = testsupport::textBoxes(w, testsupport::Controls::Designed);
        // The caption, in the title bar beside its close box.
        TextBox caption;
        caption.name = w->objectName() + QStringLiteral(".caption");
        caption.control = w;
        caption.text = w->windowTitle();
        caption.font = w->font();
        caption.frame = QRect(4, 0, w->width() - 24, 18);
        caption.room = caption.frame;
        caption.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        caption.clipsBelow = false;
        if (!caption.text.trimmed().isEmpty())
            boxes << caption;
        for (const TextBox& box : boxes)
            if (hasArabic(box.text) == withArabic)
                out << box;
    }
    return out;
}

// One row, measured in a process of its own: Qt keeps a face's fallbacks for
// the whole run once it has looked them up, so two candidates beside one
// Latin face cannot be measured in one process.
QString measuredRow(const QStringList& args, const QStringList& families, bool arabic)
{
    QProcess child;
    QStringList childArgs = {QStringLiteral("--one"), families.join(QLatin1Char(','))};
    const QString fonts = argument(args, QStringLiteral("--fonts"));
    if (!fonts.isEmpty())
        childArgs << QStringLiteral("--fonts") << fonts;
    if (arabic)
        childArgs << QStringLiteral("--arabic");
    const QString hinting = argument(args, QStringLiteral("--hinting"));
    if (!hinting.isEmpty())
        childArgs << QStringLiteral("--hinting") << hinting;
    child.start(QCoreApplication::applicationFilePath(), childArgs);
    child.waitForFinished(-1);
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}


QFont::HintingPreference hintingNamed(const QString& name)
{
    if (name == QLatin1String("desktop"))
        return QFont::PreferDefaultHinting;
    if (name == QLatin1String("slight"))
        return QFont::PreferVerticalHinting;
    if (name == QLatin1String("none"))
        return QFont::PreferNoHinting;
    return QFont::PreferFullHinting;
}

// The Latin words of three letters or more of the designed texts, by the
// size and weight they are drawn at.
QMap<QPair<qreal, bool>, QStringList> designedWords()
{
    QMap<QPair<qreal, bool>, QStringList> out;
    for (const TextBox& box : designedTexts(false)) {
        QString word;
        const QString text = box.text + QLatin1Char(' ');
        for (const QChar c : text) {
            if (c.isLetter() && c.script() == QChar::Script_Latin) {
                word += c;
                continue;
            }
            QStringList& words = out[{box.font.pointSizeF(), box.font.bold()}];
            if (word.size() >= 3 && !words.contains(word))
                words << word;
            word.clear();
        }
    }
    return out;
}

// The left and right edges of each letter's ink, in pixels, the word laid
// out in the font and each letter drawn alone where the layout puts it (at
// its place to the subpixel where the face's engine draws so and `subpixel`
// is set, else at the whole pixel nearest to it). An edge column that the
// letter covers in part counts for the part it covers, as a reader sees it:
// a column half covered puts the edge half way across it. Empty where a
// letter has no ink.
QList<QPair<qreal, qreal>> letterEdges(const QString& word, const QFont& font, bool subpixel)
{
    QTextLayout layout(word, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 20);
    layout.endLayout();
    QList<QPair<qreal, qreal>> edges;
    const int pad = 8;
    const int width = int(line.naturalTextWidth()) + 4 * pad;
    const int height = int(line.height()) + 2 * pad;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            QPointF at = positions[i] + QPointF(pad, pad);
            if (!subpixel)
                at = QPointF(std::round(at.x()), std::round(at.y()));
            QGlyphRun one = run;
            one.setGlyphIndexes({glyphs[i]});
            one.setPositions({at});
            QImage picture(width, height, QImage::Format_Alpha8);
            picture.fill(0);
            QPainter painter(&picture);
            painter.drawGlyphRun(QPointF(0, 0), one);
            painter.end();
            // The darkest pixel of each column.
            std::vector<int> column(size_t(width), 0);
            for (int y = 0; y < height; ++y) {
                const uchar* row = picture.constScanLine(y);
                for (int x = 0; x < width; ++x)
                    column[size_t(x)] = std::max(column[size_t(x)], int(row[x]));
            }
            int left = 0;
            while (left < width && column[size_t(left)] == 0)
                ++left;
            int right = width - 1;
            while (right >= 0 && column[size_t(right)] == 0)
                --right;
            if (right < left)
                return {};
            edges << qMakePair(left + 1 - column[size_t(left)] / 255.0, right + column[size_t(right)] / 255.0);
        }
    }
    return edges;
}

// How far the gaps between a word's letters are from the design's own
// gaps there, in pixels: on average, the largest, and the spread (the
// largest less the smallest of the differences).
struct Gaps {
    qreal mean = 0;
    qreal largest = 0;
    qreal spread = 0;
    bool measured = false;
};

Gaps gapsOf(const QString& word, const QFont& font, bool subpixel)
{
    constexpr int kLarger = 10;
    QFont design = font;
    design.setPointSizeF(font.pointSizeF() * kLarger);
    design.setHintingPreference(QFont::PreferNoHinting);
    const QList<QPair<qreal, qreal>> shown = letterEdges(word, font, subpixel);
    const QList<QPair<qreal, qreal>> drawn = letterEdges(word, design, true);
    Gaps g;
    if (shown.size() < 3 || shown.size() != drawn.size())
        return g;
    qreal least = 1e9;
    qreal most = -1e9;
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        const qreal off = (shown[i + 1].first - shown[i].second) - (drawn[i + 1].first - drawn[i].second) / kLarger;
        least = std::min(least, off);
        most = std::max(most, off);
        g.mean += std::abs(off);
        g.largest = std::max(g.largest, std::abs(off));
    }
    g.mean /= shown.size() - 1;
    g.spread = most - least;
    g.measured = true;
    return g;
}

// The table of docs/faces.md: for each designed size and screen scale, and
// each hinting with and without subpixel positioning, how far the gaps
// between the letters of the designed words are from the design's gaps
// (the mean over every gap), how unevenly (the mean spread of a word's
// gaps), and how many words have a gap a whole pixel or more off the
// design's, which a reader sees ("c o d e").
void printSpacing(const QString& latin)
{
    struct Mode {
        const char* name;
        QFont::HintingPreference hinting;
        bool subpixel;
    };
    const Mode modes[] = {
        {"full", QFont::PreferFullHinting, false},
        {"slight, subpixel positions", QFont::PreferVerticalHinting, true},
        {"slight, whole pixels", QFont::PreferVerticalHinting, false},
        {"none, subpixel positions", QFont::PreferNoHinting, true},
        {"none, whole pixels", QFont::PreferNoHinting, false},
    };
    const auto words = designedWords();
    print("| Size | Scale | Words | Hinting | Gap off the design (px) | Spread in a word (px) | Words with a gap 1 px off |");
    print("|---|---|---|---|---|---|---|");
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            for (const Mode& mode : modes) {
                QFont font;
                font.setFamilies({latin});
                font.setPointSizeF(it.key().first * scale);
                font.setBold(it.key().second);
                font.setHintingPreference(mode.hinting);
                qreal off = 0;
                qreal spread = 0;
                int counted = 0;
                int onePixel = 0;
                for (const QString& word : it.value()) {
                    const Gaps g = gapsOf(word, font, mode.subpixel);
                    if (!g.measured)
                        continue;
                    off += g.mean;
                    spread += g.spread;
                    ++counted;
                    onePixel += g.largest >= 1.0;
                }
                if (!counted)
                    continue;
                print(QStringLiteral("| %1 pt%2 | %3 | %4 | %5 | %6 | %7 | %8 % |")
                          .arg(it.key().first)
                          .arg(it.key().second ? QStringLiteral(" bold") : QString())
                          .arg(scale)
                          .arg(counted)
                          .arg(QLatin1String(mode.name))
                          .arg(off / counted, 0, 'f', 2)
                          .arg(spread / counted, 0, 'f', 2)
                          .arg(100 * onePixel / counted)
                          .toUtf8()
                          .constData());
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString fonts = argument(args, QStringLiteral("--fonts"));
    if (!fonts.isEmpty())
        for (const QFileInfo& file : QDir(fonts).entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}))
            QFontDatabase::addApplicationFont(file.filePath());
    const QStringList installed = QFontDatabase::families();

    // The program sets its hinting on its whole font; the hinting measured is
    // asked for on every font measured, the windows' included.
    const QFont::HintingPreference hinting = hintingNamed(argument(args, QStringLiteral("--hinting")));
    QFont appFont = QApplication::font();
    appFont.setHintingPreference(hinting);
    QApplication::setFont(appFont);
    if (args.contains(QStringLiteral("--spacing"))) {
        shell::createWindows(0);
        printSpacing(argument(args, QStringLiteral("--latin")).isEmpty() ? QStringLiteral("Roboto")
                                                                         : argument(args, QStringLiteral("--latin")));
        return 0;
    }
    const QString one = argument(args, QStringLiteral("--one"));
    if (!one.isEmpty()) {
        const QStringList families = one.split(QLatin1Char(','));
        const bool arabic = args.contains(QStringLiteral("--arabic"));
        shell::createWindows(0);
        const Figures f = measureAll(designedTexts(arabic), families, hinting);
        const QString face = families.last();
        printRow(face, f,
                 arabic ? QStringLiteral(" %1 % | %2 % |")
                              .arg(legibility({face}, 8, hinting))
                              .arg(legibility({face}, 10, hinting))
                        : QStringLiteral(""));
        return 0;
    }

    print("Latin faces, over the texts without Arabic letters:");
    print("");
    print("| Face | Texts | Wider than their box | Widest run-out (px) | Taller than their box | Pane lines wrapped |");
    print("|---|---|---|---|---|---|");
    QString bestLatin = argument(args, QStringLiteral("--latin"));
    for (const QString& face : kLatinCandidates) {
        if (!installed.contains(face)) {
            print(QStringLiteral("| %1 | not installed | | | | |").arg(face).toUtf8().constData());
            continue;
        }
        print(measuredRow(args, {face}, false).toUtf8().constData());
    }
    if (bestLatin.isEmpty())
        bestLatin = kLatinCandidates.first();
    print("");
    print(QStringLiteral("Arabic faces, over the texts with Arabic letters, beside %1 for their Latin letters; "
                         "legibility is the per cent of the dots of the dotted letters (in every form) and of في "
                         "kept apart from the letter bodies:")
              .arg(bestLatin)
              .toUtf8()
              .constData());
    print("");
    print("| Face | Texts | Wider than their box | Widest run-out (px) | Taller than their box | Pane lines wrapped | Legibility 8 pt | Legibility 10 pt |");
    print("|---|---|---|---|---|---|---|---|");
    for (const QString& face : kArabicCandidates) {
        if (!installed.contains(face)) {
            print(QStringLiteral("| %1 | not installed | | | | | | |").arg(face).toUtf8().constData());
            continue;
        }
        print(measuredRow(args, {bestLatin, face}, true).toUtf8().constData());
    }
    return 0;
}
