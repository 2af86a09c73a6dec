#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "services/wire/Text.h"

using namespace services;

namespace {

constexpr const char* kReplacement = "\xef\xbf\xbd";

// Each form at the edges of what UTF-8 allows, and how it reads once made well-formed: itself when it is, else with a
// replacement for each longest start of a sequence and for each byte that starts none.
TEST(Text, OnlyWellFormedUtf8IsTakenAndTheRestIsReplaced) {
    const std::string r = kReplacement;
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain \x7f", "plain \x7f"},
        {"\xc2\x80 \xdf\xbf", "\xc2\x80 \xdf\xbf"},
        {"\xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf", "\xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf"},
        {"\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"},
        // A continuation byte alone, and lead bytes that no sequence has.
        {"a\x80z", "a" + r + "z"},
        {"\xc0\xaf \xc1\xbf \xf5\x80 \xff", r + r + " " + r + r + " " + r + r + " " + r},
        // Overlong forms, surrogates and what lies beyond U+10FFFF stop at their second byte.
        {"\xe0\x9f\xbf", r + r + r},
        {"\xed\xa0\x80", r + r + r},
        {"\xf0\x8f\xbf\xbf", r + r + r + r},
        {"\xf4\x90\x80\x80", r + r + r + r},
        // A sequence cut short is one replacement, before the next byte or at the end.
        {"\xe2\x82z", r + "z"},
        {"\xf0\x9f\x8e", r},
        {"\xe2\x82\xe2\x82\xac", r + "\xe2\x82\xac"},
    };
    for (const auto& [text, made] : cases) {
        EXPECT_EQ(isUtf8(text), text == made) << testing::PrintToString(text);
        EXPECT_EQ(toUtf8(text), made) << testing::PrintToString(text);
    }
}

}  // namespace
