#pragma once
// The hosts' one command-line grammar: `--name value` and `--name=value` for an option that takes
// a value, bare flags, short aliases such as -h, and operands. A host lists its options as a
// table, one row an option; each row knows its names and what it does with its value.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/result.h"

namespace host {

struct Option {
    std::string name;         // "--data"
    std::string alias;        // "-h", or empty
    bool takesValue = false;
    std::function<engine::Result<void>(std::string_view value)> apply;  // a flag is applied with ""
};

// Takes an argument that is not an option (a script file, say); none: such arguments are refused.
using OperandHandler = std::function<engine::Result<void>(std::string_view argument)>;

// Applies `args` in order to the rows of `table`; the first error ends the reading.
engine::Result<void> parseArguments(const std::vector<std::string_view>& args, const std::vector<Option>& table,
                                    const OperandHandler& operand = {});

// "NAME takes EXPECTED, not "VALUE"": the refusal of a value that is not of the option's form.
std::string refusal(std::string_view name, std::string_view expected, std::string_view value);

// A flag that sets `target`.
Option flag(std::string name, bool& target, std::string alias = {});
// A folder; an empty value is refused.
Option folder(std::string name, std::optional<std::filesystem::path>& target);

// A value read by `parse` (text to std::optional<T>) and handed to `set`; `expected` names the
// form in the refusal.
template <class Parse, class Set>
Option value(std::string name, std::string expected, Parse parse, Set set) {
    auto apply = [name, expected, parse, set](std::string_view text) -> engine::Result<void> {
        auto parsed = parse(text);
        if (!parsed) return engine::fail(refusal(name, expected, text));
        set(std::move(*parsed));
        return {};
    };
    return {std::move(name), {}, true, std::move(apply)};
}

// "a, b or c".
std::string wordList(const std::vector<std::string>& words);

// One of a few words, each standing for a value of `target`.
template <class T>
Option choice(std::string name, std::vector<std::pair<std::string, T>> words, T& target) {
    std::vector<std::string> names;
    for (const auto& word : words) names.push_back(word.first);
    auto parse = [words](std::string_view text) -> std::optional<T> {
        for (const auto& [word, meaning] : words)
            if (text == word) return meaning;
        return std::nullopt;
    };
    return value(std::move(name), wordList(names), parse, [&target](T meaning) { target = meaning; });
}

}  // namespace host
