#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

// Counted boxes for data whose shape is known only at run time. Any Object may be stored in the two containers.
namespace engine {

struct TextValue : Object {
    explicit TextValue(std::string value) : text(std::move(value)) {}
    std::string text;
};

struct BoolValue : Object {
    explicit BoolValue(bool flag) : value(flag) {}
    bool value;
};

struct ArrayValue : Object {
    std::vector<Ref<Object>> items;
};

// Keeps its entries in the order in which their keys were first set.
class Dictionary : public Object {
public:
    using Entry = std::pair<std::string, Ref<Object>>;

    void set(std::string_view key, Ref<Object> value);
    const std::vector<Entry>& entries() const { return m_entries; }

    // Null when the key is missing.
    Object* find(std::string_view key) const;
    // Null also when the value is of another type.
    template <class T>
    T* find(std::string_view key) const {
        return dynamic_cast<T*>(find(key));
    }

private:
    std::vector<Entry> m_entries;
};

}  // namespace engine
