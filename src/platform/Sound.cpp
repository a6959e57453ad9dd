#include "platform/Sound.h"

#include "platform/Error.h"

#include <dlfcn.h>

namespace platform::sound {

Player* createPlayer(Listener* listener, QObject* parent)
{
    // Looked up by name from the program itself, so in the folder its run
    // path names: the build's module folder, or lib/qorvanto-tutor beside
    // the installed program's bin folder. Never unloaded: the media system
    // keeps threads of its own.
    static CreatePlayer create = nullptr;
    if (!create) {
        void* module = dlopen(kModuleName, RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw Error(QStringLiteral("The sound system could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror())));
        create = reinterpret_cast<CreatePlayer>(dlsym(module, kCreatePlayerSymbol));
        if (!create)
            throw Error(QStringLiteral("The sound system could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror())));
    }
    return create(listener, parent);
}

} // namespace platform::sound
