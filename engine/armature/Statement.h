#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One statement of an armature file: `word "name" option option=value option=value,value`.
// Each option is taken once; whatever is wrong or left over becomes the statement's problem.
class Statement {
public:
    // Cuts a line into its statements, at ";" and ":" and up to a "#".
    static std::vector<Statement> split(std::string_view line);
    // Cuts a value at its commas.
    static std::vector<std::string_view> items(std::string_view value);

    std::string_view word() const { return m_words.front(); }

    // The next word that is not an option with a value.
    std::optional<std::string_view> takeArgument();
    std::string takeName();
    bool takeFlag(std::string_view flag);
    std::optional<std::string_view> take(std::string_view option);

    // Reads between `least` and `most` numbers with commas between them. One that ends in "deg" becomes radians.
    // After a problem the answer still holds `least` numbers.
    std::vector<double> numbers(std::string_view text, std::size_t least, std::size_t most);
    double number(std::string_view text) { return numbers(text, 1, 1).front(); }
    int integer(std::string_view text, int least, int most);

    // Only the first problem is kept.
    void complain(std::string problem);
    // Empty when all was well and everything has been taken.
    std::string problem() const;

private:
    template <class Test>
    std::optional<std::string_view> takeWord(Test test);

    std::vector<std::string_view> m_words;
    std::string m_problem;
};

}  // namespace engine
