#include "Classes/levels/WonLevel.h"

#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "Classes/foundation/shared/FBUserDefault.h"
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
    const std::string text = FBUserDefault::getInstance()->getStringForKey(kUnshownKey);
    const auto record = text.empty() ? nullptr : JsonConverter::sharedConverter()->dictionaryFrom(text);
    if (!record) return std::nullopt;

    WonLevel result;
    for (const auto& [name, number] : kNumbers) {
        if (const auto* value = record->find<JsonNumber>(name)) result.*number = value->getIntValue();
    }
    for (const auto& [name, flag] : kFlags) {
        if (const auto* value = record->find<JsonNumber>(name)) result.*flag = value->getIntValue() != 0;
    }
    // A record that names no level is of no use to anyone.
    if (result.level < 1) return std::nullopt;
    return result;
}

void WonLevel::Shown() {
    FBUserDefault* player = FBUserDefault::getInstance();
    if (player->getStringForKey(kUnshownKey).empty()) return;
    player->setStringForKey(kUnshownKey, "");
    player->flush();
}
