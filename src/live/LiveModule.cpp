// The entry of the module inspector-live, which the app loads at the first
// use of its live camera or sound.
#include "live/QtLiveDevices.h"
#include "platform/Platform.h"

// The module holds its own copy of the rooms it is built from, so it serves
// the app's services through a scope of its own; the app keeps them for as
// long as it runs.
extern "C" Q_DECL_EXPORT LiveDevices* inspectorLiveDevices(Platform* services) {
    static PlatformScope scope(*services);
    static QtLiveDevices devices;
    return &devices;
}
