#pragma once
#include <QApplication>

// The program's application object. Any exception that escapes a handler
// ends that handler and is shown by the default error handler; the program
// carries on. The windows of the registry are destroyed with it.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;
};
