/*
 * Puts the player's sound and music switches between the game and the audio engine. The switches
 * are read at each call, so turning one off holds back later requests but does not itself stop
 * what is playing.
 */
#include "Classes/foundation/shared/Sound.h"

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/ui/Button.h"

using namespace engine;

EffectId PlaySound(std::string_view name, bool looping) {
    return SharedMembers::getInstance()->GetIfSound() ? audio().playEffect(name, looping) : 0;
}

void PlayMusic(std::string_view name, bool looping) {
    if (SharedMembers::getInstance()->GetIfMusic()) audio().playMusic(name, looping);
}

void InstallButtonSounds() {
    Button::setClickSound([](bool isCloseButton) {
        // Clicks go through PlaySound, so they follow the sound switch at the moment of the click.
        PlaySound(isCloseButton ? "sounds_ogg/button_x.ogg" : SharedFiles::getInstance()->GetMenuButtonSound());
    });
}
