/*
 * Small text helpers that the rest of the baker shares. Those that answer a string_view point into
 * the caller's text, which must outlive the answer.
 */
#include "tools/bake/core/Text.h"

#include <glib.h>

#include <charconv>
#include <cmath>

#include "engine/core/Handle.h"

namespace bake {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view takeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // The 1 is for the line break. The last line may have none, and the limit then keeps the cut
    // within the text.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start < text.size();) {
        // The last piece ends with the text, where no separator is found.
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (const auto piece = trimmed(text.substr(start, end - start)); !piece.empty()) pieces.emplace_back(piece);
        start = end + 1;
    }
    return pieces;
}

std::optional<double> toNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // "1.5px" is refused because reading stops before the end. "inf" and "nan" do parse, so they
    // need a check of their own.
    if (error != std::errc{} || end != text.end() || !std::isfinite(number)) return std::nullopt;
    return number;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so replacing "a" by "aa" ends. `from` must not
    // be empty, as that is found everywhere.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string toBase64(std::string_view bytes) {
    const engine::Handle<char, g_free> text(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    return text.get();
}

std::string digest(std::string_view bytes) {
    const engine::Handle<char, g_free> hex(
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, bytes.data(), static_cast<gssize>(bytes.size())));
    return hex.get();
}

}  // namespace bake
