#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

class ImageControl;

// The open and save picture dialogs: Qt's own file dialog (the same on every
// desktop) with a preview of the selected picture and its size. Each dialog
// object keeps its file name between uses: accepting sets it to the file
// chosen, cancelling leaves it as it was.
class PictureDialog : public QObject {
    Q_OBJECT
public:
    // Shows the dialog modally over the parent window; true when a file was accepted.
    bool execute();
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // The default filter: every picture format first, then each on its own.
    static QStringList nameFilters();

protected:
    PictureDialog(QWidget* parent, const QString& name, bool save);

private:
    QWidget* window_;
    bool save_;
    QString fileName_;
};

class OpenPictureDialog : public PictureDialog {
    Q_OBJECT
public:
    OpenPictureDialog(QWidget* parent, const QString& name) : PictureDialog(parent, name, false) {}
};

class SavePictureDialog : public PictureDialog {
    Q_OBJECT
public:
    SavePictureDialog(QWidget* parent, const QString& name) : PictureDialog(parent, name, true) {}
};

enum class SaveResult { Saved, NoPicture, Cancelled };

// The save command of the picture windows. With no picture it writes nothing
// and shows no dialog. Until a file has once been chosen in the save dialog
// it shows the dialog: accepted, the picture goes to the file chosen;
// cancelled, it goes back to the file the shown picture came from (never
// to a file that failed to open). Once the dialog has a file name the
// picture is written there without asking.
SaveResult saveByRule(const ImageControl& image, SavePictureDialog& dialog);
// Save as: the save dialog every time; the picture goes to the file chosen.
SaveResult saveAs(const ImageControl& image, SavePictureDialog& dialog);

} // namespace platform
