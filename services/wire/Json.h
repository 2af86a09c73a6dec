#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct cJSON;

namespace services {

// A JSON value. Reading never fails: what is missing or of another type reads as nothing.
class Json {
public:
    // Printed as well-formed UTF-8 whatever it holds, so that a reply is JSON even for text stored before names were
    // checked: each ill-formed part becomes U+FFFD.
    Json(const std::string& text);
    Json(const char* text) : Json(std::string(text)) {}
    Json(int number);
    Json(bool flag);

    static Json parse(const std::string& text);
    static Json object(std::initializer_list<std::pair<const char*, Json>> members);
    static Json array();

    void set(const char* key, const Json& value);
    void append(const Json& value);
    // Without white space.
    std::string print() const;

    Json operator[](const char* key) const;
    std::optional<std::string> text() const;
    // Only a whole number that fits.
    std::optional<int> integer() const;
    std::optional<std::vector<Json>> elements() const;

private:
    explicit Json(cJSON* tree);
    // A part of another value, whose tree it keeps alive.
    Json(const Json& whole, cJSON* part) : m_node(whole.m_node, part) {}

    std::shared_ptr<cJSON> m_node;
};

}  // namespace services
