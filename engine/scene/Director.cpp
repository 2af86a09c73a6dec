/*
 * Advances the game tick by tick and keeps the stack of scenes. Replacing, pushing and popping
 * only edit the stack; near its end the tick compares the top with the running scene and, if they
 * differ, sends the exit and enter events. A transition runs as a scene of its own until
 * endTransition puts the incoming scene in its place, both on the stack and as the running one.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/RunningActions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Mailbox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BodySprite.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

constexpr float kTextureReleaseInterval = 3;

}  // namespace

Director& director() {
    static auto* instance = new Director;
    return *instance;
}

Size windowSize() {
    return director().windowSize();
}

Canvas::Figures drawTree(Node* root, Node* above) {
    static auto& canvas = *new Canvas;
    if (!renderer()) return {};
    canvas.begin(*renderer(), windowSize());
    for (Node* node : {root, above}) {
        if (node) node->visit(canvas, {}, 255);
    }
    const Canvas::Figures figures = canvas.end();
    textures().uploadAhead();
    return figures;
}

void Director::replaceScene(Scene* scene) {
    if (!log::check(scene != nullptr, "there is no scene to change to")) return;
    // The outgoing scene lives on through m_running until changeScene has retired it.
    if (!m_stack.empty()) m_stack.pop_back();
    m_stack.emplace_back(scene);
}

void Director::pushScene(Scene* scene) {
    if (log::check(scene != nullptr, "there is no scene to push")) m_stack.emplace_back(scene);
}

void Director::popScene() {
    if (log::check(m_stack.size() > 1, "there is no scene to go back to")) m_stack.pop_back();
}

bool Director::isChangingScene() const {
    return (!m_stack.empty() && m_stack.back() != m_running) || dynamic_cast<Transition*>(m_running.get());
}

Node& Director::overlay() {
    if (!m_overlay) {
        m_overlay = Node::create();
        m_overlay->onEnter();
    }
    return *m_overlay;
}

void Director::releaseUnusedTexturesRegularly() {
    m_timers.every("release textures", kTextureReleaseInterval, [](float) { textures().releaseUnused(); });
}

void Director::tick(float seconds) {
    // The clock moves on even while the animation is stopped; the rest of the tick does not.
    clock::advance(seconds);
    if (!m_animating) return;
    mailbox::deliver();
    RunningActions::tickAll(seconds);
    Timers::tickAll(seconds);
    BodySprite::followBodies();
    if (!m_stack.empty() && m_stack.back() != m_running) changeScene();
    destroyReleasedObjects();
}

void Director::draw() {
    drawTree(m_running, m_overlay);
}

void Director::shutDown() {
    m_input.cancelTouch();
    // Cleared first, so that retire does not find the last scene on the stack and cleans it up.
    m_stack.clear();
    if (const Ref<Scene> last = std::exchange(m_running, nullptr)) {
        last->onExitStarted();
        retire(*last);
    }
    if (m_overlay) m_overlay->removeAllChildren();
    destroyReleasedObjects();
}

void Director::changeScene() {
    // Done first, so that the followers get their cancel while their scene is still running.
    m_input.cancelTouch();
    const Ref<Scene> next = m_stack.back();
    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        // The outgoing scene gets no exit event here. It is handed over before onEnter, so the
        // transition has it from the start.
        transition->m_outgoing = std::exchange(m_running, next);
        transition->onEnter();
        return;
    }
    if (const Ref<Scene> former = m_running) {
        former->onExitStarted();
        retire(*former);
    }
    m_running = next;
    next->onEnter();
    next->onEnterFinished();
}

void Director::endTransition(Transition& transition) {
    // A transition that another has replaced meanwhile goes when that one ends.
    if (m_running != &transition) return;
    m_running = transition.incoming();
    // Must come before retire, which would otherwise find the transition on the stack and leave it
    // without its cleanup.
    std::ranges::replace(m_stack, &transition, m_running);
    retire(transition);
    m_running->onEnterFinished();
}

// A scene that stays on the stack is only paused.
void Director::retire(Scene& scene) {
    if (scene.isRunning()) scene.onExit();
    // The cleanup stops actions and timers for good, so a scene that popScene can return to must
    // not get it.
    if (std::ranges::find(m_stack, &scene, &Ref<Scene>::get) == m_stack.end()) scene.cleanUp();
}

}  // namespace engine
