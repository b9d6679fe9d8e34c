#pragma once
// How a store reports saves that fail: one warning when saving starts to fail and one notice when
// it works again, not a line every frame while the disk keeps refusing.
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class SaveFailureLog {
public:
    explicit SaveFailureLog(std::string recovered) : recovered_(std::move(recovered)) {}

    // Logs `warning` when the save before this one did not fail.
    void failed(std::string_view warning);
    // Logs the recovery notice when the save before this one failed.
    void succeeded();

private:
    std::string recovered_;
    bool failing_ = false;
};

}  // namespace engine
