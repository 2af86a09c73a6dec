/*
 * Keeps the stock of each boost as a small JSON record in the store, under a key made from the
 * boost's number. A separate note holds the boost that is armed, so that ReturnArmed can put it
 * back into the stock later. Changes to the count pass through SetCount, which tells the listener.
 */
#include "Classes/foundation/economy/Boost.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "engine/core/Numbers.h"
#include "engine/core/Value.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr const char* kCountField = "count";
// Like the stock, it belongs to the device.
constexpr const char* kArmedKey = "armed_boost";

}  // namespace

Boost::Boost(BoostTypes type, ICountChanged* listener, std::string key)
    : m_type(type), m_key(std::move(key)), m_listener(listener) {}

std::string Boost::KeyOf(BoostTypes type) {
    // Sniper, for example, gives "3_boost".
    return fmt::format("{}_boost", static_cast<int>(type));
}

void Boost::AddToStock(BoostTypes type, int amount, ICountChanged* listener) {
    Boost stock(type, listener);
    // With nothing stored, Load leaves the count as it was constructed, and the amount is added to
    // that.
    stock.Load();
    stock.SetCount(saturatedSum(stock.GetCount(), amount));
    stock.Save();
}

void Boost::NoteArmed(BoostTypes type) {
    store().writeInt(kArmedKey, static_cast<int>(type));
    store().flush();
}

void Boost::ReturnArmed() {
    const BoostTypes armed{notes::ReadInt(kArmedKey, static_cast<int>(BoostTypes::None))};
    if (armed == BoostTypes::None) return;
    // The batch spans both the stock and the note. Were the stock raised but the note left, the
    // next call would return the same boost again.
    const Store::Batch change(store());
    // Only a boost of a level's row is taken from the stock and armed.
    if (std::ranges::find(kRowBoosts, armed) != std::end(kRowBoosts)) {
        AddToStock(armed, 1);
    } else {
        LogRefusedNote(kArmedKey, std::to_string(static_cast<int>(armed)));
    }
    // Clears a refused value too, so it is not logged again at the next call.
    NoteArmed(BoostTypes::None);
}

void Boost::SetCount(int count) {
    m_count = count;
    if (m_listener) m_listener->OnCountChanged(this, count);
}

void Boost::Save() const {
    const auto record = make<Dictionary>();
    record->set(kCountField, JsonNumber::create(m_count));
    // If the record cannot be turned into text, the stored one stays as it is.
    if (const auto text = JsonConverter::sharedConverter()->strFrom(record)) store().writeText(m_key, *text);
    store().flush();
}

bool Boost::Load() {
    const std::string text = notes::ReadText(m_key);
    if (text.empty()) return false;

    const auto record = JsonConverter::sharedConverter()->dictionaryFrom(text);
    const auto* count = record ? record->find<JsonNumber>(kCountField) : nullptr;
    // A record that is unreadable or lacks the field keeps the present count, yet Load still
    // answers true. The qualified name calls this class's own SetCount even on an object of a
    // derived class.
    Boost::SetCount(count ? count->getIntValue() : m_count);
    return true;
}
