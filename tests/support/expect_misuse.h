#pragma once
// For a test that breaks an engine rule on purpose: while an ExpectMisuse lives, the engine's
// misuse reports are collected here instead of stopping the program (as Debug and sanitizer
// builds otherwise do), so the test can check both the refusal and what was reported.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/misuse.h"

namespace testing_support {

class ExpectMisuse {
public:
    ExpectMisuse()
        : previous_(engine::setMisuseHandler([this](std::string_view what) { seen_.emplace_back(what); })) {}
    ~ExpectMisuse() { engine::setMisuseHandler(std::move(previous_)); }
    ExpectMisuse(const ExpectMisuse&) = delete;
    ExpectMisuse& operator=(const ExpectMisuse&) = delete;

    // The reports so far, in order; taking them empties the list.
    std::vector<std::string> take() { return std::exchange(seen_, {}); }

private:
    engine::MisuseHandler previous_;
    std::vector<std::string> seen_;
};

}  // namespace testing_support
