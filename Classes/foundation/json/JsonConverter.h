#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"

struct cJSON;

namespace engine {
class Dictionary;
struct ArrayValue;
}  // namespace engine

// Turns JSON text into the engine's values and back. Numbers are `JsonNumber` boxes and null is a `JsonNull`.
class JsonConverter : public engine::Object {
public:
    static JsonConverter* sharedConverter();

    // Indented JSON text, or nothing for a null dictionary.
    std::optional<std::string> strFrom(const engine::Dictionary* dictionary);
    // JSON text without white space, with the members of each dictionary in the order in which they were set.
    std::string compactFrom(const engine::Object* value);
    // Null unless the text is a JSON object.
    engine::Ref<engine::Dictionary> dictionaryFrom(const std::string& text);

private:
    void convertJsonToDictionary(const cJSON* json, engine::Dictionary* dictionary);
    void convertJsonToArray(const cJSON* json, engine::ArrayValue* array);
    void convertDictionaryToJson(const engine::Dictionary* dictionary, cJSON* json);
    void convertArrayToJson(const engine::ArrayValue* array, cJSON* json);
    // Both answer null for a type that the other side lacks.
    engine::Ref<engine::Object> getJsonObj(const cJSON* json);
    cJSON* getObjJson(const engine::Object* value);
};
