#pragma once
#include <QList>
#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace testsupport {

// What a test saw of one modal box or dialog.
struct Modal {
    QString className;  // "QMessageBox", "QFileDialog", ...
    QString objectName; // "ShowMessage" for a plain message, "ErrorBox" for the error handler's box
    QString title;
    QString text;       // a message box's text
    int icon = 0;       // QMessageBox::Icon
    int width = 0;      // as it was shown
};

// Runs an action that may open modal boxes and dialogs. Each one that becomes
// the active modal widget while the action runs is recorded and answered:
// by `answer` when given (it must close the widget), otherwise accepted
// (a message box's OK). Returns the modals in the order they appeared.
// The action includes the long work it starts (a picture opened, a folder
// read, a copy, past the moment of its handler), to its end and its error
// box, unless `toTheEnd` is false.
QList<Modal> withModals(const std::function<void()>& action,
                        const std::function<void(QWidget*)>& answer = {}, bool toTheEnd = true);

// Turns the loop until no long work of any window is under way.
void waitForLongWork();

// Answers a modal by rejecting it (Cancel, Escape).
void reject(QWidget* modal);

// Answers a file dialog as a learner does: the file's name typed once the
// dialog's listing has been read (reading it syncs the name with the
// listing's selection, which would overwrite a name typed earlier), then Open.
void chooseFile(QFileDialog* dialog, const QString& path);

} // namespace testsupport
