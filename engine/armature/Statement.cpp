/*
 * Cuts a line of text into statements and lets the caller take their words out one by one. `split`
 * stores views into the line, so the text must outlive the statements. The take methods remove the
 * word they match, the number readers convert values, and failures end up in `complain`. Ask for
 * `problem` last, since words not yet taken count as unexpected.
 */
#include "engine/armature/Statement.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr std::string_view kWordEnds = " \t\r;:#";
constexpr double kLargestNumber = 1e9;

std::size_t wordLength(std::string_view text) {
    bool quoted = false;
    std::size_t length = 0;
    // Between quotes, blanks and separators do not end the word, so `name="a b;c"` is one word. An
    // unclosed quote runs to the end of the text.
    for (; length < text.size() && (quoted || kWordEnds.find(text[length]) == std::string_view::npos); ++length) {
        if (text[length] == '"') quoted = !quoted;
    }
    return length;
}

bool isQuoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string_view unquoted(std::string_view text) {
    return isQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negation so that NaN, which `from_chars` can read, is turned down too: it fails
    // every such comparison.
    if (error != std::errc() || !(std::abs(value) <= kLargestNumber)) return std::nullopt;
    const std::string_view unit = text.substr(static_cast<std::size_t>(rest - text.data()));
    if (unit == "deg") return value * std::numbers::pi / 180;
    return unit.empty() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::vector<Statement> Statement::split(std::string_view line) {
    std::vector<Statement> statements(1);
    while (!line.empty() && line.front() != '#') {
        const std::size_t length = wordLength(line);
        if (length > 0) statements.back().m_words.push_back(line.substr(0, length));
        if (line.front() == ';' || line.front() == ':') statements.emplace_back();
        // At a separator the length is 0, and one character must still go, or the loop would not
        // end.
        line.remove_prefix(std::max<std::size_t>(length, 1));
    }
    // Lets `word` count on a first word, which a blank line or a closing ";" would not leave.
    std::erase_if(statements, [](const Statement& statement) { return statement.m_words.empty(); });
    return statements;
}

std::vector<std::string_view> Statement::items(std::string_view value) {
    std::vector<std::string_view> pieces;
    // The `<=` keeps an empty last piece: "1," gives "1" and "", and an empty text gives one empty
    // piece. Without a further comma, `substr` takes all that is left.
    for (std::size_t start = 0; start <= value.size(); start += pieces.back().size() + 1) {
        pieces.push_back(value.substr(start, value.find(',', start) - start));
    }
    return pieces;
}

template <class Test>
std::optional<std::string_view> Statement::takeWord(Test test) {
    // The search skips the first word, which names the statement and is not up for taking.
    const auto found = std::find_if(m_words.begin() + 1, m_words.end(), test);
    if (found == m_words.end()) return std::nullopt;
    const std::string_view taken = *found;
    m_words.erase(found);
    return taken;
}

// Flags and quoted names without a "=" match as well, so the order in which a caller takes words
// matters.
std::optional<std::string_view> Statement::takeArgument() {
    return takeWord([](std::string_view text) { return text.find('=') == std::string_view::npos; });
}

std::string Statement::takeName() {
    const auto name = takeWord(isQuoted);
    if (!name) complain(fmt::format("{} needs a name in double quotes", word()));
    return std::string(unquoted(name.value_or("")));
}

bool Statement::takeFlag(std::string_view flag) {
    return takeWord([flag](std::string_view text) { return text == flag; }).has_value();
}

std::optional<std::string_view> Statement::take(std::string_view option) {
    // The first "=" must follow the option directly, so "scale" does not match "scaleX=2".
    const auto taken = takeWord(
        [option](std::string_view text) { return text.starts_with(option) && text.find('=') == option.size(); });
    if (!taken) return std::nullopt;
    return unquoted(taken->substr(option.size() + 1));
}

std::vector<double> Statement::numbers(std::string_view text, std::size_t least, std::size_t most) {
    std::vector<double> values;
    for (const std::string_view item : items(text)) {
        const auto value = parseNumber(item);
        if (!value) complain(fmt::format("bad number in \"{}\"", text));
        // A bad number still takes its place as 0, so that the count below stays right.
        values.push_back(value.value_or(0));
    }
    if (values.size() < least || values.size() > most) {
        complain(fmt::format("\"{}\" has too {} numbers", text, values.size() < least ? "few" : "many"));
        // Cuts the surplus or fills up with zeros: "1,2,3" read with both limits at 2 leaves 1 and
        // 2.
        values.resize(least);
    }
    return values;
}

int Statement::integer(std::string_view text, int least, int most) {
    const double value = number(text);
    // The range is checked on the double, because casting a value that does not fit an `int` is
    // undefined.
    if (value == std::floor(value) && value >= least && value <= most) return static_cast<int>(value);
    complain(fmt::format("{} is not a whole number from {} to {}", text, least, most));
    return least;
}

void Statement::complain(std::string problem) {
    if (m_problem.empty()) m_problem = std::move(problem);
}

std::string Statement::problem() const {
    // A single word left is the statement's own, so nothing is left over.
    if (!m_problem.empty() || m_words.size() == 1) return m_problem;
    return fmt::format("unexpected {}", m_words[1]);
}

}  // namespace engine
