#include "Modal.h"
#include "TestApp.h"

#include "shell/Registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithOnlyTheMainWindowVisible();
};

void StartupTest::startsWithOnlyTheMainWindowVisible()
{
    const QList<QWidget*>& all = shell::windows();
    QCOMPARE(all.size(), 36);
    for (QWidget* w : all)
        QCOMPARE(w->isVisible(), w->objectName() == QLatin1String("Form1"));
}

TUTOR_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
