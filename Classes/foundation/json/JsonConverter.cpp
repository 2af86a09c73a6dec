/*
 * Converts by recursion in both directions: `getJsonObj` and `getObjJson` pick the counterpart of
 * one value, and for a container they call a helper that comes back to them for each child. The
 * converter keeps no state between calls. A value without a counterpart is logged and left out of
 * its container, and the rest of the tree is still converted.
 */
#include "Classes/foundation/json/JsonConverter.h"

#include <cJSON.h>

#include "Classes/foundation/json/JsonValues.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

using namespace engine;

namespace {

using JsonTree = Handle<cJSON, cJSON_Delete>;

// Returns `nullptr_t` because it converts both to an empty `Ref` and to a null `cJSON*`, so both
// directions can use it.
std::nullptr_t unrecognized() {
    log::warning("JsonConverter encountered an unrecognized type");
    return nullptr;
}

// cJSON allocates the text, so it is copied into the string before the handle frees it. A null
// tree prints as null, which becomes an empty string.
std::string printed(const JsonTree& tree, char* (*printer)(const cJSON*)) {
    const Handle<char, cJSON_free> text(printer(tree.get()));
    return text ? text.get() : "";
}

}  // namespace

JsonConverter* JsonConverter::sharedConverter() {
    static auto* instance = new JsonConverter;
    return instance;
}

std::optional<std::string> JsonConverter::strFrom(const Dictionary* dictionary) {
    if (!dictionary) return std::nullopt;
    return printed(JsonTree(getObjJson(dictionary)), cJSON_Print);
}

std::string JsonConverter::compactFrom(const Object* value) {
    return printed(JsonTree(getObjJson(value)), cJSON_PrintUnformatted);
}

Ref<Dictionary> JsonConverter::dictionaryFrom(const std::string& text) {
    const JsonTree tree(cJSON_Parse(text.c_str()));
    // One test covers two cases: malformed text parses to null, which is not an object, and valid
    // text such as [1] has the wrong type at its root.
    if (!cJSON_IsObject(tree.get())) return nullptr;
    const auto dictionary = make<Dictionary>();
    convertJsonToDictionary(tree.get(), dictionary);
    return dictionary;
}

void JsonConverter::convertJsonToDictionary(const cJSON* json, Dictionary* dictionary) {
    for (const cJSON* member = json->child; member; member = member->next) {
        // Only an unrecognized type gives null here. A JSON null arrives as a `JsonNull` box, so
        // the member "a" of {"a": null} is kept.
        if (auto value = getJsonObj(member)) dictionary->set(member->string, std::move(value));
    }
}

void JsonConverter::convertJsonToArray(const cJSON* json, ArrayValue* array) {
    for (const cJSON* element = json->child; element; element = element->next) {
        if (auto value = getJsonObj(element)) array->items.push_back(std::move(value));
    }
}

void JsonConverter::convertDictionaryToJson(const Dictionary* dictionary, cJSON* json) {
    for (const auto& [key, value] : dictionary->entries()) {
        // cJSON copies the key and takes ownership of the member, which is then freed with the
        // root.
        if (cJSON* member = getObjJson(value)) cJSON_AddItemToObject(json, key.c_str(), member);
    }
}

void JsonConverter::convertArrayToJson(const ArrayValue* array, cJSON* json) {
    for (const Ref<Object>& value : array->items) {
        if (!value) return;
        if (cJSON* element = getObjJson(value)) cJSON_AddItemToArray(json, element);
    }
}

Ref<Object> JsonConverter::getJsonObj(const cJSON* json) {
    if (cJSON_IsBool(json)) return make<BoolValue>(cJSON_IsTrue(json));
    if (cJSON_IsNull(json)) return JsonNull::create();
    if (cJSON_IsNumber(json)) return JsonNumber::create(json->valuedouble);
    if (cJSON_IsString(json)) return make<TextValue>(json->valuestring);
    if (cJSON_IsArray(json)) {
        const auto array = make<ArrayValue>();
        convertJsonToArray(json, array);
        return array;
    }
    if (cJSON_IsObject(json)) {
        const auto dictionary = make<Dictionary>();
        convertJsonToDictionary(json, dictionary);
        return dictionary;
    }
    return unrecognized();
}

// The caller owns the returned tree until it is added to a parent. A null value fails every cast
// and ends as unrecognized, so `compactFrom` gives an empty string for it, whereas `strFrom` tests
// for null first.
cJSON* JsonConverter::getObjJson(const Object* value) {
    if (const auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
        cJSON* json = cJSON_CreateObject();
        convertDictionaryToJson(dictionary, json);
        return json;
    }
    if (const auto* array = dynamic_cast<const ArrayValue*>(value)) {
        cJSON* json = cJSON_CreateArray();
        convertArrayToJson(array, json);
        return json;
    }
    if (const auto* text = dynamic_cast<const TextValue*>(value)) return cJSON_CreateString(text->text.c_str());
    // Passes the double, not the int, so fractions and large values are kept. cJSON prints NaN and
    // infinity as null.
    if (const auto* number = dynamic_cast<const JsonNumber*>(value))
        return cJSON_CreateNumber(number->getDoubleValue());
    if (const auto* flag = dynamic_cast<const BoolValue*>(value)) return cJSON_CreateBool(flag->value);
    if (dynamic_cast<const JsonNull*>(value)) return cJSON_CreateNull();
    return unrecognized();
}
