/*
 * Turns the outer layers of a request back into plain values: base64, zlib, XXTEA, percent escapes
 * and decimal numbers. The byte decoders check sizes first and answer nothing on a mismatch, so
 * that the helpers above them can index without checks of their own. The parsers of queries and
 * paths first cut at the separators and then decode the pieces, which keeps an escaped separator
 * as data.
 */
#include "services/wire/Decoding.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace services {
namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t kCipherDelta = 0x9e3779b9;

// Needs a size that is a multiple of 4, which deciphered() checks. Going from the last byte to the
// first shifts the lowest byte in last: 01 02 03 04 becomes 0x04030201.
Words toWords(std::string_view bytes) {
    Words words(bytes.size() / 4);
    for (std::size_t i = bytes.size(); i-- > 0;) words[i / 4] = words[i / 4] << 8 | static_cast<std::uint8_t>(bytes[i]);
    return words;
}

// Runs the rounds of the encryption backwards, 32 of them for two words. Words go from last to
// first, so that `before` is still enciphered and `after` already restored, as they stood when the
// word was enciphered; the one exception is the last word, whose `after` wraps round to the first.
// There must be at least one word, as the count is a divisor.
void undoRounds(Words& words, const Words& key) {
    const std::size_t count = words.size();
    for (auto round = static_cast<std::uint32_t>(6 + 52 / count); round > 0; --round) {
        const std::uint32_t sum = round * kCipherDelta;
        for (std::size_t i = count; i-- > 0;) {
            const std::uint32_t before = words[(i + count - 1) % count];
            const std::uint32_t after = words[(i + 1) % count];
            const std::uint32_t stirred = (before >> 5 ^ after << 2) + (after >> 3 ^ before << 4);
            words[i] -= stirred ^ ((sum ^ after) + (key[(i ^ sum >> 2) & 3] ^ before));
        }
    }
}

template <class Number>
std::optional<Number> wholeNumber(std::string_view text, int base) {
    Number value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12a"
    // is refused, as are an empty text and a number out of range.
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string percentDecoded(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits behind it stays as it is: "%4" and "%zz" come out
        // unchanged.
        const bool isEscape = text[i] == '%' && i + 2 < text.size();
        if (const auto byte = isEscape ? wholeNumber<std::uint8_t>(text.substr(i + 1, 2), 16) : std::nullopt) {
            bytes += static_cast<char>(*byte);
            i += 2;
        } else {
            bytes += text[i] == '+' ? ' ' : text[i];
        }
    }
    return bytes;
}

// What stands before and after the first separator.
std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

std::optional<std::string> fromBase64(std::string_view text) {
    const std::size_t padding = text.size() - std::min(text.find('='), text.size());
    if (text.empty() || text.size() % 4 != 0 || padding > 2) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    // Each four characters yield three bytes, with padding decoded as zeros that have to be cut
    // off: "QUI=" gives three bytes, of which "AB" remain. A failure returns -1, which never
    // equals the size.
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (size != std::ssize(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<std::string> inflated(std::string_view bytes, std::size_t limit) {
    std::string text(limit, '\0');
    uLongf size = limit;
    const auto* source = reinterpret_cast<const Bytef*>(bytes.data());
    // `size` goes in as the room and comes out as the length used. A stream that needs more than
    // the room is an error, not a shortened text.
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, source, bytes.size()) != Z_OK) return std::nullopt;
    text.resize(size);
    return text;
}

std::optional<std::string> deciphered(std::string_view bytes, std::string_view key) {
    // Two words are the least: one of text and one for its length.
    if (bytes.size() < 8 || bytes.size() % 4 != 0 || key.size() != 16) return std::nullopt;
    Words words = toWords(bytes);
    undoRounds(words, toWords(key));
    const std::size_t length = words.back();
    // Also catches most wrong keys, which leave a random length here. A length of 5 needs two
    // words of text, so three in all.
    if ((length + 3) / 4 != words.size() - 1) return std::nullopt;
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(words[i / 4] >> (i % 4 * 8));
    return text;
}

std::optional<int> toInteger(std::string_view text) {
    return wholeNumber<int>(text, 10);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The pieces are views into `text` and live no longer than what it points to.
    while (!text.empty()) {
        const auto [piece, rest] = cut(text, separator);
        if (!piece.empty()) pieces.push_back(piece);
        text = rest;
    }
    return pieces;
}

Fields parseFields(std::string_view text) {
    Fields fields;
    for (const std::string_view field : split(text, '&')) {
        const auto [name, value] = cut(field, '=');
        // A name that comes twice keeps its last value.
        fields[percentDecoded(name)] = percentDecoded(value);
    }
    return fields;
}

Target parseTarget(std::string_view target) {
    const auto [path, query] = cut(target, '?');
    Target parsed{.query = parseFields(query)};
    for (const std::string_view segment : split(path, '/')) parsed.path.push_back(percentDecoded(segment));
    return parsed;
}

}  // namespace services
