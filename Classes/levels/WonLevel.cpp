#include "Classes/levels/WonLevel.h"

#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/levels/LevelCase.h"
#include "engine/core/Numbers.h"
#include "engine/core/Value.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

// Per player: a text of JSON, or empty.
constexpr const char* kUnshownKey = "unshown_result";

struct Field {
    const char* name;
    int WonLevel::*number;
};

constexpr Field kNumbers[] = {
    {"level", &WonLevel::level},        {"score", &WonLevel::score},
    {"stars", &WonLevel::stars},        {"goal_amount", &WonLevel::goalAmount},
    {"ices_left", &WonLevel::icesLeft}, {"dolls_left", &WonLevel::dollsLeft},
};

struct Flag {
    const char* name;
    bool WonLevel::*flag;
};

constexpr Flag kFlags[] = {{"first_win", &WonLevel::firstWin}, {"goal_met", &WonLevel::goalMet}};

constexpr int kMostStars = 3;
// Far beyond what any level gives, with its few hundred bubbles and shots of a few hundred points each, and far enough
// below the greatest int that nothing that counts up to a score can overflow.
constexpr int kGreatestScore = 100'000'000;

// Whether the game could have written it: a level of the catalogue that the store holds as won, since the win is
// stored in the same change as its result, and numbers that a win of it could give.
bool CouldBeWritten(const WonLevel& result) {
    const auto within = [](int value, int most) { return value >= 0 && value <= most; };
    return result.level >= 1 && result.level <= LevelCase::kLevelCount && within(result.score, kGreatestScore) &&
           within(result.stars, kMostStars) && result.goalAmount >= 0 && result.icesLeft >= 0 &&
           result.dollsLeft >= 0 &&
           FBUserDefault::getInstance()->getLevelStars(result.level - 1) != FBUserDefault::kNotStored;
}

}  // namespace

bool WonLevel::IsFirstWin(int level) {
    return FBUserDefault::getInstance()->getLevelScore(level - 1) < 1;
}

void WonLevel::Keep() const {
    FBUserDefault* player = FBUserDefault::getInstance();
    const int index = level - 1;
    const Store::Batch change(store());
    if (player->getLevelScore(index) < score) {
        player->setLevelScore(index, score);
        if (stars > player->getLevelStars(index)) player->setLevelStars(index, stars);
    }

    const auto record = make<Dictionary>();
    for (const auto& [name, number] : kNumbers) record->set(name, JsonNumber::create(this->*number));
    for (const auto& [name, flag] : kFlags) record->set(name, JsonNumber::create(this->*flag ? 1 : 0));
    player->setStringForKey(kUnshownKey, JsonConverter::sharedConverter()->compactFrom(record));
    player->flush();
}

std::optional<WonLevel> WonLevel::Unshown() {
    FBUserDefault* player = FBUserDefault::getInstance();
    const std::string text = player->getStringForKey(kUnshownKey);
    if (text.empty()) return std::nullopt;
    const auto record = JsonConverter::sharedConverter()->dictionaryFrom(text);

    WonLevel result;
    // The game writes every field as a whole number.
    bool whole = static_cast<bool>(record);
    const auto read = [&](const char* name) -> std::optional<int> {
        if (!record || !record->find(name)) return std::nullopt;
        const auto* value = record->find<JsonNumber>(name);
        if (value && isWholeInt(value->getDoubleValue())) return value->getIntValue();
        whole = false;
        return std::nullopt;
    };
    for (const auto& [name, number] : kNumbers) {
        if (const auto value = read(name)) result.*number = *value;
    }
    for (const auto& [name, flag] : kFlags) {
        if (const auto value = read(name)) result.*flag = *value != 0;
    }
    // A record that names no level of the catalogue, or one that the player has not reached, or numbers that no win
    // gives, would open the map where no level is or where the player has never been, or count up for ever.
    if (whole && CouldBeWritten(result)) return result;
    LogRefusedNote(player->getUserKey(kUnshownKey), text);
    Shown();
    return std::nullopt;
}

void WonLevel::Shown() {
    FBUserDefault* player = FBUserDefault::getInstance();
    if (player->getStringForKey(kUnshownKey).empty()) return;
    player->setStringForKey(kUnshownKey, "");
    player->flush();
}
