/*
 * Moves whole files between disk and memory in binary mode, so bytes pass unchanged. Failure shows
 * in the return value, with a message in error, which must point to a string.
 */
#include "file_io.h"

#include <fstream>
#include <iterator>

namespace assetgen {

bool writeFile(const std::filesystem::path& file, std::string_view text, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer before the check, so a failed open, write or final flush all end
    // up in the same test.
    out.close();
    if (!out) {
        *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace assetgen
