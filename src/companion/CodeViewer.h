#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace companion {

class CodeEditor;

// The code of the windows, as the program was built from it: each window's
// unit, its handlers (UnitN.cpp), its class (UnitN.h) and its design
// (UnitN.ui), embedded when the program is built, coloured, with line
// numbers and a search (Ctrl+F, then Enter or F3 for the next). The page
// shown, or its selection, can be copied, and the window shown saved as a
// project of its own that builds and runs it (export/Export.h).
class CodeViewer : public QWidget {
    Q_OBJECT
public:
    CodeViewer();

    // The unit of a window of the program ("Form2" -> "Unit2").
    static QString unitOf(const QString& windowName);

    // Shows a unit ("Unit2"), its handlers first; false for one the program has not.
    bool showUnit(const QString& unit);
    // Shows the handler a window's class runs under that name, its first line
    // marked: TForm2 and Edit1Change open Unit2.cpp at TForm2::Edit1Change.
    bool showHandler(const QString& windowClass, const QString& function);

    QString unit() const;
    // The page of one file of the unit shown: "h", "cpp" or "ui".
    CodeEditor* page(const QString& suffix) const;
    CodeEditor* currentPage() const;

    // Copies the selection of the page shown, or the whole page when nothing is selected.
    void copy();
    // Asks for a new or empty folder and writes the project of the window shown into it.
    void saveAsProject();

private:
    void findNext(bool backwards);

    QComboBox* units_;
    QTabWidget* files_;
    QLineEdit* find_;
    QLabel* found_;
    QString shown_;
};

} // namespace companion
