/*
 * Answers modal windows from a 5 ms timer, because code that opens one with exec() stays blocked
 * in that modal's own event loop, where timer ticks still arrive. A tick records the modal before
 * answering it, so the record holds what was on screen. The wait for long work runs under the same
 * timer, and the two functions at the end serve as answers to pass in.
 */
#include "Modal.h"
#include "Queued.h"

#include "platform/core/LongWork.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace testsupport {

void waitForLongWork()
{
    // Searched afresh on each pass, since a turn of the loop can make or delete windows and their
    // work.
    const auto underWay = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (const platform::LongWork* work : top->findChildren<platform::LongWork*>())
                if (work->busy())
                    return true;
        return false;
    };
    while (underWay())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

QList<Modal> withModals(const std::function<void()>& action, const std::function<void(QWidget*)>& answer,
                        bool toTheEnd)
{
    QList<Modal> seen;
    // A QPointer turns null when its widget is deleted, so a later modal at the same address is
    // not taken for one already answered.
    QList<QPointer<QWidget>> handled;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        for (const auto& h : handled)
            if (h == m)
                return;
        handled.append(m);
        Modal rec;
        rec.className = QString::fromLatin1(m->metaObject()->className());
        rec.objectName = m->objectName();
        rec.title = m->windowTitle();
        rec.width = m->width();
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            rec.text = box->text();
            rec.icon = box->icon();
        }
        seen.append(rec);
        if (answer) {
            answer(m);
        } else if (auto* box = qobject_cast<QMessageBox*>(m)) {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (ok)
                ok->click();
            else
                box->accept();
        } else if (auto* dlg = qobject_cast<QDialog*>(m)) {
            dlg->accept();
        }
    });
    poll.start();
    action();
    // The timer still runs here, so a box opened after the action returned is answered too.
    if (toTheEnd)
        waitForLongWork();
    poll.stop();
    return seen;
}

void reject(QWidget* modal)
{
    if (auto* dlg = qobject_cast<QDialog*>(modal))
        dlg->reject();
    else
        modal->close();
}

void chooseFile(QFileDialog* dialog, const QString& path)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    // After five seconds it goes on even if the model never lists the path, as for a missing file.
    QDeadlineTimer listed(5000);
    while (!listed.hasExpired() && !(model && model->index(path).isValid()))
        QTest::qWait(10);
    // The rows, their sorting and the selection the listing brings are
    // queued as it comes in; they settle before the name is typed.
    runQueuedWork();
    if (auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
        view->clearSelection();
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // QFileDialog makes accept() protected; called through QDialog, the virtual call still runs
    // the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace testsupport
