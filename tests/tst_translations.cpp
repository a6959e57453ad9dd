// The program speaks Arabic whatever the desktop's language: Qt's own dialogs
// and boxes in Arabic and laid out right to left, the designed windows left
// to right as drawn, the program's own error texts in Arabic, and without
// Qt's translation everything still works in Qt's English.
#include "Modal.h"
#include "TestApp.h"

#include "platform/core/FileTexts.h"
#include "platform/core/Messages.h"
#include "shell/Translations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <cstring>

namespace {

// The errors a learner's file most often meets, which have texts of our own.
const int kOwnTexts[] = {ENOENT, EACCES, EPERM,   EEXIST, ENOSPC, EDQUOT, EISDIR, ENOTDIR,
                         EROFS,  ENAMETOOLONG, EMLINK, ELOOP, EBUSY, ETXTBSY, EXDEV, ENOTEMPTY};

bool hasArabic(const QString& s)
{
    return s.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
}

bool hasLatin(const QString& s)
{
    return s.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

bool insideADialog(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QDialog*>(w))
            return true;
    return false;
}

// The texts of a dialog's own buttons (OK, Cancel, Open, ...).
QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (b->isVisible())
                texts << b->text();
    return texts;
}

// The width a combo box has for the text of its current item: its own less
// the frame and arrow the style draws around the text.
int shownTextWidth(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

// Run as a child process: no translation at all, then the program's own with
// Qt's missing (an empty folder in place of Qt's translations).
int withoutQtTranslation(int argc, char** argv)
{
    QApplication app(argc, argv);
    int faults = 0;
    const auto fault = [&](const QString& what) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        ++faults;
    };
    // Untranslated, our texts of the common errors are the system's own words.
    for (int e : kOwnTexts)
        if (platform::systemText(e) != QString::fromLocal8Bit(std::strerror(e)))
            fault(QStringLiteral("errno %1: \"%2\" is not the system's \"%3\"")
                      .arg(e)
                      .arg(platform::systemText(e), QString::fromLocal8Bit(std::strerror(e))));
    QTemporaryDir noQtTranslations;
    shell::loadTranslations(&app, noQtTranslations.path());
    if (!hasArabic(platform::systemText(ENOENT)))
        fault(QStringLiteral("the program's own texts are not Arabic: ") + platform::systemText(ENOENT));
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return fault(QStringLiteral("no message box"));
        shown = buttonTexts(box);
        box->accept();
    });
    platform::showMessage(QStringLiteral("نص"));
    if (shown != QStringList{QStringLiteral("OK")})
        fault(QStringLiteral("without Qt's translation the box says: ") + shown.join(u'|'));
    return faults;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void qtDialogsAreArabicAndReadRightToLeft_data();
    void qtDialogsAreArabicAndReadRightToLeft();
    void arabicShortcutLettersKeepTheirWordsJoined_data();
    void arabicShortcutLettersKeepTheirWordsJoined();
    void arabicShortcutLettersOfMenusKeepTheirWordsJoined();
    void designedWindowsKeepLeftToRight();
    void commonFileErrorsHaveArabicTexts();
    void otherErrorsQuoteTheSystem();
    void withoutQtsTranslationQtSpeaksEnglish();
};

void TranslationsTest::qtDialogsAreArabicAndReadRightToLeft_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog"); // its class
    QTest::newRow("open picture dialog") << "Form4" << "Button1" << "QFileDialog";
    QTest::newRow("colour dialog") << "Form12" << "Button1" << "QColorDialog";
    QTest::newRow("font dialog") << "Form21" << "Button4" << "platform::FontDialog";
    QTest::newRow("message box") << "Form4" << "Button2" << "QMessageBox";
    QTest::newRow("error box") << "Form33" << "Button4" << "QMessageBox";
    QTest::newRow("open dialog of the text example") << "Form33" << "Button1" << "QFileDialog";
}

void TranslationsTest::qtDialogsAreArabicAndReadRightToLeft()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QWidget* w = testsupport::window(form);
    testsupport::showOnly(w);
    if (form == QLatin1String("Form33"))
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QStringList buttons;
    QString title;
    QStringList cutFilters;
    const QList<testsupport::Modal> seen =
        testsupport::withModals([&] { w->findChild<QPushButton*>(button)->click(); }, [&](QWidget* m) {
            direction = m->layoutDirection();
            buttons = buttonTexts(m);
            title = m->windowTitle();
            // A file dialog's box of file types is wide enough for its longest filter.
            if (auto* types = m->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < types->count(); ++i)
                    if (types->fontMetrics().horizontalAdvance(types->itemText(i)) > shownTextWidth(types))
                        cutFilters << types->itemText(i);
            testsupport::reject(m);
        });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, dialog);
    QCOMPARE(direction, Qt::RightToLeft);
    QCOMPARE(cutFilters, QStringList());
    QVERIFY(!buttons.isEmpty());
    for (const QString& text : buttons)
        QVERIFY2(hasArabic(text) && !hasLatin(text), qPrintable(text));
    if (dialog != QLatin1String("QMessageBox")) // a box's title is the program's name
        QVERIFY2(title.isEmpty() || hasArabic(title), qPrintable(title));
}

void TranslationsTest::designedWindowsKeepLeftToRight()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // Every control, and the designs' menus, windows of their own; not the
    // dialogs a window has opened.
    for (QWidget* w : shell::windows()) {
        QCOMPARE(w->layoutDirection(), Qt::LeftToRight);
        for (QWidget* child : w->findChildren<QWidget*>())
            if (!insideADialog(child))
                QVERIFY2(child->layoutDirection() == Qt::LeftToRight,
                         qPrintable(w->objectName() + QLatin1Char('/') + child->objectName()));
    }
    QVERIFY(!testsupport::window(QStringLiteral("Form14"))->findChildren<QMenu*>().isEmpty());
}

void TranslationsTest::arabicShortcutLettersKeepTheirWordsJoined_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("colour dialog") << "Form12" << "Button1";
    QTest::newRow("font dialog") << "Form21" << "Button4";
    QTest::newRow("open picture dialog") << "Form4" << "Button1";
}

// Qt's Arabic labels mark their shortcut letter inside a word ("ال&قيمة"):
// each is drawn as the same word without the mark, joined, with only a line
// added beneath the letter.
void TranslationsTest::arabicShortcutLettersKeepTheirWordsJoined()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QWidget* w = testsupport::window(form);
    testsupport::showOnly(w);
    QStringList checked, faults;
    testsupport::withModals([&] { w->findChild<QPushButton*>(button)->click(); }, [&](QWidget* m) {
        for (QLabel* label : m->findChildren<QLabel*>()) {
            const QString text = label->text();
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            if (!label->isVisible() || mark < 0 || !hasArabic(text))
                continue;
            QString shown = text;
            shown.remove(mark, 1);
            QLabel twin(shown, label->parentWidget());
            twin.setGeometry(label->geometry());
            twin.setAlignment(label->alignment());
            twin.setFont(label->font());
            twin.setLayoutDirection(label->layoutDirection());
            twin.setIndent(label->indent());
            twin.setMargin(label->margin());
            twin.setContentsMargins(label->contentsMargins());
            const QImage marked = label->grab().toImage(), plain = twin.grab().toImage();
            // The rows from the baseline down, where the underline goes (the
            // baseline's row itself, as the font's ascent is rounded); the
            // letters above them are the same as in the word drawn whole.
            const QFontMetrics metrics(label->font());
            const QRect box = metrics.boundingRect(label->contentsRect(), int(label->alignment()), shown);
            const int underlineFrom = box.top() + metrics.ascent() - 1, underlineTo = marked.height();
            bool underlined = false;
            for (int y = 0; y < marked.height(); ++y) {
                const bool same = std::equal(marked.constScanLine(y), marked.constScanLine(y) + marked.bytesPerLine(),
                                             plain.constScanLine(y));
                if (same)
                    continue;
                if (y < underlineFrom || y > underlineTo) {
                    faults << QStringLiteral("%1: row %2 differs from the word drawn whole").arg(text).arg(y);
                    break;
                }
                underlined = true;
            }
            if (!underlined)
                faults << text + QStringLiteral(": no line beneath the shortcut letter");
            checked << text;
        }
        testsupport::reject(m);
    });
    QVERIFY(!checked.isEmpty());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
}

// An edit's menu (cut, copy, paste, ...) in Qt's Arabic is drawn as the
// same menu with its shortcut markers taken out, its words joined.
void TranslationsTest::arabicShortcutLettersOfMenusKeepTheirWordsJoined()
{
    QLineEdit edit(QStringLiteral("نص"));
    edit.selectAll();
    std::unique_ptr<QMenu> marked(edit.createStandardContextMenu());
    QMenu plain;
    QStringList texts;
    for (QAction* action : marked->actions()) {
        if (action->isSeparator()) {
            plain.addSeparator();
            continue;
        }
        texts << action->text();
        QString shown = action->text();
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        QAction* twin = plain.addAction(shown);
        twin->setShortcut(action->shortcut());
        twin->setEnabled(action->isEnabled());
    }
    QVERIFY2(texts.join(QString()).contains(QLatin1Char('&')) && hasArabic(texts.join(QString())),
             qPrintable(texts.join(u'|')));
    plain.setLayoutDirection(marked->layoutDirection());
    QCOMPARE(marked->grab().toImage(), plain.grab().toImage());
}

void TranslationsTest::commonFileErrorsHaveArabicTexts()
{
    QStringList texts;
    for (int e : kOwnTexts) {
        const QString text = platform::systemText(e);
        QVERIFY2(hasArabic(text) && !hasLatin(text), qPrintable(text));
        texts << text;
    }
    texts.removeDuplicates();
    QCOMPARE(texts.size(), int(std::size(kOwnTexts)));
}

void TranslationsTest::otherErrorsQuoteTheSystem()
{
    const QString text = platform::systemText(EIO);
    QVERIFY2(hasArabic(text), qPrintable(text));
    QVERIFY2(text.contains(QLatin1Char('(') + QString::fromLocal8Bit(std::strerror(EIO)) + QLatin1Char(')')),
             qPrintable(text));
}

void TranslationsTest::withoutQtsTranslationQtSpeaksEnglish()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--without-qt-translation")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--without-qt-translation") == 0) {
        int childArgc = 1;
        return withoutQtTranslation(childArgc, argv);
    }
    Application app(argc, argv);
    shell::createWindows(0);
    TranslationsTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_translations.moc"
