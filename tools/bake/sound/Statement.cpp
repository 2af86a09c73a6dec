/*
 * Splits a source text into lines of words and hands the words out in order. A missing or wrong
 * word is reported, and reading goes on with an empty word or the least number allowed.
 */
#include "tools/bake/sound/Statement.h"

#include <algorithm>

#include "tools/bake/core/Text.h"

namespace bake {

std::vector<Statement> Statement::allOf(std::string_view text, Problems& problems) {
    std::vector<Statement> statements;
    for (int line = 1; !text.empty(); ++line) {
        Statement statement;
        statement.m_line = line;
        statement.m_problems = &problems;
        auto& words = statement.m_words = split(takeLine(text));
        // Of "a 3 #b c" only the first two words stay. A line left empty is dropped but still
        // counted.
        words.erase(std::ranges::find(words, '#', [](const std::string& word) { return word[0]; }), words.end());
        if (!words.empty()) statements.push_back(std::move(statement));
    }
    return statements;
}

std::string Statement::word() {
    if (!atEnd()) return m_words[m_next++];
    complain("the line ends too soon");
    return {};
}

double Statement::number(double least, double most) {
    const std::string text = word();
    const auto value = toNumber(text);
    if (value && *value >= least && *value <= most) return *value;
    // An empty text means that word() has complained already.
    if (!text.empty()) complain(fmt::format("\"{}\" is no number from {} to {}", text, least, most));
    return least;
}

void Statement::finish() {
    if (!atEnd()) complain(fmt::format("\"{}\" is a word too many", word()));
}

}  // namespace bake
