// Writes one PNG per window of the program (and the main window at a few tool
// numbers) into the folder given, for looking at every window: all of them,
// also the five that nothing shows (Form13, Form16, Form25, Form26, Form32);
// then the dialogs and boxes a learner meets, as the program opens them, and
// the five windows beside the designs (the search, the event log, the code,
// the help page and the property panel), opened by their keys as a learner
// opens them; the property panel on three exercises, the last after it
// turned the radio group's window to read right to left.
// With SCREENSHOT_SCHEME=dark the desktop's scheme is a dark one, as a dark
// desktop theme gives it to Qt before any window is made.
#include "support/Schemes.h"

#include "shell/Application.h"
#include "shell/Registry.h"
#include "shell/Startup.h"

#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

static void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

static void save(QWidget* w, const QString& folder, const QString& name)
{
    w->show();
    settle();
    // Under a window manager, the window with its frame and title bar as the screen shows it.
    QPixmap picture = w->grab();
    if (qEnvironmentVariableIsSet("SCREENSHOT_FRAMES") && w->screen()) {
        const QRect frame = w->frameGeometry();
        picture = w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    if (qEnvironmentVariable("SCREENSHOT_SCHEME") == QLatin1String("dark"))
        QApplication::setPalette(testsupport::darkPalette());
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    shell::createWindows(0);

    QWidget* main = shell::windows().first();
    // One tick of the clock, so that its button shows the time it holds at work.
    QMetaObject::invokeMethod(main->findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
    auto* ud1 = main->findChild<platform::UpDown*>(QStringLiteral("ud1"));
    for (int tool : {0, 7, 25}) {
        while (ud1->position() < tool)
            ud1->step(platform::UpDown::Button::Up);
        save(main, folder, QStringLiteral("Form1-tool%1").arg(tool));
    }
    while (ud1->position() > 0)
        ud1->step(platform::UpDown::Button::Down);
    for (QWidget* w : shell::windows()) {
        if (w == main)
            continue;
        save(w, folder, w->objectName());
        w->hide();
    }

    struct Opened {
        const char* form;
        const char* button;
        const char* file;
    };
    const Opened opened[] = {
        {"Form4", "Button1", "dialog-open-picture"}, {"Form12", "Button1", "dialog-colour"},
        {"Form21", "Button4", "dialog-font"},        {"Form4", "Button2", "box-message"},
        {"Form33", "Button4", "box-error"}, // the design's file name, which no folder here has
    };
    for (const Opened& o : opened) {
        QWidget* w = nullptr;
        for (QWidget* candidate : shell::windows())
            if (candidate->objectName() == QLatin1String(o.form))
                w = candidate;
        w->show();
        settle();
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            save(modal, folder, QLatin1String(o.file));
            modal->close();
        });
        w->findChild<QPushButton*>(QLatin1String(o.button))->click();
        w->hide();
    }

    main->show();
    settle();
    const auto press = [](QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window, &event);
        settle();
    };
    const auto ours = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                return w;
        return nullptr;
    };
    // The log hears a few steps of the browser and a typed edit.
    press(main, Qt::Key_F9);
    ud1->step(platform::UpDown::Button::Up);
    ud1->step(platform::UpDown::Button::Up);
    QWidget* form2 = shell::windows().at(1);
    auto* edit = form2->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    edit->setText(QStringLiteral("1"));
    edit->clear();
    ud1->step(platform::UpDown::Button::Down);
    ud1->step(platform::UpDown::Button::Down);
    save(ours("EventLog"), folder, QStringLiteral("EventLog"));

    press(main, Qt::Key_F, Qt::ControlModifier);
    ours("FindTool")->findChild<QLineEdit*>(QStringLiteral("words"))->setText(QString::fromUtf8("قائمة"));
    save(ours("FindTool"), folder, QStringLiteral("FindTool"));
    press(form2, Qt::Key_F12);
    save(ours("CodeViewer"), folder, QStringLiteral("CodeViewer"));
    press(main, Qt::Key_F1);
    save(ours("Help"), folder, QStringLiteral("Help"));
    ours("Help")->hide();

    const auto window = [](const char* name) -> QWidget* {
        for (QWidget* w : shell::windows())
            if (w->objectName() == QLatin1String(name))
                return w;
        return nullptr;
    };
    for (const char* form : {"Form3", "Form8", "Form37"}) {
        QWidget* w = window(form);
        main->hide();
        w->show();
        w->activateWindow();
        settle();
        press(w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QWidget* panel = ours("PropertyPanel");
        if (QLatin1String(form) == QLatin1String("Form37")) {
            // The window's reading direction, changed through the panel's editor.
            auto* bidi = panel->findChild<QComboBox*>(QStringLiteral("edit_BiDiMode"));
            bidi->setFocus();
            bidi->setCurrentIndex(1);
            emit bidi->activated(1);
            settle();
            save(w, folder, QStringLiteral("Form37-right-to-left"));
        }
        save(panel, folder, QStringLiteral("PropertyPanel-") + QLatin1String(form));
        w->hide();
    }
    return 0;
}
