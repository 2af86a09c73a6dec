/*
 * Looks the map up on each call and keeps no pointer.
 */
#include "Classes/online/OnlineMapDelegate.h"

#include "engine/scene/Director.h"

OnlineMapDelegate* OnlineMapDelegate::Live() {
    return engine::director().runningContent<OnlineMapDelegate>();
}
