#pragma once

#include <optional>
#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/ui/MenuItem.h"

// The button of the game's own menus. It breathes while `animated`, springs under the finger and clicks when it fires.
class DefaultBubbleMenuItem : public engine::MenuItem {
public:
    using Frame = engine::SpriteFrame;
    using Item = engine::Ref<DefaultBubbleMenuItem>;

    static constexpr int kPulseTag = 1000;
    static constexpr int kNumberTag = 90100;
    static constexpr int kTintedNumberTag = 90101;

    static Item menuWithSprites(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY,
                                const Callback& callback, bool animated);
    static Item menuWithFileImageFrames(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                        const Callback& callback, bool animated);
    // `top` is centred on both bases; the fourth frame is not used.
    static Item menuWithFileDoubleImageFrames(Frame* base, Frame* top, Frame* selectedBase, Frame*, float scaleX,
                                              float scaleY, const Callback& callback, bool animated);
    // With a number on it, drawn from two character maps, of which the second is tinted.
    static Item menuWithFileImageFramesWithText(Frame* normal, Frame* selected, float scaleX, float scaleY,
                                                const Callback& callback, std::string_view charMap,
                                                std::string_view tintedCharMap, std::string_view text, engine::Rgb tint,
                                                int charWidth, int charHeight, bool animated);

    // These start the item afresh, enabled and with its callback, place and tag as they were.
    void changeImageFrames(Frame* normal, Frame* selected, float scaleX, float scaleY, bool animated);
    void changeFileDoubleImageFrames(Frame* base, Frame* top, Frame* selectedBase, Frame*, float scaleX, float scaleY,
                                     bool animated);
    void changeImageFramesAndText(Frame* normal, Frame* selected, float scaleX, float scaleY, std::string_view charMap,
                                  std::string_view tintedCharMap, std::string_view text, engine::Rgb tint,
                                  int charWidth, int charHeight, bool animated);

    void setAnimationEnabled(bool enabled);
    // Makes the pulse follow a new resting scale or size of pulse.
    void ResetAnimation() { setAnimationEnabled(m_animated); }
    // Nothing but new frames brings the pulse back.
    void StopAnimation();

    void activate() override;
    void selected() override;
    void unselected() override {}
    void setEnabled(bool enabled) override;

    // The scale at which the item rests.
    float Getm_fOrigscale_x() const { return m_restingScaleX; }
    void Setm_fOrigscale_x(float scale) { m_restingScaleX = scale; }
    float Getm_fOrigscale_y() const { return m_restingScaleY; }
    void Setm_fOrigscale_y(float scale) { m_restingScaleY = scale; }
    // The reaction to the last press.
    const std::optional<engine::Action>& Getm_oAction() const { return m_pressAction; }
    void Setm_oAction(std::optional<engine::Action> action) { m_pressAction = std::move(action); }
    // The callback that the item gets when its frames change.
    Callback Getm_selector() const { return m_selector; }
    void Setm_selector(Callback callback) { m_selector = std::move(callback); }

    bool GetIsAnimated() const { return m_animated; }
    void SetIsAnimated(bool animated) { m_animated = animated; }
    bool GetIsBigAnimationNeeded() const { return m_bigPulse; }
    void SetIsBigAnimationNeeded(bool big) { m_bigPulse = big; }
    bool GetIsAnimationStoped() const { return m_pulseStopped; }
    void SetIsAnimationStoped(bool stopped) { m_pulseStopped = stopped; }
    // Follows `setEnabled`, and decides only about the click.
    bool GetIsEnabled() const { return m_clicks; }
    void SetIsEnabled(bool enabled) { m_clicks = enabled; }

private:
    static Item withCallback(const Callback& callback);
    void changePictures(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY, bool animated);

    float m_restingScaleX = 1;
    float m_restingScaleY = 1;
    std::optional<engine::Action> m_pressAction;
    Callback m_selector;
    bool m_animated = false;
    bool m_bigPulse = false;
    bool m_pulseStopped = false;
    bool m_clicks = true;
};
