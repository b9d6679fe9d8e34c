#pragma once
// A settings store for tests that only counts its commits; reads answer the default.
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace testing_support {

class CountingStore : public engine::SettingsStore {
public:
    explicit CountingStore(int& commits) : commits_(commits) {}
    int getInteger(std::string_view, int d) const override { return d; }
    bool getBool(std::string_view, bool d) const override { return d; }
    void setInteger(std::string_view, int) override {}
    void setBool(std::string_view, bool) override {}
    bool commit() override { return ++commits_ > 0; }
    std::vector<Entry> entries() const override { return {}; }

private:
    int& commits_;
};

}  // namespace testing_support
