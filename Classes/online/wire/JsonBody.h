#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

// A JSON value that is put together for a request: `JsonBody::Of({{"level", 9}, {"friends", ids}}).Print()`.
class JsonBody {
public:
    JsonBody(int number);
    JsonBody(std::string text);
    JsonBody(const std::vector<JsonBody>& elements);
    // An object whose members keep this order.
    static JsonBody Of(std::initializer_list<std::pair<const char*, JsonBody>> members);

    // Without white space.
    std::string Print() const;

private:
    JsonBody() = default;

    engine::Ref<engine::Object> m_value;
};
