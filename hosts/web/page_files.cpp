/*
 * Moves the resources the page downloaded out of JavaScript and into the program's own memory. The
 * page holds one block of bytes and an index with each file's path, start and end; for each file
 * takePageFiles asks for the lengths, allocates, and has the script side fill the buffers.
 */
#include "page_files.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gridz::web {

namespace {

EM_JS(int, js_file_count, (), { return Module.gridzData ? Module.gridzData.index.files.length : 0; });

EM_JS(int, js_file_path_length, (int i), { return lengthBytesUTF8(Module.gridzData.index.files[i].path); });

EM_JS(void, js_file_path, (int i, char* into, int size), {
    stringToUTF8(Module.gridzData.index.files[i].path, into, size);
});

EM_JS(int, js_file_size, (int i), {
    const file = Module.gridzData.index.files[i];
    return file.end - file.start;
});

EM_JS(void, js_file_bytes, (int i, std::uint8_t* into), {
    const file = Module.gridzData.index.files[i];
    HEAPU8.set(Module.gridzData.bytes.subarray(file.start, file.end), into);
});

EM_JS(void, js_files_taken, (), { delete Module.gridzData; });

}  // namespace

engine::MemoryFiles takePageFiles() {
    engine::MemoryFiles files;
    const int count = js_file_count();
    for (int i = 0; i < count; ++i) {
        // One byte more than the path, for the zero stringToUTF8 writes: "a/b.png" needs 8.
        std::string path(static_cast<std::size_t>(js_file_path_length(i)) + 1, '\0');
        js_file_path(i, path.data(), static_cast<int>(path.size()));
        path.pop_back();  // the terminating zero
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(js_file_size(i)));
        js_file_bytes(i, bytes.data());
        files.add(path, std::move(bytes));
    }
    // Must come after the loop, whose calls all read Module.gridzData; a second take then counts
    // no files.
    js_files_taken();
    return files;
}

}  // namespace gridz::web
