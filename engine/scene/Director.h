#pragma once

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/InputRouter.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transition;

inline constexpr int kTicksPerSecond = 60;
inline constexpr float kTickSeconds = 1.0f / kTicksPerSecond;

// Keeps the stack of scenes and drives the running one. The main loop calls `tick` sixty times a second, whatever the
// display does, and `draw` as often as it likes.
class Director {
public:
    // The size of the game's window, all of which is visible. It is set once, before the game is launched.
    void setWindowSize(Size size) { m_windowSize = size; }
    Size windowSize() const { return m_windowSize; }

    // These three take effect at the end of the tick. `replaceScene` also starts the first scene.
    void replaceScene(Scene* scene);
    // The scene below is paused until this one is popped.
    void pushScene(Scene* scene);
    void popScene();

    // During a transition that is the transition. Null before the first scene.
    Scene* runningScene() const { return m_running; }
    // The running scene's first child, if it is a T.
    template <class T>
    T* runningContent() const {
        return m_running ? dynamic_cast<T*>(m_running->content()) : nullptr;
    }
    // Whether a transition is running or a change of scene is waiting for the end of the tick.
    bool isChangingScene() const;

    // A node that always runs, is drawn over every scene and takes no input.
    Node& overlay();

    InputRouter& input() { return m_input; }

    // While the animation is stopped, `tick` does nothing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // Drops the textures that only their cache holds, every few seconds from now on.
    void releaseUnusedTexturesRegularly();

    // Asks the main loop to end.
    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // One step of the game: posted work, actions, timers, a change of scene, and last the release of objects.
    void tick(float seconds = kTickSeconds);
    // Draws the running scene with the current renderer.
    void draw();
    // Ends and releases every scene.
    void shutDown();

private:
    friend class Transition;

    void changeScene();
    void endTransition(Transition& transition);
    void retire(Scene& scene);

    Size m_windowSize{720, 1280};
    std::vector<Ref<Scene>> m_stack;
    Ref<Scene> m_running;
    Ref<Node> m_overlay;
    InputRouter m_input;
    Timers m_timers;
    bool m_animating = true;
    bool m_quitRequested = false;
};

Director& director();

// Short for `director().windowSize()`.
Size windowSize();

// Draws `root` and all below it as one frame, with the current renderer, over the whole window. `above` is drawn over
// it.
Canvas::Figures drawTree(Node* root, Node* above = nullptr);

}  // namespace engine
