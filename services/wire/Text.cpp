#include "services/wire/Text.h"

#include <algorithm>
#include <cstddef>

namespace services {
namespace {

// The lead bytes of sequences of more than one byte, how long each is, and the range of its second byte; every later
// byte is a continuation byte. The narrower ranges keep out overlong forms, surrogates and what lies beyond U+10FFFF.
struct Lead {
    unsigned char first;
    unsigned char last;
    std::size_t length;
    unsigned char secondFrom;
    unsigned char secondTo;
};
constexpr unsigned char kContinuationFrom = 0x80;
constexpr unsigned char kContinuationTo = 0xbf;
constexpr Lead kLeads[] = {
    {0xc2, 0xdf, 2, 0x80, 0xbf}, {0xe0, 0xe0, 3, 0xa0, 0xbf}, {0xe1, 0xec, 3, 0x80, 0xbf}, {0xed, 0xed, 3, 0x80, 0x9f},
    {0xee, 0xef, 3, 0x80, 0xbf}, {0xf0, 0xf0, 4, 0x90, 0xbf}, {0xf1, 0xf3, 4, 0x80, 0xbf}, {0xf4, 0xf4, 4, 0x80, 0x8f},
};
constexpr std::string_view kReplacement = "\xef\xbf\xbd";

struct Sequence {
    // The bytes that it takes, at least one: all of a well-formed sequence, else the longest start of one.
    std::size_t length = 1;
    bool isWellFormed = false;
};

Sequence sequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    if (byte(at) < kContinuationFrom) return {1, true};
    const auto* lead =
        std::ranges::find_if(kLeads, [&](const Lead& each) { return byte(at) >= each.first && byte(at) <= each.last; });
    if (lead == std::end(kLeads)) return {};
    for (std::size_t taken = 1; taken < lead->length; ++taken) {
        const unsigned char from = taken == 1 ? lead->secondFrom : kContinuationFrom;
        const unsigned char to = taken == 1 ? lead->secondTo : kContinuationTo;
        if (at + taken == text.size() || byte(at + taken) < from || byte(at + taken) > to) return {taken, false};
    }
    return {lead->length, true};
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = sequenceAt(text, at);
        if (!sequence.isWellFormed) return false;
        at += sequence.length;
    }
    return true;
}

std::string toUtf8(std::string_view text) {
    std::string made;
    made.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Sequence sequence = sequenceAt(text, at);
        made += sequence.isWellFormed ? text.substr(at, sequence.length) : kReplacement;
        at += sequence.length;
    }
    return made;
}

}  // namespace services
