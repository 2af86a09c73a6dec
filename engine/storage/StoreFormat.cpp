/*
 * Turns the store's values into one run of bytes and back. encodeStore sends each key and value
 * through a Writer that only appends, then adds a checksum. decodeStore checks the header and
 * checksum before a Reader walks the entries, so both sides must agree on the order and width of
 * each field.
 */
#include "engine/storage/StoreFormat.h"

#include <zlib.h>

#include <bit>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kHeader = "KVSTORE\x01";
constexpr std::size_t kChecksumSize = sizeof(std::uint32_t);

enum Kind : std::uint8_t { kBool = 'b', kInt = 'i', kDouble = 'd', kText = 't' };

std::uint32_t checksumOf(std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

struct Writer {
    std::string bytes{kHeader};

    template <class Unsigned>
    void number(Unsigned value) {
        // Shifting, unlike copying memory, gives the same bytes whatever the processor's byte
        // order: a 32-bit 258 becomes 2, 1, 0, 0.
        for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(value >> (8 * i));
    }
    void text(std::string_view value) {
        number(static_cast<std::uint32_t>(value.size()));
        bytes += value;
    }

    void operator()(bool value) {
        number<std::uint8_t>(kBool);
        number<std::uint8_t>(value);
    }
    void operator()(int value) {
        number<std::uint8_t>(kInt);
        number(static_cast<std::uint32_t>(value));
    }
    void operator()(double value) {
        number<std::uint8_t>(kDouble);
        number(std::bit_cast<std::uint64_t>(value));
    }
    void operator()(const std::string& value) {
        number<std::uint8_t>(kText);
        text(value);
    }
};

// Reading past the end marks the reader as failed and yields zeros.
struct Reader {
    std::string_view rest;
    bool failed = false;

    std::string_view take(std::size_t count) {
        // A failure sticks and a failed take consumes nothing, so later reads yield zeros too and
        // rest stops shrinking.
        failed = failed || count > rest.size();
        const std::string_view taken = rest.substr(0, failed ? 0 : count);
        rest.remove_prefix(taken.size());
        return taken;
    }
    template <class Unsigned>
    Unsigned number() {
        std::uint64_t value = 0;
        int shift = 0;
        for (const char byte : take(sizeof(Unsigned))) {
            value |= std::uint64_t{static_cast<std::uint8_t>(byte)} << shift;
            shift += 8;
        }
        return static_cast<Unsigned>(value);
    }
    std::string text() { return std::string(take(number<std::uint32_t>())); }

    StoredValue value() {
        switch (number<std::uint8_t>()) {
            case kBool: return number<std::uint8_t>() != 0;
            case kInt: return static_cast<int>(number<std::uint32_t>());
            case kDouble: return std::bit_cast<double>(number<std::uint64_t>());
            case kText: return text();
            default: failed = true; return {};
        }
    }
};

}  // namespace

std::string encodeStore(const StoredValues& values) {
    Writer writer;
    for (const auto& [key, value] : values) {
        writer.text(key);
        std::visit(writer, value);
    }
    // The checksum is worked out before number appends to the same bytes, so it does not cover
    // itself.
    writer.number(checksumOf(writer.bytes));
    return std::move(writer.bytes);
}

std::optional<StoredValues> decodeStore(std::string_view bytes) {
    // The header takes 8 bytes and the checksum 4, so an empty store has 12. With 8 to 11 bytes
    // the header could match while the checksum overlapped it.
    if (!bytes.starts_with(kHeader) || bytes.size() < kHeader.size() + kChecksumSize) return std::nullopt;
    const std::string_view checked = bytes.substr(0, bytes.size() - kChecksumSize);
    if (Reader{bytes.substr(checked.size())}.number<std::uint32_t>() != checksumOf(checked)) return std::nullopt;

    StoredValues values;
    Reader reader{checked.substr(kHeader.size())};
    while (!reader.rest.empty()) {
        std::string key = reader.text();
        values.insert_or_assign(std::move(key), reader.value());
        // Tested in every round: after a failure rest may stay filled and the loop would not end,
        // or be empty and a cut-off entry would be accepted.
        if (reader.failed) return std::nullopt;
    }
    return values;
}

}  // namespace engine
