#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands between two others. Hand it to the director in place of the incoming scene.
//
// While it runs no input is delivered, and both scenes tick and are drawn below its own children, the incoming one on
// top. This base never ends by itself: a subclass calls `finish`.
class Transition : public Scene {
public:
    Transition(float seconds, Scene* incoming);

    float duration() const { return m_duration; }
    Scene* incoming() const { return m_incoming; }
    // The scene that was running when the transition was entered, if any.
    Scene* outgoing() const { return m_outgoing; }

    // Makes the incoming scene the running one, at once.
    virtual void finish();

    void onEnter() override;
    void onExit() override;

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;
    // Ends the outgoing scene before the transition does, once nothing of it can be seen, so that what it holds goes.
    void dropOutgoing();

private:
    friend class Director;

    // Puts it back as it was and ends it, unless it is the running one.
    static void leave(Scene& scene);

    float m_duration;
    Ref<Scene> m_incoming;
    Ref<Scene> m_outgoing;
};

// Fades to black in the first half and from black in the second.
Ref<Transition> fadeTransition(float seconds, Scene* incoming);
// The incoming scene rises from below and pushes the outgoing one out at the top.
Ref<Transition> slideFromBelowTransition(float seconds, Scene* incoming);
// The incoming scene comes down over the outgoing one.
Ref<Transition> moveFromAboveTransition(float seconds, Scene* incoming);

}  // namespace engine
