#pragma once

#include <cstdint>

#include "Classes/comics/ComicScreen.h"
#include "engine/scene/Scene.h"

// The intro comic, which tells how the teddy came to run away from the ball-throwing stall. It ends after a slow zoom
// on its last picture, on "Skip", or on a double tap. Nothing in the game opens it.
class ComicsLayer : public ComicScreen {
public:
    // `nextScene` follows the comic as it is given, so it must be built by then. Without one the screen stays black.
    static engine::Ref<engine::Scene> createScene(engine::Scene* nextScene);
    static engine::Ref<ComicsLayer> create(engine::Scene* nextScene);
    // Loads the comic's sheets and registers its armature. It must have run before `setScene`.
    static void PreloadCache();

    ~ComicsLayer() override;
    bool init(engine::Scene* nextScene);

    void setScene() override;
    void onTouchesEnded(const engine::Touch& touch) override;

    // A second call does nothing.
    void comicsEnded();

private:
    void comicsCallbackHandler(engine::Armature* armature, engine::MovementEvent event,
                               const std::string& movement) override;
    void AddProgressStrip();
    void AddSkipButton();
    void HandOver();

    engine::Ref<engine::Scene> m_nextScene;
    std::int64_t m_lastTouchEndMilliseconds = 0;
    bool m_ended = false;
};
