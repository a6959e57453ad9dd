/*
 * Builds, in memory, a separate project for one window from the sources and pictures that the
 * program carries as resources. A request is first resolved to a window; includes are then
 * followed from its unit and the main template to find the files needed. Those files decide which
 * libraries, pictures, translations and sound module go in. Code that leads to other windows is
 * commented out, and a check throws if any such reference remains. The source table and the
 * ownership map are built on first use and kept, so references into them stay valid.
 */
#include "export/Project.h"

#include "browser/Catalogue.h"
#include "export/Windows.h"
#include "platform/core/Error.h"
#include "shell/Startup.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace exporter {

namespace {

struct ExportTexts {
    Q_DECLARE_TR_FUNCTIONS(ExportTexts)
};

// Where the build puts the sources: the units under ":/code", everything else
// a project may take under ":/export", each by its path under src/.
const char* const kSourceRoots[] = {":/code/", ":/export/"};
// The project's own files, beside the program's: its main, its self-test.
const char kProjectFiles[] = "export/project/";
// Used with ".h" and ".cpp": piecesOf passes over the header, and makeProject adds both files
// itself.
const char kSelfTest[] = "SelfTest";
const char kTranslations[] = "translations/tutor_ar.ts";
const char kLicence[] = "LICENSE";
// The sound module is a library of its own, which the media player loads.
const char kSoundModule[] = "platform/media/sound-module/";
// When this file is among the pieces, makeProject adds the sound module as well.
const char kSound[] = "platform/media/Sound.cpp";

using Files = std::map<QString, QByteArray>;

// Reads the resources once and keeps them for the life of the process. Keys lose their root, so
// ":/code/exercises/Unit3.cpp" is held as "exercises/Unit3.cpp"; if both roots had the same path,
// the one under ":/export/" would win, as it is read last.
const Files& sources()
{
    static const Files files = [] {
        Files all;
        for (const char* root : kSourceRoots) {
            const QString base = QLatin1String(root);
            QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                // A file that does not open gets no entry, so asking for it later fails in
                // source().
                if (file.open(QIODevice::ReadOnly))
                    all[path.mid(base.size())] = file.readAll();
            }
        }
        return all;
    }();
    return files;
}

// Returns a reference into the kept table. A missing path throws, which ends the export before
// anything is written.
const QByteArray& source(const QString& path)
{
    const auto it = sources().find(path);
    if (it == sources().end())
        throw platform::Error(ExportTexts::tr("The program carries no source \"%1\"").arg(path));
    return it->second;
}

// Matches "exercises/Unit3.cpp" but not "exercises/PictureSave.h": the name must be "Unit" and
// digits, directly in one of the four folders.
bool isUnit(const QString& path)
{
    static const QRegularExpression unit(QStringLiteral("^(browser|exercises|levels|shell)/Unit\\d+\\.(h|cpp|ui)$"));
    return unit.match(path).hasMatch();
}

// Drops the four letters of "Form", so "Form3" gives "Unit3"; other functions here cut the number
// out in the same way.
QString unitOf(const QString& window)
{
    return QStringLiteral("Unit") + window.mid(4);
}

// The unit's path without its suffix, "exercises/Unit3".
QString unitPath(const QString& window)
{
    const QString name = unitOf(window) + QStringLiteral(".cpp");
    // Searches by file name because the window's name does not tell the folder. No match gives an
    // empty string, which makeProject reports as an unknown window.
    for (const auto& [path, text] : sources())
        if (isUnit(path) && path.section(QLatin1Char('/'), 1) == name)
            return path.chopped(4);
    return QString();
}

// The text of C++ with its comments blanked, and with the insides of its
// string and character literals blanked too unless kept; lines stay where
// they are.
QString codeOnly(const QString& text, bool keepStrings)
{
    // Characters are replaced one for one, so the result keeps the length of the text as well as
    // its lines.
    QString out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            // Comment marks count only in the Code state: the slashes in "a//b" are met in the
            // String state and start nothing.
            if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                state = Line;
            else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                state = Block;
            else if (c == QLatin1Char('"'))
                state = String;
            else if (c == QLatin1Char('\''))
                state = Char;
            // Blanks only the first character of the comment mark; the next turn of the loop,
            // already in the new state, blanks the second.
            if (state == Line || state == Block)
                out[i] = QLatin1Char(' ');
            break;
        case Line:
            if (c == QLatin1Char('\n'))
                state = Code;
            else
                out[i] = QLatin1Char(' ');
            break;
        case Block:
            // Both closing characters are consumed together, so that the slash is not read again
            // as the possible start of another comment.
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                out[i] = out[i + 1] = QLatin1Char(' ');
                ++i;
                state = Code;
            } else if (c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            // The character after a backslash is stepped over, so an escaped quote does not end
            // the literal. A newline after the backslash is kept even when the insides are
            // blanked.
            if (c == QLatin1Char('\\')) {
                if (!keepStrings) {
                    out[i] = QLatin1Char(' ');
                    if (i + 1 < out.size() && out[i + 1] != QLatin1Char('\n'))
                        out[i + 1] = QLatin1Char(' ');
                }
                ++i;
            } else if (c == (state == String ? QLatin1Char('"') : QLatin1Char('\''))) {
                state = Code;
            } else if (!keepStrings && c != QLatin1Char('\n')) {
                out[i] = QLatin1Char(' ');
            }
            break;
        }
    }
    return out;
}

bool isCpp(const QString& path)
{
    return path.endsWith(QLatin1String(".h")) || path.endsWith(QLatin1String(".cpp"));
}

// The files a source names: the quoted includes of C++, the headers of a
// design's own controls.
QStringList includes(const QString& path, const QByteArray& text)
{
    // Only white space may stand before the #, so an include behind // is not found. Names in
    // angle brackets do not match either, which keeps system and Qt headers out of the search.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression header(QStringLiteral("<header>([^<]+)</header>"));
    QStringList named;
    // The path decides how the text is read: a design is searched for its header elements,
    // anything else for quoted includes.
    auto it = (path.endsWith(QLatin1String(".ui")) ? header : include).globalMatch(QString::fromUtf8(text));
    while (it.hasNext())
        named << it.next().captured(1);
    return named;
}

// The header a source without one of its own belongs to: the one it includes
// that declares the class whose members it defines (the metafile player's
// record readers).
QString ownerHeader(const QString& path, const QByteArray& text)
{
    // The first member definition in the file decides: "void TForm6::uClick()" captures "TForm6".
    static const QRegularExpression member(QStringLiteral("^\\S[^(]*\\b(\\w+)::\\w+\\s*\\("),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = member.match(QString::fromUtf8(text));
    if (!m.hasMatch())
        return QString();
    // An opening brace must come before any semicolon, so a forward declaration such as "class
    // TForm6;" does not make a header the owner.
    const QRegularExpression declares(QStringLiteral("\\b(class|struct)\\s+%1\\b[^;]*\\{").arg(m.captured(1)));
    // Headers are looked up exactly as the include writes them, from the top of the tree; one that
    // the table lacks is passed over.
    for (const QString& header : includes(path, text))
        if (sources().count(header) && declares.match(QString::fromUtf8(source(header))).hasMatch())
            return header;
    return QString();
}

// For each header, the sources without a header of their own that belong to it.
const std::map<QString, QStringList>& ownedSources()
{
    static const std::map<QString, QStringList> owned = [] {
        std::map<QString, QStringList> all;
        for (const auto& [path, text] : sources()) {
            // A source with a header of the same name is found through that header in piecesOf, so
            // only the others need an owner. The project's own files and the sound module are
            // added by makeProject.
            if (!path.endsWith(QLatin1String(".cpp")) || path.startsWith(QLatin1String(kProjectFiles))
                || path.startsWith(QLatin1String(kSoundModule))
                || sources().count(path.chopped(4) + QStringLiteral(".h")))
                continue;
            const QString header = ownerHeader(path, text);
            if (!header.isEmpty())
                all[header] << path;
        }
        return all;
    }();
    return owned;
}

// The sources a window's program is made of, from its unit's files and the
// files its main includes, followed through
// every include as the compiler finds it (beside the file that names it,
// then from the top of the tree): each header brings its own source and the
// sources that belong to it. Another window's unit is not followed (cutLinks
// leaves out its include).
std::set<QString> piecesOf(const QStringList& own, const QStringList& mainIncludes)
{
    std::set<QString> pieces;
    QStringList queue;
    // Queues a path only the first time it is seen, so headers that include each other do not keep
    // the search going.
    auto take = [&](const QString& path) {
        if (pieces.insert(path).second)
            queue << path;
    };
    for (const QString& path : own)
        take(path);
    auto follow = [&](const QString& from, const QString& named) {
        // None of these is a source to look up: "ui_" headers are generated from the designs, the
        // self-test is added by makeProject, and a name with "@" is a marker still to be filled
        // in.
        if (named.startsWith(QLatin1String("ui_")) || named == QLatin1String(kSelfTest) + QStringLiteral(".h")
            || named.contains(QLatin1Char('@')))
            return;
        // The window's own unit files were taken before any include is followed, so their header
        // passes this test while the header of another unit is dropped.
        if (isUnit(named) && !pieces.count(named))
            return;
        // "platform/core/Guard.h" named in "exercises/Unit6.cpp" is tried as
        // "exercises/platform/core/Guard.h" first, then as written. For "main.cpp" the first try
        // starts with "./", which no key does, so the name is taken as written.
        const QString beside = QFileInfo(from).path() + QLatin1Char('/') + named;
        const QString path = sources().count(beside) ? beside : named;
        // An include that cannot be found stops the export, as the project would not compile
        // without it.
        if (!sources().count(path))
            throw platform::Error(ExportTexts::tr("The source \"%1\" includes \"%2\", which the program does not carry")
                                      .arg(from, named));
        take(path);
        if (path.endsWith(QLatin1String(".h"))) {
            // A header that is used needs its definitions at link time, though no include names
            // the .cpp.
            const QString ownSource = path.chopped(2) + QStringLiteral(".cpp");
            if (sources().count(ownSource))
                take(ownSource);
            const auto owned = ownedSources().find(path);
            if (owned != ownedSources().end())
                for (const QString& ownedSource : owned->second)
                    take(ownedSource);
        }
    };
    for (const QString& named : mainIncludes)
        follow(QStringLiteral("main.cpp"), named);
    // Handles each path once, adding what it names to the end of the queue. A unit file that the
    // program does not carry makes source() throw here.
    while (!queue.isEmpty()) {
        const QString path = queue.takeFirst();
        for (const QString& named : includes(path, source(path)))
            follow(path, named);
    }
    return pieces;
}

// The sound module's sources, as the program's build lists them.
QStringList soundModule()
{
    // Holds one path to a line; empty lines, such as the one after a final newline, are dropped.
    return QString::fromUtf8(source(QLatin1String(kProjectFiles) + QStringLiteral("sound-module.txt")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The Arabic translation of the texts the pieces hold: of the program's
// translation, the contexts that name a class, a text context or a Qt class
// of the pieces, and Qt's own (whose Arabic Qt lacks), each as it is.
QByteArray translationsFor(const std::set<QString>& pieces, const QByteArray& header)
{
    QString code;
    // String literals are kept because a context may be named in one; comments are blanked so that
    // a mention there does not count as use.
    for (const QString& path : pieces)
        if (isCpp(path))
            code += codeOnly(QString::fromUtf8(source(path)), true);
    const QString ts = QString::fromUtf8(source(QLatin1String(kTranslations)));
    static const QRegularExpression context(QStringLiteral("<context>\\s*<name>([^<]*)</name>.*?</context>\\n?"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const qsizetype firstContext = ts.indexOf(QLatin1String("<context>"));
    // Keeps all that stands before the first context: the XML declaration and the opening of the
    // TS element. Its end tag is not copied by the loop and is added afterwards.
    QString out = ts.left(firstContext);
    auto it = context.globalMatch(ts);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        // A context may be qualified while a class is declared by its bare name, so
        // "exporter::Player" is looked for as "Player".
        const QString last = name.section(QLatin1String("::"), -1);
        const bool qts = name.startsWith(QLatin1Char('Q'));
        // A context counts as used when its name is a whole string literal, the argument of
        // Q_DECLARE_TR_FUNCTIONS, or a class or struct declared with a body or a base.
        const bool used = code.contains(QLatin1Char('"') + name + QLatin1Char('"'))
            || code.contains(QStringLiteral("Q_DECLARE_TR_FUNCTIONS(%1)").arg(name))
            || QRegularExpression(QStringLiteral("\\b(class|struct)\\s+%1\\s*[:{]").arg(last)).match(code).hasMatch();
        if (qts || used)
            out += QStringLiteral("    ") + m.captured(0).trimmed() + QLatin1Char('\n');
    }
    out += QStringLiteral("</TS>\n");
    // The comment goes after the XML declaration, which must come first.
    QByteArray bytes = out.toUtf8();
    const qsizetype declarationEnd = bytes.indexOf("?>\n") + 3;
    bytes.insert(declarationEnd, header);
    return bytes;
}

// The pictures the pieces show, by their resource path (":/pictures/main.bmp").
QStringList resourcesOf(const std::set<QString>& pieces)
{
    static const QRegularExpression resource(QStringLiteral("\":/([^\"]+)\""));
    std::set<QString> found;
    for (const QString& path : pieces) {
        if (!isCpp(path))
            continue;
        // Comments are blanked but strings kept, so a picture named only in a comment is not
        // taken.
        auto it = resource.globalMatch(codeOnly(QString::fromUtf8(source(path)), true));
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            // The literal must name an existing resource file; a prefix such as ":/code/" names a
            // folder and is passed over.
            if (QFileInfo(QStringLiteral(":/") + name).isFile())
                found.insert(name);
        }
    }
    // The set has removed duplicates and sorted the names, so the generated lists come out in the
    // same order each time.
    return QStringList(found.begin(), found.end());
}

// Fills markers such as "@TARGET@", one key after another in sorted order. A marker inside an
// inserted value is therefore filled too if its key sorts later, and a marker without a key stays
// in the text.
QString replaced(QString text, const std::map<QString, QString>& values)
{
    for (const auto& [key, value] : values)
        text.replace(QLatin1Char('@') + key + QLatin1Char('@'), value);
    return text;
}

// The name is compared without its closing bracket, so "QtConcurrent" also finds headers whose
// names go on after it. The raw text is searched, not the text from codeOnly.
bool uses(const std::set<QString>& pieces, const char* systemHeader)
{
    for (const QString& path : pieces)
        if (isCpp(path) && source(path).contains(QByteArray("#include <") + systemHeader))
            return true;
    return false;
}

// The first lines of a file of the project: what it is and its licence, in
// the file's own kind of comment.
QByteArray headerFor(const QString& path, const QString& about)
{
    // Only the end of the path matters, which lets makeProject pass just ".ts". Anything that is
    // neither markup nor a CMakeLists.txt gets C++ comments.
    const QString licence = QStringLiteral("SPDX-License-Identifier: MIT (see LICENSE)");
    if (path.endsWith(QLatin1String(".ui")) || path.endsWith(QLatin1String(".ts"))
        || path.endsWith(QLatin1String(".md")))
        return QStringLiteral("<!-- %1\n     %2 -->\n").arg(about, licence).toUtf8();
    if (path.endsWith(QLatin1String("CMakeLists.txt")))
        return QStringLiteral("# %1\n# %2\n").arg(about, licence).toUtf8();
    return QStringLiteral("// %1\n// %2\n").arg(about, licence).toUtf8();
}

QByteArray withHeader(const QString& path, const QByteArray& text, const QString& about)
{
    if (path.endsWith(QLatin1String(".ui"))) {
        // An XML declaration must stay first in the file, so the header goes after its line, or at
        // the very start when there is none.
        const qsizetype declarationEnd = text.startsWith("<?xml") ? text.indexOf('\n') + 1 : 0;
        QByteArray out = text;
        out.insert(declarationEnd, headerFor(path, about));
        return out;
    }
    return headerFor(path, about) + text;
}

QString cmakeList(const QStringList& items, const char* indent)
{
    QString out;
    for (const QString& item : items)
        out += QLatin1String(indent) + item + QLatin1Char('\n');
    // Drops the last newline, so the template decides what follows the list: "a.cpp" and "b.cpp"
    // give two lines with no line break after the second. An empty list gives an empty string.
    out.chop(1);
    return out;
}

// What the pieces call for beyond Qt Widgets. makeProject fills it by position, so a field added
// or moved here must be matched in the braces there.
struct Needs {
    bool sound = false; // the media player's sound module
    bool jpeg = false; // libjpeg
    bool concurrent = false; // Qt Concurrent
    QStringList pictures; // by their resource paths
    // Left empty unless sound is set; makeProject fills it once that is known.
    QStringList module; // the sound module's sources
};

// A source of the project as the program has it, its links to other windows
// left out; what is left may reach no other window.
QByteArray withoutLinks(const QString& path, const QString& window)
{
    // Designs and other files that are not C++ go through unchanged and unchecked.
    if (!isCpp(path))
        return source(path);
    // Files under platform/ are not rewritten, but the check below covers them as well.
    const QByteArray text = path.startsWith(QLatin1String("platform/")) ? source(path) : cutLinks(source(path), window);
    static const QRegularExpression other(QStringLiteral("\\bT?Form(\\d+)\\b"));
    // Comments and strings are blanked first, since cutLinks leaves the names of other windows in
    // the comments it writes. In the project of Form6, a Form1 still in live code stops the
    // export, while Form6 and TForm6 pass.
    auto it = other.globalMatch(codeOnly(QString::fromUtf8(text), false));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != window.mid(4))
            throw platform::Error(
                ExportTexts::tr("The source \"%1\" reaches the window %2, which the project cannot leave out")
                    .arg(path, QStringLiteral("Form") + m.captured(1)));
    }
    return text;
}

// main.cpp: the window made as the program makes it.
QByteArray mainFor(const QByteArray& mainTemplate, const QString& unit, const QString& window, const Needs& needs)
{
    QString create = QStringLiteral("    T%1 window;").arg(window);
    // Form1 is the one window made with an argument. The fade time is read now and written into
    // the new main.cpp as a plain number.
    if (window == QLatin1String("Form1"))
        create = QStringLiteral(
                     "    // The main window fades in as the program starts it; a self-test does not wait for it.\n"
                     "    TForm1 window(selfTest ? 0 : %1);")
                     .arg(shell::fadeMilliseconds());
    const QString before = needs.sound
        ? QStringLiteral("    // Qt's FFmpeg media back end of this Qt version crashes on play on a machine\n"
                         "    // without a sound card; the GStreamer one plays silently there. Chosen before\n"
                         "    // the application object exists, as the media library reads it once.\n"
                         "    if (qEnvironmentVariableIsEmpty(\"QT_MEDIA_BACKEND\"))\n"
                         "        qputenv(\"QT_MEDIA_BACKEND\", \"gstreamer\");\n")
        : QString();
    return replaced(
               QString::fromUtf8(mainTemplate),
               {{QStringLiteral("UNIT"), unit}, {QStringLiteral("CREATE"), create}, {QStringLiteral("BEFORE"), before}})
        .toUtf8();
}

// CMakeLists.txt: every file the program is built from, headers and design
// included, and only the libraries its pieces call.
QByteArray cmakeListsFor(const Project& project, const QString& unit, const Needs& needs)
{
    // Lists what project.files holds at this moment, so makeProject must have added every source,
    // main.cpp and the self-test included, before it calls this. The sound module's files are left
    // out here and listed in the module's own part.
    QStringList files;
    for (const auto& [path, text] : project.files)
        if ((isCpp(path) || path.endsWith(QLatin1String(".ui"))) && !path.startsWith(QLatin1String(kSoundModule)))
            files << path;
    QStringList components{QStringLiteral("Widgets")};
    QStringList libraries{QStringLiteral("Qt6::Widgets")};
    if (needs.concurrent) {
        components << QStringLiteral("Concurrent");
        libraries << QStringLiteral("Qt6::Concurrent");
    }
    // Multimedia is looked for but not added to the program's libraries, as the sound module is a
    // library of its own.
    if (needs.sound)
        components << QStringLiteral("Multimedia");
    components << QStringLiteral("LinguistTools");
    QString find;
    if (needs.jpeg) {
        find = QStringLiteral("# The JPEG reader and writer call libjpeg directly.\nfind_package(JPEG REQUIRED)\n");
        libraries << QStringLiteral("JPEG::JPEG");
    }
    QString resources;
    if (!needs.pictures.isEmpty()) {
        QStringList paths;
        for (const QString& name : needs.pictures)
            paths << QStringLiteral("resources/") + name;
        // BASE takes "resources" off each path, so "resources/pictures/main.bmp" is reached in the
        // program as ":/pictures/main.bmp".
        resources = QStringLiteral("# The pictures the window shows, built into the program by the names it reads them "
                                   "by (\":/%1\").\nqt_add_resources(%2 pictures PREFIX / BASE resources FILES\n%3)\n")
                        .arg(needs.pictures.first(), project.target, cmakeList(paths, "  "));
    }
    QString defines;
    QString module;
    if (needs.sound) {
        defines = QStringLiteral("\n  TUTOR_MODULE_DIR_FROM_BIN=\".\"");
        module = QString::fromUtf8(source(QLatin1String(kProjectFiles) + QStringLiteral("SoundModule.cmake")));
    }
    // Parts that are not needed are empty strings, so their markers disappear. The final trim
    // removes blank lines they may leave at the end, and one newline is put back.
    return replaced(QString::fromUtf8(source(QLatin1String(kProjectFiles) + QStringLiteral("CMakeLists.txt"))),
                    {{QStringLiteral("TARGET"), project.target},
                     {QStringLiteral("QT_COMPONENTS"), components.join(QLatin1Char(' '))},
                     {QStringLiteral("FIND"), find},
                     {QStringLiteral("UNIT_NAME"), unit.section(QLatin1Char('/'), 1)},
                     {QStringLiteral("SOURCES"), cmakeList(files, "  ")},
                     {QStringLiteral("DEFINES"), defines},
                     {QStringLiteral("LIBRARIES"), libraries.join(QLatin1Char(' '))},
                     {QStringLiteral("RESOURCES"), resources},
                     {QStringLiteral("MODULE"),
                      replaced(module, {{QStringLiteral("TARGET"), project.target},
                                        {QStringLiteral("MODULE_SOURCES"), cmakeList(needs.module, "  ")}})}})
               .trimmed()
               .toUtf8()
        + '\n';
}

// README.md, in Arabic and in English, with the Debian packages the project
// needs, as scripts/setup installs them for the program.
QByteArray readmeFor(const WindowText& about, const Project& project, const QString& unit, const Needs& needs)
{
    QStringList packages{QStringLiteral("build-essential"),       QStringLiteral("cmake"),
                         QStringLiteral("qt6-base-dev"),          QStringLiteral("qt6-tools-dev"),
                         QStringLiteral("qt6-l10n-tools"),        QStringLiteral("qt6-translations-l10n"),
                         QStringLiteral("fonts-roboto-unhinted"), QStringLiteral("fonts-kacst-one")};
    // These conditions match those in cmakeListsFor: a library added there needs its package added
    // here.
    if (needs.jpeg)
        packages << QStringLiteral("libjpeg62-turbo-dev");
    if (needs.sound)
        packages << QStringLiteral("qt6-multimedia-dev") << QStringLiteral("gstreamer1.0-plugins-base")
                 << QStringLiteral("gstreamer1.0-plugins-good");
    QString title = QLatin1String(about.title);
    // Raises only the first letter; the title must not be empty, as its first character is read
    // and replaced.
    title[0] = title[0].toUpper();
    return replaced(QString::fromUtf8(source(QLatin1String(kProjectFiles) + QStringLiteral("README.md"))),
                    {{QStringLiteral("WINDOW"), project.window},
                     {QStringLiteral("TITLE"), QLatin1String(about.title)},
                     {QStringLiteral("TITLE_CAPITAL"), title},
                     {QStringLiteral("ARABIC_TITLE"), QString::fromUtf8(about.arabicTitle)},
                     {QStringLiteral("TEACHES"), QLatin1String(about.teaches)},
                     {QStringLiteral("ARABIC_TEACHES"), QString::fromUtf8(about.arabicTeaches)},
                     {QStringLiteral("UNIT_PATH"), unit},
                     {QStringLiteral("TARGET"), project.target},
                     {QStringLiteral("NEEDS"), needs.jpeg ? QStringLiteral(" with libjpeg") : QString()},
                     {QStringLiteral("NEEDS_AR"), needs.jpeg ? QStringLiteral(" ومكتبة libjpeg") : QString()},
                     {QStringLiteral("PACKAGES"), packages.join(QLatin1Char(' '))}})
        .toUtf8();
}

} // namespace

QStringList windows()
{
    QStringList found;
    // "exercises/Unit6.cpp" becomes "Unit6.cpp", then "6.cpp", then "6", which gives "Form6".
    for (const auto& [path, text] : sources())
        if (isUnit(path) && path.endsWith(QLatin1String(".cpp")))
            found << QStringLiteral("Form") + path.section(QLatin1Char('/'), 1).mid(4).chopped(4);
    QCollator numbers;
    // Compares digits as numbers, so Form9 comes before Form10.
    numbers.setNumericMode(true);
    std::sort(found.begin(), found.end(), numbers);
    return found;
}

QString chooseWindow(const QString& which)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    // Anything but plain digits is taken as a window's name, "-1" included. Case is ignored, but
    // the program's own spelling is returned, which the later lookups by name depend on.
    if (!number.match(which).hasMatch()) {
        for (const QString& window : windows())
            if (window.compare(which, Qt::CaseInsensitive) == 0)
                return window;
        throw platform::Error(ExportTexts::tr("The program has no window \"%1\": give a tool number from 0 to %2, or "
                                              "one of the windows %3")
                                  .arg(which)
                                  .arg(browser::kToolCount - 1)
                                  .arg(windows().join(QStringLiteral(", "))));
    }
    bool ok = false;
    const int tool = which.toInt(&ok);
    // Digits alone can still be too large for an int; toInt then clears ok, and the request is
    // refused like any number past the last tool.
    if (!ok || tool >= browser::kToolCount)
        throw platform::Error(ExportTexts::tr("There is no tool %1: the tools are numbered from 0 to %2")
                                  .arg(which)
                                  .arg(browser::kToolCount - 1));
    const browser::ToolRow& row = browser::toolRow(tool);
    // Only rows whose action is Show lead to a window, so other tools are refused before the
    // source is searched.
    if (row.action != browser::Action::Show)
        throw platform::Error(
            ExportTexts::tr("Tool %1 (%2) has no exercise window").arg(tool).arg(QString::fromUtf8(row.name)));
    // The row names its window in the catalogue's source, as a function
    // that returns the window, which exists only once the windows are made.
    const QRegularExpression target(QStringLiteral("\\{%1, .*\\{ return (Form\\d+); \\}").arg(tool));
    const QRegularExpressionMatch m = target.match(QString::fromUtf8(source(QStringLiteral("browser/Catalogue.cpp"))));
    if (!m.hasMatch())
        throw platform::Error(ExportTexts::tr("The catalogue names no window for tool %1").arg(tool));
    return m.captured(1);
}

// Works line by line on patterns, not on parsed C++. A link written in another shape stays in the
// text, and withoutLinks then refuses the source if it still names another window.
QByteArray cutLinks(const QByteArray& text, const QString& window)
{
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*\"(browser|exercises|levels|shell)/Unit(\\d+)\\.h\"\\s*$"));
    // The whole call must stand on one line with nothing after its semicolon.
    static const QRegularExpression move(
        QStringLiteral("^\\s*platform::(navigate|showWindow|hideWindow)\\((.*)\\);\\s*$"));
    // Matches an if or else alone on its line without an opening brace, whose body is therefore
    // the next statement.
    static const QRegularExpression braceless(QStringLiteral("^\\s*(if\\s*\\(.*\\)|else)\\s*$"));
    static const QRegularExpression tableEntry(
        QStringLiteral("\\[\\]\\(\\)\\s*->\\s*QWidget\\*\\s*\\{\\s*return\\s+(Form\\d+);\\s*\\}"));
    static const QRegularExpression indent(QStringLiteral("^\\s*"));
    const QString ownNumber = window.mid(4);
    auto isMove = [&](const QString& line) {
        const QRegularExpressionMatch m = move.match(line);
        if (!m.hasMatch())
            return false;
        const QString call = m.captured(1);
        const QString argument = m.captured(2).trimmed();
        // A move names two windows; a show, the window it goes to; a hide of
        // the window's own, the window it leaves.
        return call == QLatin1String("navigate") || (call == QLatin1String("showWindow") && argument != window)
            || (call == QLatin1String("hideWindow") && argument == window);
    };

    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QRegularExpressionMatch included = include.match(line);
        // The unit's own header is kept; in the project of Form6 "browser/Unit1.h" is commented
        // out and "exercises/Unit6.h" stays.
        if (included.hasMatch() && included.captured(2) != ownNumber) {
            out << QStringLiteral("// Left out of this project, another window of the program: ") + line.trimmed();
            continue;
        }
        // A braceless if or else counts as part of the move below it. Left behind alone, it would
        // take the next statement as its body.
        auto startsMove = [&](qsizetype at) {
            return at < lines.size()
                && (isMove(lines[at])
                    || (braceless.match(lines[at]).hasMatch() && at + 1 < lines.size() && isMove(lines[at + 1])));
        };
        if (startsMove(i)) {
            const QString margin = indent.match(line).captured(0);
            out << margin
                    + QStringLiteral(
                        "// Here the program goes to another of its windows, which this project leaves out:");
            // Moves that follow one another share a single heading. Each turn comments out one
            // line, or two when a condition stands above the move.
            while (startsMove(i)) {
                const qsizetype last = isMove(lines[i]) ? i : i + 1;
                for (; i <= last; ++i)
                    out << margin + QStringLiteral("// ") + lines[i].mid(margin.size());
            }
            // The inner loop has stopped on the first line after the moves, and the outer loop
            // adds one again; without this step that line would be lost.
            --i;
            continue;
        }
        QString kept = line;
        // A function in a table that returns a window becomes a null pointer, so the row keeps its
        // number of fields. The window's name stays in a comment, which the check in withoutLinks
        // does not see.
        kept.replace(tableEntry, QStringLiteral("nullptr /* \\1, left out of this project */"));
        out << kept;
    }
    return out.join(QLatin1Char('\n')).toUtf8();
}

Project makeProject(const QString& window)
{
    const WindowText* about = windowText(window.toLatin1().constData());
    const QString unit = unitPath(window);
    // Both the descriptive text and the unit are needed, so a window lacking either is refused
    // before anything is collected.
    if (!about || unit.isEmpty())
        throw platform::Error(ExportTexts::tr("The program has no window \"%1\"").arg(window));
    Project project;
    project.window = window;
    // "Form6" gives the target name "form6".
    project.target = window.toLower();
    const QString heading
        = QStringLiteral("qorvanto-tutor: %1 (%2), as a project of its own.").arg(QLatin1String(about->title), window);
    // Puts the heading on top of a file. Pictures and the licence are stored directly, without
    // one, and the translation places the heading itself.
    auto add
        = [&](const QString& path, const QByteArray& text) { project.files[path] = withHeader(path, text, heading); };

    // Its includes are read while the markers are still in it; mainFor fills them once the needs
    // are known.
    const QByteArray mainTemplate = source(QLatin1String(kProjectFiles) + QStringLiteral("main.cpp"));
    const QStringList unitFiles = {unit + QStringLiteral(".h"), unit + QStringLiteral(".cpp"),
                                   unit + QStringLiteral(".ui")};
    const std::set<QString> pieces = piecesOf(unitFiles, includes(QStringLiteral("main.cpp"), mainTemplate));
    // The values follow the order of the fields in Needs: sound, jpeg, concurrent, pictures,
    // module.
    Needs needs{pieces.count(QLatin1String(kSound)) > 0, uses(pieces, "jpeglib.h"), uses(pieces, "QtConcurrent"),
                resourcesOf(pieces), {}};
    if (needs.sound)
        needs.module = soundModule();
    for (const QString& path : pieces)
        add(path, withoutLinks(path, window));
    for (const QString& path : needs.module)
        add(path, withoutLinks(path, window));
    for (const char* suffix : {".h", ".cpp"}) {
        const QString name = QLatin1String(kSelfTest) + QLatin1String(suffix);
        add(name, source(QLatin1String(kProjectFiles) + name));
    }
    add(QStringLiteral("main.cpp"), mainFor(mainTemplate, unit, window, needs));
    // The pictures, stored as the program stores them.
    for (const QString& name : needs.pictures) {
        // ":/pictures/main.bmp" is stored as "resources/pictures/main.bmp", the path that
        // cmakeListsFor writes for it.
        QFile file(QStringLiteral(":/") + name);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(ExportTexts::tr("The program carries no picture \"%1\"").arg(name));
        project.files[QStringLiteral("resources/") + name] = file.readAll();
    }
    project.files[QLatin1String(kTranslations)] = translationsFor(pieces, headerFor(QStringLiteral(".ts"), heading));
    project.files[QLatin1String(kLicence)] = source(QLatin1String(kLicence));
    // Comes after the sources because it lists them from project.files; files added later would be
    // missing from the build.
    add(QStringLiteral("CMakeLists.txt"), cmakeListsFor(project, unit, needs));
    add(QStringLiteral("README.md"), readmeFor(*about, project, unit, needs));
    return project;
}

} // namespace exporter
