/*
 * Builds the help page as one HTML string and shows it in a text browser that fills the window.
 * The constructor sets the reading direction first and then loads what html returns, which is put
 * together once, from top to bottom, out of translated texts. The small helpers escape those texts
 * and wrap them in their tags, so the page's markup comes from the code and not from a
 * translation.
 */
#include "companion/HelpWindow.h"

#include "platform/core/Window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace companion {

namespace {
// The whole text is escaped, so a less-than sign or an ampersand in a translation shows as itself.
// For the same reason a translation cannot carry bold type or a link.
QString paragraph(const QString& text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
// One level below the page's title, which html writes itself.
QString heading(const QString& text)
{
    return QStringLiteral("<h3>") + text.toHtmlEscaped() + QStringLiteral("</h3>");
}
// A key or a folder, and what it does or holds: one item of a list that
// starts at the right, as the page's lines do.
QString keyItem(const char* key, const QString& what)
{
    // Both places are filled in a single call, so a percent sign with a digit in the translated
    // text is left as it is. The key is not escaped and must hold no character that HTML reads as
    // markup.
    return QStringLiteral("<li><b>%1</b>: %2</li>").arg(QLatin1String(key), what.toHtmlEscaped());
}
// As keyItem, with the folder in code type. The folder is not escaped either, which suits plain
// paths such as src/browser.
QString folderItem(const char* folder, const QString& what)
{
    return QStringLiteral("<li><code>%1</code>: %2</li>").arg(QLatin1String(folder), what.toHtmlEscaped());
}
} // namespace

HelpWindow::HelpWindow() : page_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(tr("Help"));
    platform::readInLanguageDirection(this);
    // A help page left open does not keep the program running after its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    page_->setObjectName(QStringLiteral("page"));
    page_->setAccessibleName(tr("Help page"));
    // A click on a link would not replace the page with another document, from which this window
    // offers no way back.
    page_->setOpenLinks(false);
    // The option comes as a copy, so it has to be changed and then handed back to the document.
    // This is done before the text is loaded, so that the page is laid out in the right direction
    // from the start.
    QTextOption option = page_->document()->defaultTextOption();
    option.setTextDirection(platform::languageDirection());
    page_->document()->setDefaultTextOption(option);
    page_->setHtml(html());
    auto* layout = new QVBoxLayout(this);
    // No margin, so that the page reaches the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    resize(640, 600);
}

// Every list item must stand between the opening and the closing of its list, and the last line
// closes what the first one opens. A new section is a heading followed by paragraphs or by a list
// of its own.
QString HelpWindow::html() const
{
    // The same source as the document's text option in the constructor, so that the page's markup
    // and the document agree on the direction.
    const bool rightToLeft = platform::languageDirection() == Qt::RightToLeft;
    QString h = QStringLiteral("<html><body dir=\"%1\">").arg(rightToLeft ? QLatin1String("rtl") : QLatin1String("ltr"));
    h += QStringLiteral("<h2>") + tr("How the program works").toHtmlEscaped() + QStringLiteral("</h2>");

    h += heading(tr("The tool browser"));
    // The numbers are part of the translated sentence and are not computed: 0 to 32, both ends
    // counted, makes 33 tools. If the number of tools changes, this text and its translations have
    // to change with it.
    h += paragraph(tr("The main window explains 33 tools of graphical user interfaces, one tool at a time. Change the "
                      "tool number with its two arrows, or with the arrow keys, from 0 to 32: the palette page the "
                      "tool belongs to and its name appear, the tool's description on the right and its most important "
                      "properties on the left. The “موافق” button under the word “مثال” opens the tool's exercise."));

    h += heading(tr("The exercises"));
    h += paragraph(tr("In each exercise you try the tool yourself, and read in the window the lines of code that make "
                      "the exercise work. The back button takes you back to the main window, and every window stays as "
                      "you left it until you come back to it."));

    h += heading(tr("The level test"));
    h += paragraph(tr("The “إختبار” button of the main window opens the choice of a level: beginner, intermediate or "
                      "professional. On the beginner's and the intermediate's pages you type your name and find four "
                      "numbered examples, each of which you are asked to design a program like: for the beginner a "
                      "note opened by a password, a slider that moves a progress bar, the font window and a loading "
                      "screen; for the intermediate operations on files, a file browser that renames and deletes, an "
                      "editor of file attributes and a sound player with a text viewer. The professional's page asks "
                      "for a program that holds every tool of the pages it names."));

    h += heading(tr("The keys"));
    // The keys are written out here as plain text and not taken from the shortcuts themselves, so
    // a shortcut that changes must be changed here too. Their names stay outside tr and read the
    // same in every language; only what they do is translated.
    h += QStringLiteral("<ul>");
    h += keyItem("Ctrl+F", tr("Find a tool (in the main window)"));
    h += keyItem("F9", tr("The event log (in every window)"));
    h += keyItem("F12", tr("The code of this window (in every window of the program)"));
    h += keyItem("Ctrl+Shift+I", tr("The property panel of this window (in every window of the program)"));
    h += keyItem("F1", tr("This page (in every window)"));
    h += keyItem("Menu", tr("The keyboard's menu key: a menu of these commands and their keys. A right click on the main "
                            "window's background shows the same menu."));
    h += QStringLiteral("</ul>");

    h += heading(tr("Finding a tool"));
    h += paragraph(tr("Type a word of the tool's English name, of its description or of its properties, and the tools "
                      "that hold all your words appear. Diacritics, tatweel, the form of the hamza (“اداة” finds "
                      "“أداة”) and the case of Latin letters make no difference. The arrow keys move between the "
                      "tools; Enter or a double click closes the search and takes the browser to the tool as the tool "
                      "number's arrows do, and Esc closes it without changing anything."));

    h += heading(tr("The event log"));
    // The 1000 here repeats EventLog::kKeptLines by hand; the two must be kept equal. The handler
    // names follow the form the log writes, the window's class, a dot and the handler's name.
    h += paragraph(tr("While the log is open, every event handler that runs is written into it under its name as the "
                      "design gives it, with the time and the window: TForm2.Edit1Change when you type into the first "
                      "edit of the edits exercise, TForm1.ud1Click when you change the tool number. A handler that "
                      "runs inside another is shown indented under it. The log keeps the last 1000 lines, and can be "
                      "cleared, copied and saved as a text file. Double-click a line to open the code of its handler. "
                      "While the log is closed it hears nothing."));

    h += heading(tr("The code"));
    h += paragraph(tr("The code window shows the unit of the window you pressed F12 in: its event handlers in "
                      "UnitN.cpp, its class in UnitN.h and its design in UnitN.ui, as the program itself was built "
                      "from them, coloured and with line numbers. Ctrl+F finds in it, Enter or F3 goes to the next "
                      "place found, and any other unit can be chosen from the list of units."));

    h += heading(tr("The property panel"));
    // Describes how the panel behaves towards the learner, down to single keys such as Enter and
    // Esc, so a change to the panel's handling calls for a look at this paragraph.
    h += paragraph(tr("Ctrl+Shift+I opens, beside the window you are in, the list of its controls by their names in "
                      "the design, each with its kind, and the properties of the one chosen: first those its tool's "
                      "property pane explains, under the pane's words and beside their right names, then those every "
                      "control has (its place and size, whether it is enabled and visible, its colour, font, hint, "
                      "tab stop and reading direction). In an exercise the control of its tool is chosen first; "
                      "“Choose with a click” chooses the control your next click in the window falls on, without "
                      "working it. Change a value and the control takes it at once, and the exercise goes on with it: "
                      "Enter applies, Esc leaves the value as it is, and a value the property cannot take is refused "
                      "with a note. Each change shows the line of code that makes it, as the exercises print their "
                      "lines and in this program's C++, and the event log lists it. The reset buttons give one "
                      "property, the control or the whole window back the values of its design; nothing is kept "
                      "once the program ends."));

    h += heading(tr("Where the code lives"));
    // Folder names are literals, like the keys above, and only their descriptions are translated.
    // A folder that is moved or renamed has to be corrected here by hand.
    h += QStringLiteral("<ul>");
    h += folderItem("src/browser", tr("The main window (Unit1) and the announcement window (Unit18)"));
    h += folderItem("src/exercises", tr("The exercise windows"));
    h += folderItem("src/levels", tr("The level choice, its pages and its examples"));
    h += folderItem("src/shell", tr("The program's start and its register of windows"));
    h += folderItem("src/platform",
                    tr("Our own layer under the windows: colours and messages, the masked edit, pictures, files and sound"));
    h += folderItem("src/companion",
                    tr("The search for a tool, the event log, the code, the property panel and this page"));
    // Closes the list of folders together with the body and the page opened at the top, so a
    // further section belongs above this line, after a closing of the list alone.
    h += QStringLiteral("</ul></body></html>");
    return h;
}

} // namespace companion
