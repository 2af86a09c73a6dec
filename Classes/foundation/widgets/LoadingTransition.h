#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Transition.h"

// The stage curtain between the map and a level. The incoming scene builds its content while the curtain is shut.
class LoadingTransition : public engine::Transition {
public:
    // The duration plays no part in the timing. With `showAd` a full-screen ad comes first, from level 3 on.
    static engine::Ref<LoadingTransition> create(float duration, engine::Scene* incoming, bool showAd);
    LoadingTransition(float duration, engine::Scene* incoming, bool showAd);

    // Runs once, after the incoming scene has become the running one. An empty callback is ignored.
    void SetCallback(std::function<void()> onFinished);

    void onEnter() override;
    void finish() override;

    // How far the change has come, for measuring it: whether the incoming scene has been asked to build, whether the
    // cloth has left its shut place, and whether any of the incoming scene shows below it.
    bool HasLoaded() const { return m_loaded; }
    bool IsRising() const;
    bool ShowsIncoming() const;

protected:
    void draw(engine::Canvas& canvas, const engine::Transform& toWindow, engine::Rgba tint) override;

private:
    struct Piece {
        engine::Node* sprite;
        float seconds;
    };

    void LowerCurtain();
    // Hangs a piece at `from` and lets it down.
    void Lower(Piece piece, int zOrder, engine::Point from, float toY);
    void loaded(float);
    void ClearStage();
    void finished(float);
    // The part of the window, from its foot up, that the cloth does not hide.
    engine::Rect OpenPart(const engine::Transform& toWindow) const;

    std::function<void()> m_onFinished;
    bool m_showAd;
    engine::Node* m_backdrop = nullptr;
    engine::Node* m_cloth = nullptr;
    std::vector<Piece> m_pieces;
    bool m_loaded = false;
    bool m_opening = false;
    // A game that draws nothing, such as one run by a script, does not wait to give back.
    unsigned m_framesAtEnter = 0;
};
