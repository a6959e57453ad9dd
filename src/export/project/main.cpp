// The program: the window of this project, shown as qorvanto-tutor shows it,
// in the faces the program draws its designs in, with Qt's own texts and the
// window's messages in Arabic.
#include "@UNIT@.h"

#include "SelfTest.h"
#include "platform/core/Guard.h"
#include "platform/core/MnemonicStyle.h"
#include "platform/core/Window.h"
#include "shell/StandInFaces.h"
#include "shell/Translations.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>

namespace {

// An error that escapes a control's own event handler ends that handler and
// is shown in the error box, and the program carries on; the window's own
// handlers are guarded where they are bound (PLATFORM_BIND).
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        platform::runGuarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

} // namespace

int main(int argc, char** argv)
{
@BEFORE@    Application app(argc, argv);
    shell::loadTranslations(&app);
    shell::substituteDesignFaces();
    app.setStyle(new platform::MnemonicStyle(app.style()->name()));

    // --selftest [steps...] shows the window, takes the steps and writes what
    // the window showed before and after them (see SelfTest.h), then ends.
    const QStringList arguments = QCoreApplication::arguments();
    const bool selfTest = arguments.value(1) == QLatin1String("--selftest");

@CREATE@
    platform::showWindow(&window);
    if (selfTest) {
        const QStringList lines = selftest::run(&window, arguments.mid(2));
        for (const QString& line : lines)
            std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        return lines.filter(QStringLiteral("error: ")).isEmpty() ? 0 : 1;
    }
    return app.exec();
}
