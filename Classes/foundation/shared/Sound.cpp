#include "Classes/foundation/shared/Sound.h"

#include "Classes/foundation/shared/SharedMembers.h"

using namespace engine;

EffectId PlaySound(std::string_view name, bool looping) {
    return SharedMembers::getInstance()->GetIfSound() ? audio().playEffect(name, looping) : 0;
}

void PlayMusic(std::string_view name, bool looping) {
    if (SharedMembers::getInstance()->GetIfMusic()) audio().playMusic(name, looping);
}
