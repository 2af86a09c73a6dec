#pragma once

#include <functional>
#include <vector>

#include "Classes/board/Physics.h"
#include "engine/scene/BodySprite.h"

struct b2BodyDef;

// A sprite that carries other nodes along when it moves, and that may own a physics body. It follows that body only
// while physics is switched on, so a sprite at rest costs nothing in a tick.
class TrackableSprite : public engine::BodySprite {
public:
    ~TrackableSprite() override;

    static engine::Ref<TrackableSprite> create();
    static engine::Ref<TrackableSprite> create(std::string_view file);
    static engine::Ref<TrackableSprite> create(std::string_view file, engine::Rect part);
    static engine::Ref<TrackableSprite> createWithTexture(engine::Texture* texture);
    static engine::Ref<TrackableSprite> createWithTexture(engine::Texture* texture, engine::Rect part);
    static engine::Ref<TrackableSprite> createWithSpriteFrame(engine::SpriteFrame* frame);
    // A frame that is not cached is reported and shows as the placeholder.
    static engine::Ref<TrackableSprite> createWithSpriteFrameName(std::string_view name);

    // The body lasts until DestroyBody or the sprite's end, and takes its joints with it.
    b2Body& CreateBody(SharedWorld world, const b2BodyDef& definition);
    void DestroyBody();
    // Null when the sprite has none.
    b2Body* GetBody() const { return m_ownBody; }

    bool GetUsePhysics() const { return m_usePhysics; }
    // The sprite stays where it is: switching physics on brings the body to it.
    void SetUsePhysics(bool usePhysics);

    // A tracker node is put wherever this sprite goes, starting now.
    void AddTrackerNode(engine::Node* node);
    void DeleteTrackerNode(engine::Node* node);

    void setOnSetPos(std::function<void(engine::Point)> hook) { m_onSetPos = std::move(hook); }
    void setOnSetScale(std::function<void(float)> hook) { m_onSetScale = std::move(hook); }

    void setPosition(engine::Point position) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;

protected:
    void onBodyPosition(engine::Point position) override { CarryAlong(position); }

private:
    void CarryAlong(engine::Point position);

    SharedWorld m_world;
    b2Body* m_ownBody = nullptr;
    bool m_usePhysics = false;
    std::vector<engine::Ref<engine::Node>> m_trackerNodes;
    std::function<void(engine::Point)> m_onSetPos;
    std::function<void(float)> m_onSetScale;
};
