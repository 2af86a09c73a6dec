/*
 * Wraps cJSON trees in shared pointers, so that a value read out of a larger one keeps the whole
 * tree alive. A failed parse or a missing member is a null node, on which the reading methods
 * answer nothing, so lookups can be chained without checks.
 */
#include "services/wire/Json.h"

#include <cJSON.h>

#include "services/wire/Text.h"

namespace services {

Json::Json(cJSON* tree) : m_node(tree, cJSON_Delete) {}
Json::Json(const std::string& text) : Json(cJSON_CreateString(toUtf8(text).c_str())) {}
Json::Json(int number) : Json(cJSON_CreateNumber(number)) {}
Json::Json(bool flag) : Json(cJSON_CreateBool(flag)) {}

Json Json::parse(const std::string& text) {
    // The last argument demands that nothing but white space follows the value; otherwise the
    // result is a null node.
    return Json(cJSON_ParseWithOpts(text.c_str(), nullptr, true));
}

Json Json::object(std::initializer_list<std::pair<const char*, Json>> members) {
    Json made(cJSON_CreateObject());
    for (const auto& [key, value] : members) made.set(key, value);
    return made;
}

Json Json::array() {
    return Json(cJSON_CreateArray());
}

void Json::set(const char* key, const Json& value) {
    // cJSON takes ownership of what is added, while `value` still owns its own tree; without the
    // copy both would free it.
    cJSON_AddItemToObject(m_node.get(), key, cJSON_Duplicate(value.m_node.get(), true));
}

void Json::append(const Json& value) {
    cJSON_AddItemToArray(m_node.get(), cJSON_Duplicate(value.m_node.get(), true));
}

std::string Json::print() const {
    const std::unique_ptr<char, decltype(&cJSON_free)> printed(cJSON_PrintUnformatted(m_node.get()), cJSON_free);
    return printed ? printed.get() : "null";
}

Json Json::operator[](const char* key) const {
    return {*this, cJSON_IsObject(m_node.get()) ? cJSON_GetObjectItemCaseSensitive(m_node.get(), key) : nullptr};
}

std::optional<std::string> Json::text() const {
    if (!cJSON_IsString(m_node.get())) return std::nullopt;
    return m_node->valuestring;
}

std::optional<int> Json::integer() const {
    // valueint is cut off or clamped to the range of int, so 2.5 and 3000000000 both differ from
    // valuedouble and are refused.
    if (!cJSON_IsNumber(m_node.get()) || m_node->valuedouble != m_node->valueint) return std::nullopt;
    return m_node->valueint;
}

std::optional<std::vector<Json>> Json::elements() const {
    if (!cJSON_IsArray(m_node.get())) return std::nullopt;
    std::vector<Json> list;
    for (cJSON* element = m_node->child; element; element = element->next) list.push_back({*this, element});
    return list;
}

}  // namespace services
