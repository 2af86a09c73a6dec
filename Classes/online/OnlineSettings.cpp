/*
 * Holds the one settings object, built on the first call.
 */
#include "Classes/online/OnlineSettings.h"

OnlineSettings& OnlineSettings::get() {
    static OnlineSettings settings;
    return settings;
}
