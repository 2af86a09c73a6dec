#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/Layer.h"

// What both comics are: one armature that fills the window, plays a list of movements to music, and fades to black.
// Like every screen, a comic is made in two phases: `create` builds nothing, and `setScene` everything.
class ComicScreen : public engine::ColorLayer {
public:
    // Null until the screen is built.
    engine::Armature* GetArmature() const { return m_armature; }

protected:
    ComicScreen();

    virtual void comicsCallbackHandler(engine::Armature* armature, engine::MovementEvent event,
                                       const std::string& movement) = 0;

    // Adds the armature, scaled so that its page covers the window, and the fade layer above it.
    void BuildPage(std::string_view armatureKey, engine::Size page);
    void Play();
    // Stops the music at once, and calls `leave` when the screen has turned black.
    void FadeOut(std::function<void()> leave);

    std::vector<std::string> m_movements;

private:
    engine::Armature* m_armature = nullptr;
    engine::ColorLayer* m_fadeLayer = nullptr;
};
