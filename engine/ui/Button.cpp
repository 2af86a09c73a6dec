/*
 * Shows a button's state by a tint and a scale animation on its renderer, and flips a check box
 * when it is clicked. Changes of the pressed and breathing flags meet in showState, which restarts
 * the animation from the current flags. A click runs the shared sound hook first, then the check
 * box changes its picture and tells its handler.
 */
#include "engine/ui/Button.h"

#include "engine/actions/Actions.h"

namespace engine {
namespace {

constexpr float kBreathScale = 1.07f;
constexpr float kBreathSeconds = 1;
constexpr float kPressedScale = 1.1f;
constexpr float kPressSeconds = 0.05f;
constexpr Rgb kPressedTint{215, 215, 215};
constexpr int kDisabledOpacity = 130;

Button::ClickSound& clickSound() {
    static Button::ClickSound sound;
    return sound;
}

}  // namespace

void Button::setClickSound(ClickSound sound) {
    clickSound() = std::move(sound);
}

bool Button::init() {
    setTouchEnabled(true);
    return ImageView::init();
}

void Button::setBreathes(bool breathes) {
    // Setting the same value again must not restart a breath halfway.
    if (std::exchange(m_breathes, breathes) != breathes) showState();
}

void Button::setEnabled(bool enabled) {
    ImageView::setEnabled(enabled);
    renderer()->setOpacity(enabled ? 255 : kDisabledOpacity);
}

void Button::setPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed) showState();
}

void Button::showState() {
    tintPicture(m_pressed ? kPressedTint : kWhite);
    // An endless breath would otherwise go on and fight the new scaling.
    renderer()->stopAllActions();
    Action change = scaleTo(kPressSeconds, m_pressed && m_growsWhenPressed ? kPressedScale : 1);
    if (m_breathes && !m_pressed) {
        // Returns to rest first, then repeats a breath of two seconds: one up to 1.07, one back to
        // 1.
        change = sequence(change, forever(sequence(scaleTo(kBreathSeconds, kBreathScale), scaleTo(kBreathSeconds, 1))));
    }
    renderer()->run(std::move(change));
}

void Button::clicked() {
    if (clickSound()) clickSound()(m_isCloseButton);
}

void CheckBox::setPictures(std::string unchecked, std::string checked) {
    m_uncheckedPicture = std::move(unchecked);
    m_checkedPicture = std::move(checked);
    setChecked(m_checked);
}

void CheckBox::setChecked(bool checked) {
    m_checked = checked;
    if (!m_checkedPicture.empty()) setPicture(checked ? m_checkedPicture : m_uncheckedPicture);
}

void CheckBox::clicked() {
    Button::clicked();
    setChecked(!m_checked);
    // Runs on a copy, so the handler may replace itself while it is running.
    if (const ChangeHandler handler = m_changeHandler) handler(this, m_checked);
}

}  // namespace engine
