/*
 * Wraps engine values in JsonBody objects that nest into one tree, which Print turns into text.
 * The constructors for numbers, strings and lists convert implicitly, which lets a nested brace
 * list stand for a whole request.
 */
#include "Classes/online/wire/JsonBody.h"

#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "engine/core/Value.h"

using namespace engine;

JsonBody::JsonBody(int number) : m_value(JsonNumber::create(number)) {}

JsonBody::JsonBody(std::string text) : m_value(make<TextValue>(std::move(text))) {}

JsonBody::JsonBody(const std::vector<JsonBody>& elements) {
    const auto array = make<ArrayValue>();
    // The element's value is held by reference, not built anew.
    for (const JsonBody& element : elements) array->items.push_back(element.m_value);
    m_value = array;
}

JsonBody JsonBody::Of(std::initializer_list<std::pair<const char*, JsonBody>> members) {
    const auto dictionary = make<Dictionary>();
    for (const auto& [key, value] : members) dictionary->set(key, value.m_value);
    JsonBody body;
    body.m_value = dictionary;
    return body;
}

std::string JsonBody::Print() const {
    return JsonConverter::sharedConverter()->compactFrom(m_value);
}
