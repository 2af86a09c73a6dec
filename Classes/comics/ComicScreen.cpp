/*
 * Builds, plays and fades out the single armature that makes up a comic. A subclass fills
 * m_movements and calls BuildPage before Play or FadeOut, as both use the nodes it adds. Movement
 * events return through the subclass's comicsCallbackHandler.
 */
#include "Classes/comics/ComicScreen.h"

#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Rgb kNightBlue{0, 0, 17};
constexpr int kArmatureZ = 1;
constexpr int kFadeZ = 10;
constexpr float kFadeSeconds = 0.8f;

}  // namespace

ComicScreen::ComicScreen() {
    setColor(kNightBlue);
    setOpacity(0);
}

void ComicScreen::BuildPage(std::string_view armatureKey, Size page) {
    m_fadeLayer = ColorLayer::create({0, 0, 0, 0});
    addChild(m_fadeLayer, kFadeZ);

    m_armature = Armature::create(armatureKey);
    m_armature->setMovementListener(std::bind_front(&ComicScreen::comicsCallbackHandler, this));
    // The larger ratio covers the window and lets the other side overhang: a 614 x 970 page in a
    // 768 x 1024 window is scaled by 1.25, not 1.06.
    m_armature->setScale(std::max(windowSize().width / page.width, windowSize().height / page.height));
    addChild(m_armature, kArmatureZ);
}

void ComicScreen::Play() {
    m_armature->animation().playList(m_movements);
    if (SharedMembers::getInstance()->GetIfMusic()) {
        audio().playMusic(SharedFiles::getInstance()->GetComicsBackgroundMusic());
    }
}

void ComicScreen::FadeOut(std::function<void()> leave) {
    m_fadeLayer->run(sequence(fadeIn(kFadeSeconds), call(std::move(leave))));
    if (SharedMembers::getInstance()->GetIfMusic()) audio().stopMusic();
}
