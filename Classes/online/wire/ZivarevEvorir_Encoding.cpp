/*
 * Turns text into Base64 in two ways: ZipData deflates it first, and Encrypt enciphers it under
 * the key from the settings. The cipher works on 32-bit words, so Encrypt packs the bytes into
 * words, enciphers these in place and unpacks them again before the Base64 step.
 */
#include <zlib.h>

#include <cstdint>

#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"

namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t kCipherDelta = 0x9e3779b9;
constexpr std::size_t kKeyWords = 4;

std::string toBase64(std::string_view bytes) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        // A group has three bytes at the most, so no shift is negative.
        // NOLINTNEXTLINE(clang-analyzer-core.BitwiseShift)
        for (std::size_t i = 0; i < group.size(); ++i) bits |= static_cast<std::uint8_t>(group[i]) << (16 - 8 * i);
        // A group of n bytes gives n + 1 digits and is filled up with "=", so the single byte "A"
        // becomes "QQ==".
        for (std::size_t i = 0; i < 4; ++i) text += i <= group.size() ? kDigits[bits >> (18 - 6 * i) & 63] : '=';
    }
    return text;
}

// Little-endian, and padded with zeros.
Words pack(std::string_view bytes) {
    Words words((bytes.size() + 3) / 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (i % 4 * 8);
    }
    return words;
}

std::string unpack(const Words& words) {
    std::string bytes;
    for (const std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(word >> shift);
    }
    return bytes;
}

// XXTEA: each round changes every word in turn by its two neighbours and a word of the key.
void encipher(Words& words, const Words& key) {
    const std::size_t count = words.size();
    std::uint32_t sum = 0;
    // Two words get 32 rounds, and 53 or more get 6. The count must not be zero; Encrypt passes at
    // least two words.
    for (std::size_t roundsLeft = 6 + 52 / count; roundsLeft > 0; --roundsLeft) {
        sum += kCipherDelta;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t left = words[i == 0 ? count - 1 : i - 1];
            const std::uint32_t right = words[i + 1 == count ? 0 : i + 1];
            const std::uint32_t keyed = (sum ^ right) + (key[(i ^ sum >> 2) % kKeyWords] ^ left);
            words[i] += keyed ^ ((left >> 5 ^ right << 2) + (right >> 3 ^ left << 4));
        }
    }
}

}  // namespace

std::string ZivarevEvorir::ZipData(const std::string& text) {
    // zlib's upper bound for the result; compress() then overwrites `size` with the length really
    // used.
    uLongf size = compressBound(text.size());
    std::string deflated(size, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
             text.size());
    deflated.resize(size);
    return toBase64(deflated);
}

std::string ZivarevEvorir::Encrypt(const std::string& token) {
    if (token.empty()) return {};
    Words key = pack(OnlineSettings::get().cipherKey);
    // The cipher needs exactly four words: a shorter key is filled with zeros, a longer one cut.
    key.resize(kKeyWords);
    Words words = pack(token);
    // The length tells the token from its padding: five bytes become two words and then the word
    // 5.
    words.push_back(static_cast<std::uint32_t>(token.size()));
    encipher(words, key);
    return toBase64(unpack(words));
}
