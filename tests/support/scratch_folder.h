#pragma once
// A fresh temporary folder for a test, removed with everything in it at the end. A machine that
// cannot make one cannot run the test at all: the program stops and says why.
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "host/temp_folder.h"

namespace testing_support {

inline host::TempFolder scratchFolder(std::string_view prefix = "gridz-test") {
    engine::Result<host::TempFolder> folder = host::TempFolder::create(prefix);
    if (!folder) {
        std::fprintf(stderr, "%s\n", folder.error().c_str());
        std::abort();
    }
    return std::move(*folder);
}

}  // namespace testing_support
