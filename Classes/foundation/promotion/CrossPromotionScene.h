#pragma once

#include "Classes/foundation/promotion/CrossPromotion.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// Decides the page's title.
enum class ECPSceneMode { TryNewGame = 0, GamePaused = 1, MoreGames = 2 };

// The full-screen page of a promotion: a title, the picture, which opens the link, and a close button.
class CrossPromotionScene : public engine::Layer {
public:
    // Shows the page at once. Without `returnTo` it is pushed over the running scene; with one it replaces the running
    // scene, and closing it leads there. A promotion without a picture has no page: the factories then answer null.
    static void Open(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton,
                     const SPromotionalAd& ad, std::string_view font, engine::Rgb titleColor, engine::Scene* returnTo);
    static engine::Ref<engine::Scene> createScene(ECPSceneMode mode, engine::Sprite* background,
                                                  engine::Sprite* closeButton, const SPromotionalAd& ad,
                                                  std::string_view font, engine::Rgb titleColor,
                                                  engine::Scene* returnTo);
    static engine::Ref<CrossPromotionScene> create(ECPSceneMode mode, engine::Sprite* background,
                                                   engine::Sprite* closeButton, const SPromotionalAd& ad,
                                                   std::string_view font, engine::Rgb titleColor,
                                                   engine::Scene* returnTo);
    virtual bool init(ECPSceneMode mode, engine::Sprite* background, engine::Sprite* closeButton,
                      const SPromotionalAd& ad, std::string_view font, engine::Rgb titleColor, engine::Scene* returnTo);

    void closeButtonClicked();
    void onKeyReleased(engine::Key key) override;

private:
    engine::Ref<engine::Scene> m_returnTo;
    SPromotionalAd m_ad;
};
