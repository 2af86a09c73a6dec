#pragma once

#include "engine/scene/Node.h"

// A piece of the map that loads its pictures only when it comes near the view.
class ILazyNode : public engine::Node {
public:
    // Starts loading in the background, unless the content is there or on its way.
    virtual void asyncLoad() = 0;
    // Shows the content now.
    virtual void forceLoad() = 0;
    // Drops the content.
    virtual void releaseLoad() = 0;
    // A finger went down at a point of the scrolling map.
    virtual void TouchedEvent(engine::Point point) = 0;
    // Takes the content off the screen, but keeps it.
    virtual void releaseViewLoad() = 0;
    virtual bool isCaching() const = 0;
    // Whether the content exists and is attached.
    virtual bool isLoaded() const = 0;
};
