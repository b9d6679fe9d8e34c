// The `state` line: one JSON object, fields in the contract's order, and its reading back.
#include <cmath>

#include "host/json_text.h"
#include "host/state.h"

namespace host {
namespace {

// A coordinate that is not finite becomes null through jsonNumber, and vec2 then refuses it on
// reading back.
Json point(engine::Vec2 p) { return Json::array({jsonNumber(p.x), jsonNumber(p.y)}); }

// A missing point is written as null, which maybeVec2 turns back into no point.
Json point(const std::optional<engine::Vec2>& p) { return p ? point(*p) : Json(nullptr); }

// One [x, y] pair for each cell, in the same index order as the "board" array.
Json cells(const State& s) {
    Json out = Json::array();
    for (engine::Vec2 c : s.cells) out.push_back(point(c));
    return out;
}

Json tray(const State& s) {
    Json out = Json::array();
    for (const auto& p : s.tray) {
        out.push_back({{"slot", p.slot}, {"type", p.type}, {"x", jsonNumber(p.position.x)},
                       {"y", jsonNumber(p.position.y)}, {"scale", jsonNumber(p.scale)}, {"rest", point(p.rest)}});
    }
    return out;
}

Json buttons(const ButtonCentres& b) {
    return {{"pause", point(b.pause)},         {"resume", point(b.resume)},
            {"sound_on", point(b.soundOn)},    {"sound_off", point(b.soundOff)},
            {"pause_restart", point(b.pauseRestart)}, {"over_restart", point(b.overRestart)},
            {"video", point(b.video)}};
}

// The store's entries come sorted by key, each key once, so they are appended as they are: the
// library's own insertion looks every key up first, which made `state` quadratic in the store.
Json store(const State& s) {
    // It has to be made an object first, because get_ref throws when the value does not hold the
    // type asked for.
    Json out = Json::object();
    Json::object_t& members = out.get_ref<Json::object_t&>();
    members.reserve(s.store.size());
    for (const auto& e : s.store) {
        // The type is carried only by the form of the value: true or false for a Boolean, a number
        // otherwise. readStore tells them apart by that, so a Boolean held as 5 reads back as 1.
        const bool boolean = e.type == engine::SettingsStore::Type::Boolean;
        members.emplace_back(e.key, boolean ? Json(e.value != 0) : Json(e.value));
    }
    return out;
}

Json popups(const State& s) {
    Json out = Json::array();
    for (const auto& p : s.popups) {
        out.push_back({{"text", p.text}, {"x", jsonNumber(p.position.x)}, {"y", jsonNumber(p.position.y)},
                       {"scale", jsonNumber(p.scale)}, {"opacity", p.opacity}});
    }
    return out;
}

// The ordered document keeps fields as they are first assigned, so the order of these statements
// is the order in the text. A field added here needs its counterpart in fromDocument or the
// readers it calls.
Json document(const State& s) {
    Json json = Json::object();
    // Rounded to whole microseconds, so 0.30000000000000004 is written as 0.3.
    json["time"] = jsonNumber(std::round(s.time * 1e6) / 1e6);  // frame sums drift in the last digits
    json["score_label"] = s.scoreLabel;
    json["best_label"] = s.bestLabel;
    json["board"] = s.board;
    json["cells"] = cells(s);
    json["tray"] = tray(s);
    json["selected"] = s.selected ? Json(*s.selected) : Json(nullptr);
    json["highlight"] = s.highlight;
    json["previews"] = s.previews;
    json["game_over"] = s.gameOver;
    json["pause"] = {{"shown", s.pause.shown}, {"score_label", s.pause.scoreLabel},
                     {"sound_on_visible", s.pause.soundOnVisible}, {"sound_off_visible", s.pause.soundOffVisible}};
    json["over"] = {{"shown", s.over.shown}, {"score_label", s.over.scoreLabel},
                    {"best_label", s.over.bestLabel}, {"new_mark", s.over.newMark}};
    json["video_panel"] = s.videoPanel;
    json["buttons"] = buttons(s.buttons);
    json["store"] = store(s);
    json["sounds"] = s.sounds;
    json["host"] = s.host;
    json["log"] = s.log;
    json["popups"] = popups(s);
    return json;
}

// Read back into the library's sorted document: its key look-ups are logarithmic where the
// ordered one's are linear, so a large store reads back in N log N.
using Document = nlohmann::json;

// at() throws when an element is missing or p is not an array, and fromJson turns that into no
// state. Elements after the second are ignored.
engine::Vec2 vec2(const Document& p) { return {p.at(0).get<float>(), p.at(1).get<float>()}; }

std::optional<engine::Vec2> maybeVec2(const Document& p) {
    if (p.is_null()) return std::nullopt;
    return vec2(p);
}

// Pieces are appended, so s.tray must be empty on entry, as it is in the fresh State that
// fromDocument passes.
void readTray(const Document& json, State& s) {
    for (const Document& p : json.at("tray")) {
        s.tray.push_back({p.at("slot").get<int>(), p.at("type").get<int>(),
                          {p.at("x").get<float>(), p.at("y").get<float>()}, p.at("scale").get<float>(),
                          vec2(p.at("rest"))});
    }
    // Only an explicit null means that nothing is selected; a missing key still throws.
    if (!json.at("selected").is_null()) s.selected = json.at("selected").get<int>();
    s.highlight = json.at("highlight").get<std::vector<int>>();
    s.previews = json.at("previews").get<std::vector<int>>();
}

void readOverlays(const Document& json, State& s) {
    const Document& pause = json.at("pause");
    // The braces fill the struct by position. The two sound flags are both bool, so swapping them
    // would still compile and give a wrong state.
    s.pause = {pause.at("shown").get<bool>(), pause.at("score_label").get<std::string>(),
               pause.at("sound_on_visible").get<bool>(), pause.at("sound_off_visible").get<bool>()};
    const Document& over = json.at("over");
    s.over = {over.at("shown").get<bool>(), over.at("score_label").get<std::string>(),
              over.at("best_label").get<std::string>(), over.at("new_mark").get<bool>()};
    s.videoPanel = json.at("video_panel").get<bool>();
    const Document& b = json.at("buttons");
    // Also filled by position: all seven have the same type, so their order must follow the
    // declaration of ButtonCentres.
    s.buttons = {maybeVec2(b.at("pause")),     maybeVec2(b.at("resume")),        maybeVec2(b.at("sound_on")),
                 maybeVec2(b.at("sound_off")), maybeVec2(b.at("pause_restart")), maybeVec2(b.at("over_restart")),
                 maybeVec2(b.at("video"))};
}

void readStore(const Document& json, State& s) {
    using Type = engine::SettingsStore::Type;
    // The sorted document yields its keys in order, so s.store comes out sorted by key with each
    // key once, which is what store() relies on when the state is written again.
    for (const auto& [key, value] : json.at("store").items()) {
        if (value.is_boolean()) s.store.push_back({key, Type::Boolean, value.get<bool>() ? 1 : 0});
        else s.store.push_back({key, Type::Integer, value.get<int>()});
    }
}

// Throws on the first field that is missing or of an unsuitable type, so it must be called inside
// a try block, as fromJson does. The half-filled State is then dropped.
State fromDocument(const Document& json) {
    State s;
    s.time = json.at("time").get<double>();
    s.scoreLabel = json.at("score_label").get<std::string>();
    s.bestLabel = json.at("best_label").get<std::string>();
    const Document& board = json.at("board");
    const Document& centres = json.at("cells");
    // Indexing a const array does no bounds check, so both sizes are tested before the loop reads
    // them.
    if (board.size() != kCells || centres.size() != kCells) throw std::out_of_range("not 100 cells");
    for (std::size_t k = 0; k < kCells; ++k) {
        s.board[k] = board[k].get<int>();
        s.cells[k] = vec2(centres[k]);
    }
    readTray(json, s);
    s.gameOver = json.at("game_over").get<bool>();
    readOverlays(json, s);
    readStore(json, s);
    s.sounds = json.at("sounds").get<std::vector<std::string>>();
    s.host = json.at("host").get<std::vector<std::string>>();
    s.log = json.at("log").get<std::vector<std::string>>();
    for (const Document& p : json.at("popups")) {
        s.popups.push_back({p.at("text").get<std::string>(), {p.at("x").get<float>(), p.at("y").get<float>()},
                            p.at("scale").get<float>(), p.at("opacity").get<int>()});
    }
    return s;
}

}  // namespace

// Control characters inside strings are escaped when dumped, so a line break in a log entry does
// not split the line.
std::string toJson(const State& s) { return compactText(document(s)); }

std::optional<State> fromJson(std::string_view line) {
    // With exceptions off, malformed text gives a discarded value, which is not an object. Bad
    // syntax and a top level of another kind therefore both end in the test below.
    const Document json = Document::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    // The library's exceptions and the out_of_range for a wrong cell count both derive from
    // std::exception, so one handler takes them.
    try {
        return fromDocument(json);
    } catch (const std::exception&) {  // a field missing or of another type
        return std::nullopt;
    }
}

}  // namespace host
