// A window taken home: the project the exporter makes of it (the pieces it
// takes, the links it leaves out, the comments it starts each file with),
// the folder it writes it into and everything it refuses, the command line's
// --export and the code viewer's copy and save.
#include "Files.h"
#include "Modal.h"
#include "OtherWindows.h"
#include "TestApp.h"

#include "browser/Catalogue.h"
#include "companion/CodeEditor.h"
#include "export/Folder.h"
#include "export/Project.h"
#include "platform/core/Error.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every name under a folder, hidden ones included, with a file's size.
QStringList tree(const QString& folder)
{
    // The flags decide what a before-and-after comparison can notice: QDir::System is what makes a
    // dangling link appear, and QDir::Hidden brings in names that start with a dot. Links to
    // folders are listed but not entered, since FollowSymlinks is not given.
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // A folder's own size is its file system's business (4096 on ext4,
        // a few bytes an entry on tmpfs): a folder is listed by its name.
        const QFileInfo info = it.fileInfo();
        // The cut leaves the leading slash, so an empty folder reads "/empty/" and a file of 13
        // bytes reads "/full/kept.txt 13". A link to a folder does not get the closing slash, so
        // swapping a folder for a link shows as a change.
        names << it.filePath().mid(folder.size())
                     + (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : QLatin1Char(' ') + QString::number(info.size()));
    }
    // A directory iterator promises no order, so the names are sorted to let two listings be
    // compared with QCOMPARE.
    names.sort();
    return names;
}

// An exitCode of -1 stands for a program that did not end by itself, so it can be mistaken neither
// for success (0) nor for a refusal (2).
struct Run {
    QString out;
    QString err;
    int exitCode = -1;
};

// The program's command line, through bash so that an argument can be any
// bytes: each is written in bash's $'...' quoting ("\\xff" is the byte FF).
Run commandLine(const QList<QByteArray>& arguments, const QString& folder)
{
    // With bash -c, the first argument after the script becomes $0, which here is the program. The
    // exec puts the program in the shell's place, so the exit code and a crash are the program's
    // own. The arguments {"--export", "0", "new/"} give: exec "$0" $'--export' $'0' $'new/'.
    QString script = QStringLiteral("exec \"$0\"");
    // The bytes go between the quotes as they are, so a backslash starts an escape and a single
    // quote would end the argument. A row that needs either must write it escaped for bash.
    for (const QByteArray& argument : arguments)
        script += QStringLiteral(" $'%1'").arg(QString::fromLatin1(argument));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral(TUTOR_PROGRAM)});
    process.waitForFinished(60000);
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Opens the code viewer the way a user does, with F12 pressed in the form, and returns it. The
// result is null when the form does not become active, so callers check it before they look for
// anything inside.
QWidget* openViewerOn(const QString& form)
{
    QWidget* window = testsupport::window(form);
    testsupport::showOnly(window);
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    // The key goes to the control that has the focus, as a real key press would; a form with no
    // focused control gets it itself.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F12);
    return testsupport::besideTheDesigns("CodeViewer");
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without the ending runs once for each row, reading the
// columns by name with QFETCH. Because Q_OBJECT stands in a .cpp file, the .moc file must be
// included at the end.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void toolNumbersNameTheCataloguesWindows();
    void projectTakesThePiecesItsWindowUses_data();
    void projectTakesThePiecesItsWindowUses();
    void everyFileStartsWithTheExerciseAndTheLicence();
    void translationHoldsThePiecesTexts();
    void cutLinksLeavesACommentWhereTheyWere_data();
    void cutLinksLeavesACommentWhereTheyWere();

    void commandLineWritesTheProject_data();
    void commandLineWritesTheProject();
    void commandLineRefusesAndWritesNothing_data();
    void commandLineRefusesAndWritesNothing();
    void anErrorWhileWritingLeavesNothing();

    void viewerCopiesTheSelectionOrThePage();
    void viewerSavesTheWindowShownAsAProject();

    // Qt Test calls this after each test function and each row, failed ones included. A viewer
    // left open by a failed check would otherwise still be there when the next test looks one up
    // by its object name.
    void cleanup()
    {
        if (QWidget* viewer = testsupport::besideTheDesigns("CodeViewer"))
            viewer->close();
    }
};

// Goes through the whole catalogue, so a row added later is covered without a change here. A row
// that shows a window must give that window's name, and a row with another action must throw
// platform::Error.
void ExportTest::toolNumbersNameTheCataloguesWindows()
{
    for (int tool = 0; tool < browser::kToolCount; ++tool) {
        const browser::ToolRow& row = browser::toolRow(tool);
        // target() is called only for rows that show a window; the other rows are tested through
        // the exception alone.
        if (row.action == browser::Action::Show)
            QCOMPARE(exporter::chooseWindow(QString::number(tool)), row.target()->objectName());
        else
            QVERIFY_THROWS_EXCEPTION(platform::Error, exporter::chooseWindow(QString::number(tool)));
    }
    // A window's name is matched without regard to case, and the answer carries the registry's
    // spelling.
    QCOMPARE(exporter::chooseWindow(QStringLiteral("form21")), QStringLiteral("Form21"));
    // The two lists may come in different orders, so both are sorted first. Comparing them whole
    // catches a window missing from the exporter as well as one listed twice.
    QStringList registry;
    for (QWidget* window : shell::windows())
        registry << window->objectName();
    registry.sort();
    QStringList exportable = exporter::windows();
    exportable.sort();
    QCOMPARE(exportable, registry);
}

// The two lists are read differently: an entry of "takes" is the exact path of a file, while an
// entry of "leaves" is the beginning of a path. "platform/pictures/" therefore bars the whole
// folder, and a full file name bars that one file.
void ExportTest::projectTakesThePiecesItsWindowUses_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("takes");
    QTest::addColumn<QStringList>("leaves");
    QTest::newRow("masked edit") << "Form3"
                                 << QStringList{"exercises/Unit3.ui", "platform/widgets/MaskEdit.cpp",
                                                "platform/widgets/MaskEngine.cpp", "platform/core/Window.cpp"}
                                 << QStringList{"platform/widgets/UpDown.h",
                                                "platform/pictures/",
                                                "platform/files/",
                                                "platform/media/",
                                                "browser/",
                                                "levels/",
                                                "resources/"};
    // The record readers of the metafile player come with its header.
    QTest::newRow("image") << "Form4"
                           << QStringList{"platform/pictures/Picture.cpp", "platform/pictures/Jpeg.cpp",
                                          "platform/pictures/EnhancedRecords.cpp",
                                          "platform/pictures/WindowsRecords.cpp",
                                          "platform/pictures/PictureDialogs.cpp"}
                           << QStringList{"platform/widgets/", "platform/files/", "platform/media/", "resources/"};
    // The font dialog's picture, and the bitmap reader, without the metafile player.
    QTest::newRow("font dialog") << "Form21"
                                 << QStringList{"platform/widgets/FontDialog.cpp", "platform/pictures/Bitmap.cpp",
                                                "resources/pictures/fontdialog.bmp"}
                                 << QStringList{"platform/pictures/MetafilePlayer.cpp", "platform/pictures/Jpeg.cpp",
                                                "levels/Unit20.h"};
    // "levels/Unit29" has no extension on purpose: as a prefix it bars the header, the source and
    // the design of that unit together.
    QTest::newRow("sound player") << "Form33"
                                  << QStringList{"platform/media/MediaPlayer.cpp", "platform/media/Sound.cpp",
                                                 "platform/media/sound-module/QtSoundPlayer.cpp",
                                                 "platform/media/sound-module/WaveFile.cpp",
                                                 "platform/files/TextLoader.cpp", "platform/widgets/Pane.cpp"}
                                  << QStringList{"platform/pictures/", "platform/files/FileAttributes.cpp",
                                                 "platform/files/FileList.cpp", "levels/Unit29"};
    // The catalogue's source comes along although it refers to the other windows, so "exercises/"
    // and "levels/" can stay out only because the links to them are cut from the text.
    QTest::newRow("main window") << "Form1"
                                 << QStringList{"browser/Catalogue.cpp", "platform/core/SystemVersion.cpp",
                                                "resources/pictures/main.bmp"}
                                 << QStringList{"browser/Unit18", "exercises/", "levels/",
                                                "platform/pictures/Jpeg.cpp"};
}

void ExportTest::projectTakesThePiecesItsWindowUses()
{
    QFETCH(QString, window);
    QFETCH(QStringList, takes);
    QFETCH(QStringList, leaves);
    // The project is looked at in memory: its files are a map from relative path to content, and
    // no folder is named or needed.
    const exporter::Project project = exporter::makeProject(window);
    for (const QString& path : takes)
        QVERIFY2(project.files.count(path), qPrintable(path));
    // Each file is tried against each prefix, so the message of a failure names the file that
    // should not have come along.
    for (const auto& [path, text] : project.files)
        for (const QString& left : leaves)
            QVERIFY2(!path.startsWith(left), qPrintable(path));
}

void ExportTest::everyFileStartsWithTheExerciseAndTheLicence()
{
    const exporter::Project project = exporter::makeProject(QStringLiteral("Form8"));
    // The target is the window's name in lower case, and the README's build/form8 further down
    // depends on it.
    QCOMPARE(project.target, QStringLiteral("form8"));
    for (const auto& [path, text] : project.files) {
        // The licence's own text carries no heading comment; it is checked by its first words
        // after the loop.
        if (path == QLatin1String("LICENSE"))
            continue;
        // The XML declaration of a design or translation stays first.
        const QList<QByteArray> lines = text.split('\n');
        // The two opening lines are joined, so it does not matter which of them holds the exercise
        // and which the licence. A file that starts with an XML declaration is read from its
        // second line. value() gives an empty line where there is none, so a file that is too
        // short fails the check and is not read past its end.
        const QByteArray opening
            = text.startsWith("<?xml") ? lines.value(1) + lines.value(2) : lines.value(0) + lines.value(1);
        QVERIFY2(opening.contains("the track bar exercise (Form8)"),
                 qPrintable(path + QLatin1Char(' ') + QString::fromUtf8(opening)));
        QVERIFY2(opening.contains("SPDX-License-Identifier: MIT"), qPrintable(path));
    }
    QVERIFY(project.files.at(QStringLiteral("LICENSE")).startsWith("MIT License"));
    const QString readme = QString::fromUtf8(project.files.at(QStringLiteral("README.md")));
    QVERIFY(readme.contains(QString::fromUtf8("تمرين شريط المسار")));
    // The four spaces are part of what is checked: in Markdown they make the two commands a code
    // block.
    QVERIFY(readme.contains(QLatin1String("    cmake -S . -B build && cmake --build build\n    build/form8\n")));
}

// Two windows are used as opposites: the font dialog's context must be missing from Form3's
// translation and present in Form21's. A translation copied whole would fail the first check, and
// one cut too far would fail the second.
void ExportTest::translationHoldsThePiecesTexts()
{
    const QString masked = QString::fromUtf8(
        exporter::makeProject(QStringLiteral("Form3")).files.at(QStringLiteral("translations/tutor_ar.ts")));
    QVERIFY(masked.contains(QLatin1String("<name>platform::MaskEdit</name>")));
    QVERIFY(masked.contains(QLatin1String("<name>QGuiApplication</name>"))); // the way the language reads
    QVERIFY(!masked.contains(QLatin1String("<name>platform::FontDialog</name>")));
    // The name is left open, without its closing tag, so that it matches each context of that
    // namespace.
    QVERIFY(!masked.contains(QLatin1String("<name>companion::")));
    // Checks that the root element is still closed once contexts have been dropped.
    QVERIFY(masked.trimmed().endsWith(QLatin1String("</TS>")));
    const QString font = QString::fromUtf8(
        exporter::makeProject(QStringLiteral("Form21")).files.at(QStringLiteral("translations/tutor_ar.ts")));
    QVERIFY(font.contains(QLatin1String("<name>platform::FontDialog</name>")));
    QVERIFY(font.contains(QLatin1String("<name>Picture</name>")));
}

// Each row is a source text and the exact text expected back, spaces and line ends included.
// Changing the wording or the indentation of the comment that cutLinks leaves means changing these
// rows too.
void ExportTest::cutLinksLeavesACommentWhereTheyWere_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("cut");
    // The sentence put above statements that were cut. A cut include and a cut catalogue entry
    // carry wordings of their own, so those rows do not use it.
    const QString why
        = QStringLiteral("// Here the program goes to another of its windows, which this project leaves out:");
    // Both comment lines take the four spaces of the statement they replace, and the braces around
    // them stay, so the function remains whole with an empty body.
    QTest::newRow("back button") << "Form2"
                                 << "void TForm2::Button1Click()\n{\n    platform::navigate(Form2, Form1);\n}\n"
                                 << "void TForm2::Button1Click()\n{\n    " + why
            + "\n    // platform::navigate(Form2, Form1);\n}\n";
    // Only the include of another window's unit goes. The window's own header and the platform
    // header around it must come back unchanged, and the number of lines stays the same.
    QTest::newRow("include of another unit")
        << "Form2"
        << "#include \"exercises/Unit2.h\"\n#include \"browser/Unit1.h\"\n#include \"platform/core/Guard.h\"\n"
        << "#include \"exercises/Unit2.h\"\n// Left out of this project, another window of the program: #include "
           "\"browser/Unit1.h\"\n#include \"platform/core/Guard.h\"\n";
    // The ifs go with the shows they guard, and the hides of the window's own
    // with them: one comment for the whole run.
    QTest::newRow("shows under ifs")
        << "Form19"
        << "    if (a)\n        platform::showWindow(Form34);\n    platform::hideWindow(Form19);\n"
           "    if (b)\n        platform::showWindow(Form20);\n    x();\n"
        << "    " + why
            + "\n    // if (a)\n    //     platform::showWindow(Form34);\n    // platform::hideWindow(Form19);\n"
              "    // if (b)\n    //     platform::showWindow(Form20);\n    x();\n";
    // Neither line opens another window: the first shows the window being exported, and the second
    // only hides one. The text must come back exactly as it went in.
    QTest::newRow("a show of its own and a hide of another stay")
        << "Form26"
        << "    platform::showWindow(Form26);\n    platform::hideWindow(Form25);\n"
        << "    platform::showWindow(Form26);\n    platform::hideWindow(Form25);\n";
    // Only the function that returns the other window is replaced, by nullptr. The row keeps its
    // place and its other fields, so the rows after it do not move up.
    QTest::newRow("catalogue entry")
        << "Form1"
        << "    {0, \"A\", \"B\", Action::Show, []() -> QWidget* { return Form3; }, nullptr},\n"
        << "    {0, \"A\", \"B\", Action::Show, nullptr /* Form3, left out of this project */, nullptr},\n";
    // No window is named in this text, yet row.target() can lead to any of them, so the move is
    // cut as a link. The case label and the break stay, which keeps the switch valid.
    QTest::newRow("move through a catalogue row")
        << "Form1"
        << "    case browser::Action::Show:\n        platform::navigate(Form1, row.target());\n        break;\n"
        << "    case browser::Action::Show:\n        " + why
            + "\n        // platform::navigate(Form1, row.target());\n"
              "        break;\n";
}

void ExportTest::cutLinksLeavesACommentWhereTheyWere()
{
    QFETCH(QString, window);
    QFETCH(QString, source);
    QFETCH(QString, cut);
    QCOMPARE(QString::fromUtf8(exporter::cutLinks(source.toUtf8(), window)), cut);
}

void ExportTest::commandLineWritesTheProject_data()
{
    // The arguments and the folder are byte arrays because a file name on Linux is bytes: one row
    // uses a name that a QString could not carry unchanged.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("folder"); // as the project ends up, under the test's folder
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("madeEmpty"); // the folder is there, empty, before
    // The slash at the end must not become part of the name: "new/" makes the folder "new". The
    // row also shows that a tool's number is not its window's number, since tool 0 leads to Unit3.
    QTest::newRow("tool number, new folder")
        << QList<QByteArray>{"--export", "0", "new/"} << QByteArray("new") << "exercises/Unit3.cpp" << false;
    QTest::newRow("window, empty folder")
        << QList<QByteArray>{"--export", "Form13", "empty"} << QByteArray("empty") << "shell/Unit13.cpp" << true;
    // An empty "folder" stands for the test's own folder, which is also where the program is
    // started, so "." names it.
    QTest::newRow("the current folder, empty")
        << QList<QByteArray>{"--export", "Form22", "."} << QByteArray("") << "levels/Unit22.cpp" << true;
    // Covers two spellings at once: the folder given before the option, and the value joined to
    // the option with an equals sign.
    QTest::newRow("option after the folder")
        << QList<QByteArray>{"later", "--export=29"} << QByteArray("later") << "levels/Unit31.cpp" << false;
    // A name that is not UTF-8 is written as the bytes it was given.
    QTest::newRow("name not UTF-8") << QList<QByteArray>{"--export", "Form9", "\\xff-project"}
                                    << QByteArray("\xff-project") << "exercises/Unit9.cpp" << false;
}

void ExportTest::commandLineWritesTheProject()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, folder);
    QFETCH(QString, unit);
    QFETCH(bool, madeEmpty);
    QTemporaryDir dir;
    QString cwd = dir.path();
    // The path is built in bytes and used only with mkdir and stat, since going through a QString
    // would lose the byte FF. For an empty "folder" it is the temporary folder itself, with no
    // slash added.
    const QByteArray place = QFile::encodeName(dir.path()) + (folder.isEmpty() ? QByteArray() : '/' + folder);
    if (madeEmpty) {
        // In the row for the current folder, mkdir fails because the temporary folder is already
        // there; the second half of the condition lets that one case pass.
        QVERIFY(::mkdir(place.constData(), 0755) == 0 || folder.isEmpty());
        if (folder.isEmpty())
            cwd = QFile::decodeName(place);
    }
    const Run ran = commandLine(arguments, cwd);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
    // A successful export says nothing on the error channel, so even a harmless message there
    // fails the test.
    QVERIFY(ran.err.isEmpty());
    QVERIFY2(ran.out.contains(QLatin1String("cmake -S")), qPrintable(ran.out));
    struct stat st {};
    QVERIFY(::stat((place + "/CMakeLists.txt").constData(), &st) == 0);
    QVERIFY(::stat((place + '/' + QFile::encodeName(unit)).constData(), &st) == 0);
    // No hidden folder of the writing is left, beside the project or in it.
    QDirIterator hidden(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    // The walk starts at the test's folder and not at the project, so a leftover beside the
    // project is found as well.
    while (hidden.hasNext())
        QVERIFY2(!hidden.next().contains(QLatin1String(".export-")), qPrintable(hidden.filePath()));
    // A new folder is made as mkdir makes one.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QVERIFY(::stat(place.constData(), &st) == 0);
    // The mask read above also applied to the program, since a child process inherits it. With a
    // mask of 022 the folder must have mode 0777 & ~022 = 0755. A folder that was there before is
    // not held to this.
    if (!madeEmpty)
        QCOMPARE(st.st_mode & 07777, 0777 & ~mask);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    testsupport::removeTree(dir.path());
}

void ExportTest::commandLineRefusesAndWritesNothing_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("says");
    // Shared by two rows, so a number just past the last tool and one too big to hold must be
    // refused with the same words.
    const QString noTool = QString::fromUtf8("لا توجد أداة");
    QTest::newRow("tool out of range") << QList<QByteArray>{"--export", "33", "p"} << noTool;
    // Twenty digits do not fit in 64 bits. The number must neither wrap round to a valid tool nor
    // be taken for a window's name.
    QTest::newRow("tool number too long") << QList<QByteArray>{"--export", "99999999999999999999", "p"} << noTool;
    // Tools 7 and 10 are in range but open no window, so the refusal has to name the tool and not
    // call the number unknown.
    QTest::newRow("tool with a message") << QList<QByteArray>{"--export", "7", "p"} << QString::fromUtf8("IMAGE LIST");
    QTest::newRow("tool disabled") << QList<QByteArray>{"--export", "10", "p"} << QString::fromUtf8("LABEL");
    QTest::newRow("no such window") << QList<QByteArray>{"--export", "Form27", "p"} << QStringLiteral("Form27");
    QTest::newRow("neither") << QList<QByteArray>{"--export", "mask", "p"} << QStringLiteral("mask");
    // The next three rows give the wrong number of arguments; each refusal must name the option it
    // is about.
    QTest::newRow("no folder") << QList<QByteArray>{"--export", "0"} << QStringLiteral("--export");
    QTest::newRow("two folders") << QList<QByteArray>{"--export", "0", "p", "q"} << QStringLiteral("--export");
    QTest::newRow("no window") << QList<QByteArray>{"--export"} << QStringLiteral("--export");
    QTest::newRow("folder not empty") << QList<QByteArray>{"--export", "0", "full"} << QString::fromUtf8("ليس فارغاً");
    QTest::newRow("a file") << QList<QByteArray>{"--export", "0", "full/kept.txt"} << QString::fromUtf8("ليس مجلداً");
    // The link is followed: what counts is that the folder it leads to has something in it.
    QTest::newRow("link to a full folder")
        << QList<QByteArray>{"--export", "0", "link-to-full"} << QString::fromUtf8("ليس فارغاً");
    // The link's target does not exist. The export must not create it through the link, which the
    // listing taken afterwards would show.
    QTest::newRow("dangling link") << QList<QByteArray>{"--export", "0", "dangling"} << QStringLiteral("dangling");
    QTest::newRow("folder under a file") << QList<QByteArray>{"--export", "0", "full/kept.txt/p"}
                                         << QStringLiteral("kept.txt/p");
    // Only the last part of the path may be new; missing parents are not made.
    QTest::newRow("no such parent") << QList<QByteArray>{"--export", "0", "missing/p"} << QStringLiteral("missing/p");
    // A folder nobody may write in, root included.
    QTest::newRow("unwritable") << QList<QByteArray>{"--export", "0", "/proc/p"} << QStringLiteral("/proc/p");
    QTest::newRow("the root") << QList<QByteArray>{"--export", "0", "/"} << QString::fromUtf8("ليس فارغاً");
}

void ExportTest::commandLineRefusesAndWritesNothing()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // The rows name these entries by relative path, which works because the program is started in
    // this folder. They must all be there before the first listing is taken. "gone" is never made,
    // and that leaves "dangling" pointing at nothing.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("full")));
    testsupport::writeFile(dir.filePath(QStringLiteral("full/kept.txt")), "the learner's");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("full")), dir.filePath(QStringLiteral("link-to-full"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling"))));
    const QStringList before = tree(dir.path());
    const Run ran = commandLine(arguments, dir.path());
    // The exact code matters: a crash comes back as -1, so it cannot pass for a refusal.
    QCOMPARE(ran.exitCode, 2);
    QVERIFY2(ran.err.contains(says), qPrintable(ran.err));
    QVERIFY(ran.out.isEmpty());
    QCOMPARE(tree(dir.path()), before);
    // The listing holds only names and sizes, so a file overwritten with 13 other bytes would look
    // the same there. Its content is compared for that reason.
    QCOMPARE(testsupport::readFile(dir.filePath(QStringLiteral("full/kept.txt"))), QByteArray("the learner's"));
}

// A file that cannot be made half-way through: the folder is not made, or,
// where it was there empty, stays empty, and the hidden folder the files
// were written into is gone.
void ExportTest::anErrorWhileWritingLeavesNothing()
{
    // A std::map is ordered by key, so the name that cannot be made stands between two good ones.
    // Its 300 letters are over the 255 bytes that common Linux file systems allow for one name.
    const std::map<QString, QByteArray> files = {{QStringLiteral("a/first.txt"), "one"},
                                                 {QStringLiteral("b/") + QString(300, QLatin1Char('x')), "too long"},
                                                 {QStringLiteral("c.txt"), "three"}};
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("empty")));
    // The first round has no folder to begin with, the second has an empty one. Both use the same
    // temporary folder, so anything left by the first would also show in the second.
    for (const char* name : {"new", "empty"}) {
        try {
            exporter::writeFolder(QFile::encodeName(dir.filePath(QLatin1String(name))), files);
            QFAIL("a name too long was written");
        } catch (const platform::Error& error) {
            // The message must name the folder that was asked for, so that a user can tell which
            // export failed.
            QVERIFY2(error.text().contains(QLatin1String(name)), qPrintable(error.text()));
        }
        // One expected listing serves both rounds: "/new/" must not appear, and "/empty/" must
        // still be there with nothing under it.
        QCOMPARE(tree(dir.path()), QStringList{QStringLiteral("/empty/")});
    }
}

void ExportTest::viewerCopiesTheSelectionOrThePage()
{
    QWidget* viewer = openViewerOn(QStringLiteral("Form2"));
    QVERIFY(viewer);
    auto* page = viewer->findChild<companion::CodeEditor*>(QStringLiteral("cpp"));
    auto* copy = viewer->findChild<QPushButton*>(QStringLiteral("copy"));
    // Moving the cursor without an anchor clears the selection, and with nothing selected the
    // button copies the whole page.
    page->moveCursor(QTextCursor::Start);
    copy->click();
    QCOMPARE(QApplication::clipboard()->text(), page->toPlainText());
    // Two whole lines selected: they are copied as lines, not as one paragraph.
    QTextCursor two(page->document()->findBlockByNumber(1));
    // Blocks are counted from 0, so the cursor starts at the head of the second line. The first
    // move takes the selection to the head of the third line and the next one to its end, which
    // gives lines[1] and lines[2] without a final line end.
    two.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    two.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    page->setTextCursor(two);
    copy->click();
    const QStringList lines = page->toPlainText().split(QLatin1Char('\n'));
    // QTextCursor::selectedText() separates blocks with U+2029 and not with a line feed, so a
    // plain copy of it would fail here.
    QCOMPARE(QApplication::clipboard()->text(), lines[1] + QLatin1Char('\n') + lines[2]);
    // The page shown is the one copied.
    auto* files = viewer->findChild<QTabWidget*>(QStringLiteral("files"));
    files->setCurrentWidget(viewer->findChild<companion::CodeEditor*>(QStringLiteral("ui")));
    copy->click();
    QVERIFY(QApplication::clipboard()->text().startsWith(QLatin1String("<?xml")));
}

void ExportTest::viewerSavesTheWindowShownAsAProject()
{
    QWidget* viewer = openViewerOn(QStringLiteral("Form35"));
    QVERIFY(viewer);
    auto* save = viewer->findChild<QPushButton*>(QStringLiteral("saveProject"));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("list-box"));
    // One handler answers both windows that a save brings up: it types the folder into the file
    // dialog and accepts whatever comes next. The cast holds only while that second window is a
    // QDialog.
    auto typeFolder = [&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
            // "fileNameEdit" is the object name inside Qt's own file dialog, so this works only
            // while the dialog is Qt's and not the desktop's.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
            // QFileDialog makes accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            static_cast<QDialog*>(modal)->accept();
        }
    };
    // A new folder, typed: the project of the window whose unit is shown.
    const QList<testsupport::Modal> saved = testsupport::withModals([&] { save->click(); }, typeFolder);
    // Exactly two windows, in this order: the choice of the folder, then the message that names
    // it.
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0].objectName, QStringLiteral("projectFolder"));
    QCOMPARE(saved[1].objectName, QStringLiteral("ShowMessage"));
    QVERIFY2(saved[1].text.contains(folder), qPrintable(saved[1].text));
    // The bytes on disk must equal those of a project made directly, which shows that the viewer
    // saved the window it was opened on.
    QCOMPARE(testsupport::readFile(folder + QStringLiteral("/exercises/Unit35.ui")),
             exporter::makeProject(QStringLiteral("Form35")).files.at(QStringLiteral("exercises/Unit35.ui")));
    const QStringList written = tree(dir.path());

    // Again into the same folder, which is no longer empty: refused in the
    // error box, and nothing in it changes.
    const QList<testsupport::Modal> refused = testsupport::withModals([&] { save->click(); }, typeFolder);
    // The file dialog itself accepts the full folder; the refusal comes afterwards, as a second
    // window.
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused[1].objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(refused[1].text.contains(QString::fromUtf8("ليس فارغاً")), qPrintable(refused[1].text));
    QCOMPARE(tree(dir.path()), written);

    // Cancelled: nothing is written.
    const QList<testsupport::Modal> cancelled = testsupport::withModals([&] { save->click(); }, testsupport::reject);
    // A count of one means that cancelling ends the matter, with neither a message nor an error
    // box after it.
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(tree(dir.path()), written);
}

TUTOR_TEST_MAIN(ExportTest)
#include "tst_export.moc"
