#include "Classes/foundation/bridges/Connection.h"

#include "Classes/foundation/bridges/HostMethods.h"

// Asks the host anew on each call; nothing is cached here.
bool HasInternetConnection() {
    return engine::host().callBool(host_activity::kHasInternetConnection);
}
