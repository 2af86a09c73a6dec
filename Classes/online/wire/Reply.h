#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dictionary;
}

// Reads a JSON object that came from outside. A value of the wrong type counts as missing, and a missing object reads
// like an empty one. It borrows the dictionary.
class Reply {
public:
    Reply(const engine::Dictionary* dictionary) : m_dictionary(dictionary) {}

    explicit operator bool() const { return m_dictionary; }

    std::optional<std::string> Text(std::string_view key) const;
    std::string TextOrEmpty(std::string_view key) const { return Text(key).value_or(""); }
    // Cut toward zero, and held within the range of an int.
    std::optional<int> Number(std::string_view key) const;
    // A number of things. One below zero counts as missing.
    std::optional<int> Count(std::string_view key) const;
    bool IsTrue(std::string_view key) const;
    Reply Object(std::string_view key) const;
    // Those elements of an array that are objects.
    std::vector<Reply> Objects(std::string_view key) const;

private:
    template <class T>
    const T* Find(std::string_view key) const;

    const engine::Dictionary* m_dictionary;
};
