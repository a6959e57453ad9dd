#include "platform/media/Sound.h"

#include "platform/core/Error.h"

#include <QCoreApplication>

#include <QDir>
#include <QPluginLoader>

#include <memory>

namespace platform::sound {

namespace {
// The context of the sound system's texts in the translations.
struct SoundTexts {
    Q_DECLARE_TR_FUNCTIONS(Sound)
};
} // namespace

PlayerFactory& loadModule(const QString& path)
{
    // A full path is loaded from that one folder, never looked for in Qt's
    // plugin folders. The loader lives as long as the application object and
    // never unloads the module (its deletion does not), and the module stays
    // mapped even when Qt tidies its libraries at exit.
    auto loader = std::make_unique<QPluginLoader>(path, QCoreApplication::instance());
    loader->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    auto* factory = qobject_cast<PlayerFactory*>(loader->instance());
    if (!factory) {
        const QString reason = loader->isLoaded() ? SoundTexts::tr("the module offers no sound player") : loader->errorString();
        throw Error(SoundTexts::tr("The sound system could not be loaded: %1").arg(reason));
    }
    loader.release();
    return *factory;
}

Player* createPlayer(Listener* listener, QObject* parent)
{
    // By its full name in the module folder beside the running program's own
    // folder (which the system reports, whatever the program was started as).
    static PlayerFactory* factory = nullptr;
    if (!factory)
        factory = &loadModule(QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                                  .filePath(QStringLiteral(TUTOR_MODULE_DIR_FROM_BIN "/") + QLatin1String(kModuleName))));
    return factory->createPlayer(listener, parent);
}

} // namespace platform::sound
