#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Fills the caches and builds the first playable scene behind the game's title picture, then waits for a tap.
class LoadingScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<LoadingScene> create();
    bool init();
    ~LoadingScene() override;

    // Whether a tap would move on.
    bool IsReady() const { return m_nextScene != nullptr; }
    void onTouchesBegan(const engine::Touch&) override;

private:
    void AddPictures();
    void loadScenes(float);
    void createInnerScene();
    void ShowTapPrompt();

    engine::Ref<engine::Scene> m_nextScene;
};
