/*
 * Looks up members of a parsed JSON object by key and type. The lookups go through Find, and where
 * it gives null the caller gets an empty optional, false, an empty Reply or an empty list.
 */
#include "Classes/online/wire/Reply.h"

#include "Classes/foundation/json/JsonValues.h"
#include "engine/core/Value.h"

using namespace engine;

template <class T>
const T* Reply::Find(std::string_view key) const {
    // A Reply without a dictionary finds nothing, so lookups can be chained through a missing
    // object.
    return m_dictionary ? m_dictionary->find<T>(key) : nullptr;
}

std::optional<std::string> Reply::Text(std::string_view key) const {
    const auto* value = Find<TextValue>(key);
    return value ? std::optional(value->text) : std::nullopt;
}

std::optional<int> Reply::Number(std::string_view key) const {
    const auto* value = Find<JsonNumber>(key);
    return value ? std::optional(value->getIntValue()) : std::nullopt;
}

std::optional<int> Reply::Count(std::string_view key) const {
    const auto number = Number(key);
    // An empty optional compares as less than 0, so a missing number and -1 both give nullopt,
    // while 0 is kept.
    return number >= 0 ? number : std::nullopt;
}

bool Reply::IsTrue(std::string_view key) const {
    const auto* flag = Find<BoolValue>(key);
    return flag && flag->value;
}

Reply Reply::Object(std::string_view key) const {
    return Find<Dictionary>(key);
}

std::vector<Reply> Reply::Objects(std::string_view key) const {
    std::vector<Reply> objects;
    if (const auto* array = Find<ArrayValue>(key)) {
        for (const auto& element : array->items) {
            // Elements that are not objects are skipped, so positions in the result may differ
            // from those in the array.
            if (const auto* object = dynamic_cast<const Dictionary*>(element.get())) objects.push_back(object);
        }
    }
    return objects;
}
