#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

// A picture to press. It darkens while it is held. Its animations scale the renderer, so the button's own scale and
// touch area stay as they are.
class Button : public ImageView {
public:
    // What every button and check box does as it is clicked, before its handler runs. The game plays its sounds here.
    using ClickSound = std::function<void(bool isCloseButton)>;
    static void setClickSound(ClickSound sound);

    bool init() override;

    // Swells and shrinks while idle. It starts off.
    void setBreathes(bool breathes);
    // Grows while it is held. It starts on.
    void setGrowsWhenPressed(bool grows) { m_growsWhenPressed = grows; }
    // Is handed to the click sound.
    void setCloseButton(bool isClose) { m_isCloseButton = isClose; }

    void setEnabled(bool enabled) override;

protected:
    void setPressed(bool pressed) override;
    void clicked() override;

private:
    void showState();

    bool m_breathes = false;
    bool m_growsWhenPressed = true;
    bool m_isCloseButton = false;
    bool m_pressed = false;
};

// A button that a click ticks and unticks.
class CheckBox : public Button {
public:
    using ChangeHandler = std::function<void(CheckBox* sender, bool checked)>;

    void setPictures(std::string unchecked, std::string checked);
    bool isChecked() const { return m_checked; }
    // Does not call the handler.
    void setChecked(bool checked);
    void setChangeHandler(ChangeHandler handler) { m_changeHandler = std::move(handler); }

protected:
    void clicked() override;

private:
    std::string m_uncheckedPicture;
    std::string m_checkedPicture;
    ChangeHandler m_changeHandler;
    bool m_checked = false;
};

}  // namespace engine
