/*
 * Reads a printed state line by searching for known markers, not by parsing JSON in general.
 * parseStateLine checks both ends of the line and cuts out the score label, then readBoard,
 * readTray and readStore each cut out their own section with between() and fill the same state. If
 * one of them fails the result is nullopt, so a half-filled state never gets out. The markers also
 * fix spacing and some field order, so the printer and these strings must change together.
 */
#include "sim_output.h"

#include <charconv>
#include <string>

namespace monkey {
namespace {

// The text between `open` and the following `close`, or nothing.
std::optional<std::string_view> between(std::string_view line, std::string_view open, std::string_view close) {
    const auto start = line.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    const auto from = start + open.size();
    // The search starts after `open`, so a closing mark earlier in the line is not taken.
    const auto end = line.find(close, from);
    if (end == std::string_view::npos) return std::nullopt;
    return line.substr(from, end - from);
}

// Every number in `text`, in order (brackets, commas and names between them are skipped).
std::vector<double> numbersIn(std::string_view text) {
    std::vector<double> out;
    std::size_t k = 0;
    while (k < text.size()) {
        const char c = text[k];
        if ((c >= '0' && c <= '9') || c == '-') {
            double value = 0;
            // from_chars takes a fraction and an exponent along with the digits, so 1e-05 is one
            // number, and k then moves on to just past it.
            const auto [end, status] = std::from_chars(text.data() + k, text.data() + text.size(), value);
            // One unreadable number, such as a lone minus sign, empties the whole list, which
            // readBoard then rejects by its count.
            if (status != std::errc()) return {};
            out.push_back(value);
            k = static_cast<std::size_t>(end - text.data());
        } else {
            ++k;
        }
    }
    return out;
}

bool readBoard(std::string_view line, sim::State& out) {
    const auto text = between(line, "\"board\":[", "]");
    // The cells are nested pairs, so a single bracket would end the section after the first pair.
    // The double one also cuts off the last pair's own bracket, which numbersIn does not need.
    const auto cells = between(line, "\"cells\":[", "]]");
    if (!text || !cells) return false;
    const auto values = numbersIn(*text);
    const auto points = numbersIn(*cells);
    // The loop below indexes without bounds checks, so the counts must be exact. Cell 3, for
    // example, takes points 6 and 7.
    if (values.size() != sim::kCells || points.size() != 2 * sim::kCells) return false;
    for (std::size_t k = 0; k < sim::kCells; ++k) {
        out.board[k] = static_cast<int>(values[k]);
        out.cells[k] = {static_cast<float>(points[2 * k]), static_cast<float>(points[2 * k + 1])};
    }
    return true;
}

// Pieces print as {"slot","type","x","y","scale","rest":[x,y]}: seven numbers each.
bool readTray(std::string_view line, sim::State& out) {
    // Each piece holds a bracketed "rest", so the section can only be ended by the bracket
    // together with the key that follows it.
    const auto text = between(line, "\"tray\":[", "],\"selected\"");
    if (!text) return false;
    const auto values = numbersIn(*text);
    // Two pieces give 14 numbers. An empty tray gives none and passes.
    if (values.size() % 7 != 0) return false;
    for (std::size_t k = 0; k < values.size(); k += 7) {
        out.tray.push_back({static_cast<int>(values[k]), static_cast<int>(values[k + 1]),
                            {static_cast<float>(values[k + 2]), static_cast<float>(values[k + 3])},
                            static_cast<float>(values[k + 4]),
                            {static_cast<float>(values[k + 5]), static_cast<float>(values[k + 6])}});
    }
    return true;
}

// "key":value pairs; keys hold no quotes or commas, values are whole numbers or true/false.
bool readStore(std::string_view line, sim::State& out) {
    auto text = between(line, "\"store\":{", "},\"sounds\"");
    if (!text) return false;
    std::string_view rest = *text;
    while (!rest.empty()) {
        // This finds the key's closing quote. In "ab":5 it is index 3, so the key is the 2
        // characters from index 1, and 5 characters are dropped to reach the value.
        const auto colon = rest.find("\":");
        if (rest.front() != '"' || colon == std::string_view::npos) return false;
        std::string key(rest.substr(1, colon - 1));
        rest.remove_prefix(colon + 2);
        // The last pair has no comma and find returns npos. The minimum turns that into the
        // remaining length, so the value runs to the end and the removal below stops there too.
        const auto comma = std::min(rest.find(','), rest.size());
        const std::string_view value = rest.substr(0, comma);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        using Type = engine::SettingsStore::Type;
        if (value == "true" || value == "false") {
            out.store.push_back({std::move(key), Type::Boolean, value == "true" ? 1 : 0});
            continue;
        }
        int number = 0;
        const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must use up the whole value: 12.5 or 7x stops early and is refused, as is a
        // number too large for an int.
        if (status != std::errc() || end != value.data() + value.size()) return false;
        out.store.push_back({std::move(key), Type::Integer, number});
    }
    return true;
}

}  // namespace

std::optional<sim::State> parseStateLine(std::string_view line) {
    if (!line.starts_with("{\"time\":") || !line.ends_with("}")) return std::nullopt;
    sim::State state;
    const auto label = between(line, "\"score_label\":\"", "\"");
    if (!label || !readBoard(line, state) || !readTray(line, state) || !readStore(line, state)) return std::nullopt;
    // `label` is only a view into the caller's line, so the state needs its own copy.
    state.scoreLabel = std::string(*label);
    return state;
}

}  // namespace monkey
