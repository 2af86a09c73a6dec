#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The maker's logo, shown for a second before the loading scene.
class SplashScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<SplashScene> create();
    bool init();

    void onEnter() override;

private:
    void finishSplash(float);
};
