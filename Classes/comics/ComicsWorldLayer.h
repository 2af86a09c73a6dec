#pragma once

#include "Classes/comics/ComicScreen.h"
#include "engine/scene/Scene.h"

class LevelsMapLayer;
struct WorldComic;

// The short comic that leads out of world 1 or 2. Its scene is to be pushed over the map's: it takes no input, pops
// itself at its end, and can then have the map unlock the world. Nothing in the game opens it.
class ComicsWorldLayer : public ComicScreen {
public:
    // Both give null for a world that has no comic. The map must outlive the comic.
    static engine::Ref<engine::Scene> createScene(int world, LevelsMapLayer* map, bool unlockAtEnd);
    static engine::Ref<ComicsWorldLayer> create(int world, LevelsMapLayer* map, bool unlockAtEnd);

    ~ComicsWorldLayer() override;
    virtual bool init(int world, LevelsMapLayer* map, bool unlockAtEnd);

    // Registers the world's armature, which brings its sheets with it.
    void PreloadCache();
    void setScene() override;
    void comicsEnded();

private:
    void comicsCallbackHandler(engine::Armature* armature, engine::MovementEvent event,
                               const std::string& movement) override;

    const WorldComic* m_comic = nullptr;
    LevelsMapLayer* m_map = nullptr;
    bool m_unlockAtEnd = false;
};
