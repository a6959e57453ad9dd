// Every metafile the tests and fuzzers know (the LibreOffice fixtures, the
// fuzzers' seed corpora and the hostile pictures) drawn as the program draws
// it, each drawing reduced to a hash, against the list kept in
// tests/data/metafiles/renderings.txt: a change to the reader or the player
// that moves one pixel, or refuses a file with other words, shows here by
// the file's name.
//
//   tst_metafilerenderings --write FILE   writes the list anew instead
//   tst_metafilerenderings --time [PREFIX...]  draws everything (or the files
//                                              whose names begin so) once, checks nothing
#include <QTest>

#include "OwnRecords.h"

#include "HostilePictures.h"
#include "platform/core/Error.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/PictureLimits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <optional>

using platform::Metafile;

namespace {

struct Source {
    QString name; // as listed: its folder, then its name
    Metafile::Kind kind;
    QByteArray bytes;
};

QString hashOf(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray head = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + ' '
                            + QByteArray::number(int(image.format()));
    hash.addData(head);
    const qsizetype row = qsizetype(image.width()) * image.depth() / 8;
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), row));
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString refusal(const platform::Error& e)
{
    return QStringLiteral("refused \"%1\"").arg(e.text());
}

void addFolder(QList<Source>& out, const QString& folder, const QString& label, std::optional<Metafile::Kind> kind)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        Metafile::Kind k;
        if (kind)
            k = *kind;
        else if (name.endsWith(QLatin1String(".emf")))
            k = Metafile::Kind::Enhanced;
        else if (name.endsWith(QLatin1String(".wmf")))
            k = Metafile::Kind::Windows;
        else
            continue;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        out.append({label + QLatin1Char('/') + name, k, f.readAll()});
    }
}

QList<Source> sources()
{
    QList<Source> out;
    addFolder(out, QStringLiteral(TEST_DATA_DIR "/metafiles"), QStringLiteral("fixtures"), std::nullopt);
    // LibreOffice's Windows metafiles carry their drawing whole: their own records apart.
    for (qsizetype i = 0, n = out.size(); i < n; ++i)
        if (out[i].kind == Metafile::Kind::Windows)
            out.append({out[i].name + QStringLiteral(" (own records)"), Metafile::Kind::Windows, ownRecordsOnly(out[i].bytes)});
    addFolder(out, QStringLiteral(FUZZ_CORPUS_DIR "/emf"), QStringLiteral("corpus-emf"), Metafile::Kind::Enhanced);
    addFolder(out, QStringLiteral(FUZZ_CORPUS_DIR "/wmf"), QStringLiteral("corpus-wmf"), Metafile::Kind::Windows);
    for (const hostile::File& f : hostile::files()) {
        const QString name = QString::fromLatin1(f.name);
        if (name.endsWith(QLatin1String(".emf")))
            out.append({QStringLiteral("hostile/") + name, Metafile::Kind::Enhanced, f.bytes});
        else if (name.endsWith(QLatin1String(".wmf")))
            out.append({QStringLiteral("hostile/") + name, Metafile::Kind::Windows, f.bytes});
    }
    return out;
}

// The file drawn every way the program draws a metafile: at its own size
// with its transparency, into a small picture as the fuzzers play it (what
// was drawn before a damaged record counts too), and onto a green surface.
QString renderings(const Source& source)
{
    QStringList parts;
    std::optional<Metafile> picture;
    try {
        picture = Metafile::fromData(source.bytes, source.kind);
    } catch (const platform::Error& e) {
        return refusal(e);
    }
    parts << QStringLiteral("%1x%2").arg(picture->size().width()).arg(picture->size().height())
          << (picture->carriesEnhanced() ? QStringLiteral("carries") : QStringLiteral("own"));
    try {
        bool exact = false;
        const QImage own = picture->render(&exact);
        parts << hashOf(own) + (exact ? QStringLiteral(" exact") : QStringLiteral(" surface"));
    } catch (const platform::Error& e) {
        parts << refusal(e);
    }
    QImage small(64, 64, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QString played;
    try {
        QPainter painter(&small);
        picture->play(painter, QRectF(0, 0, 64, 64));
    } catch (const platform::Error& e) {
        played = QLatin1Char(' ') + refusal(e);
    }
    parts << QStringLiteral("small ") + hashOf(small) + played;
    if (source.bytes.size() <= (1 << 20)) {
        try {
            parts << QStringLiteral("green ")
                         + hashOf(picture->render(QColor(0, 160, 0), QRect(QPoint(0, 0), picture->size())));
        } catch (const platform::Error& e) {
            parts << QStringLiteral("green ") + refusal(e);
        }
    }
    return parts.join(QStringLiteral("; "));
}

QStringList allRenderings()
{
    QStringList lines;
    for (const Source& s : sources())
        lines << s.name + QStringLiteral(": ") + renderings(s);
    return lines;
}

QString listPath()
{
    return QStringLiteral(TEST_DATA_DIR "/metafiles/renderings.txt");
}

QStringList listed()
{
    QFile f(listPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1Char('#')); });
    return lines;
}

} // namespace

class MetafileRenderingsTest : public QObject {
    Q_OBJECT
private slots:
    void everyMetafileDrawsAsListed();
};

void MetafileRenderingsTest::everyMetafileDrawsAsListed()
{
    const QStringList expected = listed();
    QVERIFY2(!expected.isEmpty(), qPrintable(listPath() + QStringLiteral(" is missing")));
    const QStringList got = allRenderings();
    QStringList differences;
    for (const QString& line : got)
        if (!expected.contains(line))
            differences << QStringLiteral("now:    ") + line;
    for (const QString& line : expected)
        if (!got.contains(line))
            differences << QStringLiteral("listed: ") + line;
    if (!differences.isEmpty()) {
        // The whole list as drawn now, beside the test, for a diff with the committed one.
        QFile now(QStringLiteral("renderings.now.txt"));
        if (now.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            now.write(got.join(QLatin1Char('\n')).toUtf8() + '\n');
        for (const QString& line : differences)
            qWarning("%s", qPrintable(line));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("%1 lines differ; the list as drawn now is in %2")
                                                   .arg(differences.size())
                                                   .arg(QDir::current().filePath(QStringLiteral("renderings.now.txt")))));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the player lays out text
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--write")) {
        QFile f(args[2]);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return 1;
        f.write("# Written by tst_metafilerenderings --write: each metafile's drawings, hashed.\n");
        for (const QString& line : allRenderings())
            f.write(line.toUtf8() + '\n');
        return 0;
    }
    if (args.size() >= 2 && args[1] == QLatin1String("--time")) {
        const QStringList prefixes = args.mid(2);
        for (const Source& s : sources())
            if (prefixes.isEmpty() || std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return s.name.startsWith(p); }))
                renderings(s);
        return 0;
    }
    MetafileRenderingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metafilerenderings.moc"
