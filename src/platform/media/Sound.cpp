#include "platform/media/Sound.h"

#include "platform/core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace platform::sound {

Player* createPlayer(Listener* listener, QObject* parent)
{
    // By its full name in lib/qorvanto-tutor beside the running program's own
    // folder (which the system reports, whatever the program was started as),
    // never by a search. Never unloaded: the media system keeps threads of its own.
    static CreatePlayer create = nullptr;
    if (!create) {
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral(TUTOR_MODULE_DIR_FROM_BIN "/") + QLatin1String(kModuleName));
        const auto failed = [] {
            return Error(QStringLiteral("The sound system could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror())));
        };
        void* module = dlopen(QFile::encodeName(QDir::cleanPath(path)).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw failed();
        create = reinterpret_cast<CreatePlayer>(dlsym(module, kCreatePlayerSymbol));
        if (!create)
            throw failed();
    }
    return create(listener, parent);
}

} // namespace platform::sound
