#pragma once
#include <QCoreApplication>
#include <QFileDialog>
#include <QString>

class QLabel;

// Qt's file dialog, with the file chosen in it kept as the system's bytes.
// Qt's list shows only the names that are UTF-8 (its folder reading skips
// the others), and turns every path into text by UTF-8: a folder "d\xFF"
// beside its look-alike "d\uFFFD" is not listed, and a path Qt gives back
// for it names the other one. This dialog shows the names it lists by the
// program's own rule (Names.h), takes the name typed in its name box by the
// same rule, so that "d\xFF/song.wav" reaches that file, and gives the
// chosen file back as its shown name, for nativeName() to turn into exactly
// its bytes. The names its list cannot show are named under it, each a link
// that types it into the name box.
namespace platform {

class FileDialog : public QFileDialog {
    Q_DECLARE_TR_FUNCTIONS(platform::FileDialog)
public:
    enum class Purpose {
        Open, // the file must exist
        Save, // the folder must exist; an existing file is replaced only once the learner agrees
    };
    FileDialog(QWidget* parent, Purpose purpose);

    // The file accepted, as shown (absolute); empty until one is.
    const QString& chosenPath() const { return chosen_; }
    // Opens the dialog at a file given as shown: its folder, and its name in
    // the name box. A folder that Qt cannot list is kept in the name box.
    void selectPath(const QString& shown);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Names the entries of the folder shown that Qt's list leaves out.
    void nameUnlisted();
    QString typedName() const;
    void typeName(const QString& text);

    Purpose purpose_;
    QString chosen_;
    QLabel* unlisted_ = nullptr;
};

} // namespace platform
