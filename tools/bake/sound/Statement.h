#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/core/Problems.h"

namespace bake {

// One line of a sound source, read word by word. What is wrong with it is added to the file's problems.
class Statement {
public:
    // The lines that say something. A "#" at the start of a word begins a comment.
    static std::vector<Statement> allOf(std::string_view text, Problems& problems);

    int line() const { return m_line; }
    bool atEnd() const { return m_next == m_words.size(); }

    std::string word();
    // A number within the bounds, or else `least`.
    double number(double least, double most);
    double numberOrZero(double most) { return atEnd() ? 0 : number(0, most); }
    // Reports what is left over.
    void finish();
    void complain(const std::string& problem) const { m_problems->add(m_line, "{}", problem); }

private:
    std::vector<std::string> m_words;
    size_t m_next = 0;
    int m_line = 0;
    Problems* m_problems = nullptr;
};

}  // namespace bake
