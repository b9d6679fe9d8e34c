// Where a host keeps the game's data and its own configuration.
#include "host/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the scope of a test.
class EnvScope {
public:
    // The old value is copied before the change, since the pointer from getenv may not survive
    // setenv. The name is kept as a pointer and must outlive the scope; string literals do.
    EnvScope(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    // An `old_` without a value means the variable was unset, and it is unset again, not left as
    // an empty string.
    ~EnvScope() { set(old_); }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFolders, DataAndConfigFoldersFollowTheBaseDirectoryConvention) {
    struct Case {
        std::optional<std::string> xdg, home;  // XDG_DATA_HOME and XDG_CONFIG_HOME both take `xdg`
        std::string data, config;
    };
    // An empty or relative base directory counts as unset: "relative/dir" gives the same folders
    // under HOME as no value does. Only an absolute one is used, with the program's name added.
    const std::vector<Case> cases = {
        {"/data/me", "/home/me", "/data/me/gridz", "/data/me/gridz"},
        {std::nullopt, "/home/me", "/home/me/.local/share/gridz", "/home/me/.config/gridz"},
        {"", "/home/me", "/home/me/.local/share/gridz", "/home/me/.config/gridz"},
        {"relative/dir", "/home/me", "/home/me/.local/share/gridz", "/home/me/.config/gridz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        // The scopes last for one pass of the loop and restore the variables at its end, so a case
        // does not see the values of the one before.
        EnvScope data("XDG_DATA_HOME", c.xdg);
        EnvScope config("XDG_CONFIG_HOME", c.xdg);
        EnvScope home("HOME", c.home);
        EXPECT_EQ(host::defaultDataFolder("gridz"), fs::path(c.data));
        EXPECT_EQ(host::defaultConfigFolder("gridz"), fs::path(c.config));
    }
}

}  // namespace
