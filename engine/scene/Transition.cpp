/*
 * Plays the passage from one scene to the next and clears up after it. `onEnter` starts the
 * incoming scene while the outgoing one is still held, a subclass animates the two, and its last
 * step calls `finish`, which hands over to the director. When the transition exits, it puts both
 * scenes back and retires them, except one that is running.
 */
#include "engine/scene/Transition.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

class Fade : public Transition {
public:
    using Transition::Transition;

    void onEnter() override {
        Transition::onEnter();
        // The incoming scene is drawn on top, so it would hide the fade to black. With a duration
        // of 1 the swap comes after 0.5 seconds, behind the closed veil.
        incoming()->setVisible(false);
        auto veil = ColorLayer::create(withAlpha(kBlack, 0));
        addChild(veil);
        veil->run(sequence(fadeIn(duration() / 2), call([this] { swapScenes(); }), fadeOut(duration() / 2),
                           call([this] { finish(); })));
    }

private:
    void swapScenes() {
        incoming()->setVisible(true);
        if (outgoing()) outgoing()->setVisible(false);
    }
};

// Brings the incoming scene in from `from`, and takes the outgoing one to `away`.
class Glide : public Transition {
public:
    Glide(float seconds, Scene* incoming, Point from, Point away)
        : Transition(seconds, incoming), m_from(from), m_away(away) {}

    void onEnter() override {
        Transition::onEnter();
        constexpr float kSlowingRate = 2;
        // Nothing runs inside `run`, so without this the incoming scene could be drawn at its end
        // position before the first tick.
        showAt(0);
        run(sequence(easeOut(tween(duration(), [this](float t) { showAt(t); }), kSlowingRate),
                     call([this] { finish(); })));
    }

private:
    // With `from` at y = -640 and `away` at 640, progress 0.25 puts the incoming scene at -480 and
    // the outgoing one at 160.
    void showAt(float progress) {
        incoming()->setPosition(m_from * (1 - progress));
        if (outgoing()) outgoing()->setPosition(m_away * progress);
    }

    Point m_from;
    Point m_away;
};

}  // namespace

Transition::Transition(float seconds, Scene* incoming) : m_duration(seconds), m_incoming(incoming) {}

void Transition::onEnter() {
    Scene::onEnter();
    if (m_outgoing) m_outgoing->onExitStarted();
    m_incoming->onEnter();
}

void Transition::finish() {
    director().endTransition(*this);
}

void Transition::onExit() {
    Scene::onExit();
    dropOutgoing();
    leave(*m_incoming);
}

void Transition::dropOutgoing() {
    // Emptying the member first makes a second call do nothing, such as the one in `onExit` after
    // an early drop; the local Ref holds the scene until `leave` is through.
    if (const Ref<Scene> outgoing = std::exchange(m_outgoing, nullptr)) leave(*outgoing);
}

void Transition::leave(Scene& scene) {
    // Only visibility and position are put back; a subclass that changes anything else on a scene
    // must restore it itself.
    scene.setVisible(true);
    scene.setPosition({});
    if (&scene != director().runningScene()) director().retire(scene);
}

void Transition::draw(Canvas& canvas, const Transform& toWindow, Rgba) {
    if (m_outgoing) m_outgoing->visit(canvas, toWindow, 255);
    m_incoming->visit(canvas, toWindow, 255);
}

Ref<Transition> fadeTransition(float seconds, Scene* incoming) {
    return make<Fade>(seconds, incoming);
}

Ref<Transition> slideFromBelowTransition(float seconds, Scene* incoming) {
    const Point up{0, windowSize().height};
    return make<Glide>(seconds, incoming, -up, up);
}

Ref<Transition> moveFromAboveTransition(float seconds, Scene* incoming) {
    return make<Glide>(seconds, incoming, Point(0, windowSize().height), Point());
}

}  // namespace engine
