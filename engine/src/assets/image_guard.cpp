#include "image_guard.h"

#include <algorithm>
#include <optional>

namespace engine::imageguard {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t bigEndian(Bytes b, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

bool isPng(Bytes b) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), b.begin());
}

// The decoder takes any run of 0xFF fill bytes before the start marker, so the guard does too.
// Returns where the segments after the start marker begin, or nothing when it is no JPEG.
std::optional<std::size_t> jpegStart(Bytes b) {
    if (b.empty() || b[0] != 0xFF) return std::nullopt;
    std::size_t at = 1;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at >= b.size() || b[at] != 0xD8) return std::nullopt;
    return at + 1;
}

// Chunks are walked up to IEND: length, type, data, checksum.
Result<void> checkPng(Bytes b) {
    bool sawImageData = false;
    for (std::size_t at = 8; at + 8 <= b.size();) {
        const std::uint32_t length = bigEndian(b, at, 4);
        const std::uint32_t type = bigEndian(b, at + 4, 4);
        if (length > b.size() - at - 8) return fail("PNG chunk runs past the end of the data");
        if (type == 0x49444154u) {  // IDAT
            if (length == 0 && !sawImageData) return fail("PNG starts its image data with an empty chunk");
            sawImageData = true;
        }
        if (type == 0x49454E44u) return {};  // IEND
        at += 12 + static_cast<std::size_t>(length);
    }
    return {};  // truncated: the decoder reports it
}

// A DHT segment holds tables of 1 + 16 count bytes and then as many symbols as the counts add to.
bool huffmanTablesFit(Bytes b, std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
        unsigned codes = 0;
        for (std::size_t i = at + 1; i < at + 17 && i < b.size(); ++i) codes += b[i];
        if (codes > 256) return false;
        at += 17 + codes;
    }
    return true;
}

// After a scan's header the entropy-coded data runs to the next marker (0xFF then a byte that is
// neither 0, a fill 0xFF nor a restart marker).
std::size_t skipEntropyData(Bytes b, std::size_t at) {
    for (; at + 1 < b.size(); ++at) {
        if (b[at] != 0xFF) continue;
        const std::uint8_t next = b[at + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
    }
    return b.size();
}

// Walks every marker segment the way the decoder reads them, leniently, so no Huffman table it
// could read goes unchecked.
Result<void> checkJpeg(Bytes b, std::size_t start) {
    for (std::size_t at = start; at + 1 < b.size();) {
        if (b[at] != 0xFF || b[at + 1] == 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xD9) return {};  // end of image
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > b.size()) break;
        const std::size_t length = bigEndian(b, at + 2, 2);
        const std::size_t end = std::min(b.size(), at + 2 + std::max<std::size_t>(length, 2));
        if (marker == 0xC4 && !huffmanTablesFit(b, at + 4, end)) {
            return fail("JPEG Huffman table has too many codes");
        }
        at = marker == 0xDA ? skipEntropyData(b, end) : end;
    }
    return {};
}

}  // namespace

Result<void> check(Bytes bytes) {
    if (isPng(bytes)) return checkPng(bytes);
    if (const auto start = jpegStart(bytes)) return checkJpeg(bytes, *start);
    return {};
}

}  // namespace engine::imageguard
