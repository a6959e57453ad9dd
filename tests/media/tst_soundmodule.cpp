// A file where the sound module should be that is no such module gives the
// learner the sound system's error instead of a crash. (The module itself is
// loaded by every test of the sound player.)
#include "platform/core/Error.h"
#include "platform/media/Sound.h"

#include "Files.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

class SoundModule : public QObject {
    Q_OBJECT

private slots:
    void aFileThatIsNoModuleIsReported_data()
    {
        // Where the file comes from: "" none, "text" a few lines of text, or a
        // Qt plugin of Qt's own copied there.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason"); // empty: the loader's own reason
        QTest::newRow("missing") << "" << "";
        QTest::newRow("not a library") << "text" << "";
        QTest::newRow("another Qt plugin")
            << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqminimal.so")
            << "the module offers no sound player";
    }
    void aFileThatIsNoModuleIsReported()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QLatin1String(platform::sound::kModuleName));
        if (file == QLatin1String("text"))
            testsupport::writeFile(path, "not a module\n");
        else if (!file.isEmpty())
            QVERIFY2(QFile::copy(file, path), qPrintable(file));
        const QString lead = QStringLiteral("The sound system could not be loaded: ");
        try {
            platform::sound::loadModule(path);
            QFAIL("loaded");
        } catch (const platform::Error& e) {
            QVERIFY2(e.text().startsWith(lead), qPrintable(e.text()));
            if (reason.isEmpty())
                QVERIFY(e.text().size() > lead.size());
            else
                QCOMPARE(e.text(), lead + reason);
        }
    }
};

QTEST_GUILESS_MAIN(SoundModule)
#include "tst_soundmodule.moc"
