/*
 * Turns resource names into paths below one root and reads their bytes. A name is first checked as
 * text, then tried in each search path and last in the root itself; the first file found wins.
 * When files_ is set, both the look-up and the reading use those in-memory files and the disk is
 * not consulted.
 */
#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/assets.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kTag = "resources";

// A name must stay inside the root: relative, non-empty, no ".." step. Read as text, step by
// step between slashes: every look-up asks, and a path's parser is far more code to run.
bool isInsideName(std::string_view name) {
    // A NUL is refused because C file functions would end the path there, so the name checked and
    // the name opened would differ.
    if (name.empty() || name.find('\0') != std::string_view::npos || name.front() == '/') return false;
    // For "a/.." the steps are "a" (0 to 1) and ".." (2 to 4), so it is refused; "a..b" is one
    // step and passes. After the last step `start` is size + 1, which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::filesystem::path& path) {
    // The overload with an error code does not throw for a file system error; it yields false,
    // which counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void Resources::setRoot(std::filesystem::path root) { root_ = std::move(root); }

void Resources::addSearchPath(const std::string& folder, bool front) {
    if (!isInsideName(folder)) {
        logWarning(kTag, "search path refused (must be a folder inside the resource root): " + folder);
        return;
    }
    // Erased first so that a folder is listed once; adding it again moves it to the front or back.
    std::erase(searchPaths_, folder);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), folder);
}

void Resources::clearSearchPaths() { searchPaths_.clear(); }

std::optional<std::filesystem::path> Resources::fullPath(const std::string& name) const {
    if (!isInsideName(name)) {
        logWarning(kTag, "file name refused (must be a relative path inside the resource root): " + name);
        return std::nullopt;
    }
    for (const std::string& folder : searchPaths_) {
        std::filesystem::path candidate = root_ / folder / name;
        if (isFile(candidate)) return candidate;
    }
    std::filesystem::path candidate = root_ / name;
    if (isFile(candidate)) return candidate;
    return std::nullopt;
}

bool Resources::isFile(const std::filesystem::path& path) const {
    return files_ ? files_->find(path) != nullptr : isRegularFile(path);
}

Result<std::vector<std::uint8_t>> Resources::readFile(const std::string& name, std::size_t maxBytes) const {
    const auto path = fullPath(name);
    if (!path) return fail("file not found: " + name);
    if (files_) {
        // Not null: fullPath() returned this path only after finding it in the same files_.
        const std::vector<std::uint8_t>* bytes = files_->find(*path);
        if (bytes->size() > maxBytes) return fail("file too large: " + path->string());
        return *bytes;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(*path, error);
    if (error) return fail("file unreadable: " + path->string());
    // Checked before the buffer is made, so an oversized file costs no allocation.
    if (size > maxBytes) return fail("file too large: " + path->string());
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that could not be opened, or that shrank since its size was taken, fails here. An
    // empty file reads zero bytes and succeeds.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return fail("file unreadable: " + path->string());
    }
    return bytes;
}

}  // namespace engine
