/*
 * Walks a program's arguments from left to right against a table of options, handing a value to
 * the matching option's apply function and a bare word to the operand handler. The first failure
 * ends the walk and is returned, while whatever was applied before it stays applied. The flag and
 * folder builders make table entries that write through a reference, so their targets must outlive
 * the table.
 */
#include "host/command_line.h"

#include <algorithm>

namespace host {
namespace {

const Option* findOption(const std::vector<Option>& table, std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(), [name](const Option& option) {
        return option.name == name || (!option.alias.empty() && option.alias == name);
    });
    return found == table.end() ? nullptr : &*found;
}

// A lone "-" and an empty argument count as operands, while "-5" counts as an option.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

engine::Result<void> parseArguments(const std::vector<std::string_view>& args, const std::vector<Option>& table,
                                    const OperandHandler& operand) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        if (!isOption(argument)) {
            if (!operand) return engine::fail("unexpected argument \"" + std::string(argument) + "\"");
            if (engine::Result<void> used = operand(argument); !used) return used;
            continue;
        }
        // Only a long option carries its value after '='.
        const auto equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        // Without '=' the position is npos and substr keeps the whole argument: "--size=3x4" gives
        // "--size", but "-s=3" is looked up as it stands.
        const std::string_view name = argument.substr(0, equals);
        const Option* option = findOption(table, name);
        if (!option) return engine::fail("unknown option \"" + std::string(name) + "\"");
        if (!option->takesValue) {
            if (equals != std::string_view::npos) return engine::fail("option \"" + std::string(name) + "\" takes no value");
            if (engine::Result<void> applied = option->apply({}); !applied) return applied;
            continue;
        }
        // A value after '=' may be empty, as in "--out=". A separate value is the next argument
        // even when that starts with '-', and ++i keeps the loop from reading it again.
        std::string_view value;
        if (equals != std::string_view::npos) value = argument.substr(equals + 1);
        else if (i + 1 < args.size()) value = args[++i];
        else return engine::fail(std::string(name) + " needs a value");
        if (engine::Result<void> applied = option->apply(value); !applied) return applied;
    }
    return {};
}

std::string refusal(std::string_view name, std::string_view expected, std::string_view value) {
    return std::string(name) + " takes " + std::string(expected) + ", not \"" + std::string(value) + "\"";
}

Option flag(std::string name, bool& target, std::string alias) {
    return {std::move(name), std::move(alias), false, [&target](std::string_view) -> engine::Result<void> {
                target = true;
                return {};
            }};
}

Option folder(std::string name, std::optional<std::filesystem::path>& target) {
    // The lambda copies name here, before the return statement moves it away.
    auto apply = [name, &target](std::string_view value) -> engine::Result<void> {
        if (value.empty()) return engine::fail(name + " needs a folder");
        target = std::filesystem::path(value);
        return {};
    };
    return {std::move(name), {}, true, std::move(apply)};
}

std::string wordList(const std::vector<std::string>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Three words a, b, c give "a, b or c", and two give "a or b".
        if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
        out += words[i];
    }
    return out;
}

}  // namespace host
