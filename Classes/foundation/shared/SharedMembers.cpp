/*
 * Keeps the player's switches in the device's store. Sound and music are read once, when the
 * instance is made, and then answered from memory, while the comics mark is read from the store at
 * each question. Each setter writes through storeSetting.
 */
#include "Classes/foundation/shared/SharedMembers.h"

#include "Classes/foundation/shared/RefusedNote.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr const char* kSoundKey = "isSound";
constexpr const char* kMusicKey = "isMusic";
constexpr const char* kWatchedComicsKey = "watched_comics";

void storeSetting(const char* key, bool value) {
    // The flush follows each write, so a setting does not wait for a later save.
    store().writeBool(key, value);
    store().flush();
}

}  // namespace

SharedMembers* SharedMembers::getInstance() {
    static auto* instance = new SharedMembers;
    return instance;
}

SharedMembers::SharedMembers()
    : m_ifSound(notes::ReadBool(kSoundKey, true)), m_ifMusic(notes::ReadBool(kMusicKey, true)) {}

void SharedMembers::SetIfSound(bool on) {
    // The copy in memory changes too, since the getter does not go back to the store.
    m_ifSound = on;
    storeSetting(kSoundKey, on);
}

void SharedMembers::SetIfMusic(bool on) {
    m_ifMusic = on;
    storeSetting(kMusicKey, on);
}

bool SharedMembers::GetIfWatchedComics() const {
    return notes::ReadBool(kWatchedComicsKey, false);
}

void SharedMembers::SetIfWatchedComics(bool watched) {
    storeSetting(kWatchedComicsKey, watched);
}
