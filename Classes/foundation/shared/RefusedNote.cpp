/*
 * Reads typed values from the store and turns away those of the wrong kind. Each reader in `notes`
 * hands `held` a test for the kinds it accepts; `held` finds the entry and either returns it or
 * logs and erases it. The reader then unpacks the value or uses its fallback, so a refused note is
 * gone by the next read.
 */
#include "Classes/foundation/shared/RefusedNote.h"

#include <fmt/core.h>

#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

// A hand may have written a great deal.
constexpr std::size_t kLongestShown = 80;

// The value as the refusal shows it: a text in quotes, so that it reads apart from a number.
std::string shown(const StoredValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                return fmt::format("\"{}\"", held);
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

// What the key holds, if it is of the kind that `fits` takes; otherwise a value of any other kind is refused and
// dropped.
template <class Fits>
const StoredValue* held(std::string_view storedKey, Fits fits) {
    // The result points into the store itself, so it has to be used before the entry is changed or
    // erased.
    const auto entry = store().values().find(storedKey);
    if (entry == store().values().end()) return nullptr;
    if (fits(entry->second)) return &entry->second;
    // The log has to come before the erase, which ends the life of the entry being shown.
    LogRefusedNote(storedKey, shown(entry->second));
    store().erase(storedKey);
    return nullptr;
}

}  // namespace

void LogRefusedNote(std::string_view storedKey, std::string_view value) {
    // A value of 100 characters is logged as its first 80 and "...", while one of 80 or fewer
    // appears whole.
    const std::string_view cut = value.substr(0, kLongestShown);
    log::warning("The store's {} held {}{}, which the game never writes: dropped", storedKey, cut,
                 cut.size() < value.size() ? "..." : "");
}

namespace notes {

std::optional<int> FindInt(std::string_view storedKey) {
    const auto* value = held(storedKey, [](const StoredValue& value) {
        const auto* number = std::get_if<double>(&value);
        // A double passes when it is a whole number within int: 3.0 is read as 3, but 3.5 is
        // refused. This check also makes the cast below well defined.
        return std::holds_alternative<int>(value) || (number && isWholeInt(*number));
    });
    if (!value) return std::nullopt;
    if (const int* number = std::get_if<int>(value)) return *number;
    return static_cast<int>(std::get<double>(*value));
}

int ReadInt(std::string_view storedKey, int fallback) {
    return FindInt(storedKey).value_or(fallback);
}

double ReadDouble(std::string_view storedKey, double fallback) {
    const auto* value = held(storedKey, [](const StoredValue& value) {
        const auto* number = std::get_if<double>(&value);
        return std::holds_alternative<int>(value) || (number && std::isfinite(*number));
    });
    // By now the note is an int or a finite double, the two kinds let through above.
    return value ? store().readDouble(storedKey, fallback) : fallback;
}

bool ReadBool(std::string_view storedKey, bool fallback) {
    // Numbers do not stand in for a bool: a stored 1 is refused and erased.
    const auto* value = held(storedKey, [](const StoredValue& value) { return std::holds_alternative<bool>(value); });
    return value ? std::get<bool>(*value) : fallback;
}

std::string ReadText(std::string_view storedKey, std::string_view fallback) {
    const auto* value =
        held(storedKey, [](const StoredValue& value) { return std::holds_alternative<std::string>(value); });
    // Returns a copy, so the text outlives later changes to the store.
    return value ? std::get<std::string>(*value) : std::string(fallback);
}

}  // namespace notes
