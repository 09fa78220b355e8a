#include "framework/templates.h"

#include <QtCore/QtGlobal>

// The initialiser that rcc generates for resources.qrc lives at global scope,
// so it has to be named from outside any namespace.
static void RegisterBuiltInResources() {
    Q_INIT_RESOURCE(resources);
}

namespace vendriks::fw {

void InitResources() {
    static const bool registered = [] {
        RegisterBuiltInResources();
        return true;
    }();
    (void)registered;
}

}  // namespace vendriks::fw
