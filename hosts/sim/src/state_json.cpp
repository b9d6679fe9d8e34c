// The `state` line: one JSON object, fields in the contract's order.
#include <cmath>

#include "sim/json_writer.h"
#include "sim/state.h"

namespace sim {
namespace {

// x comes first, so the point (3, 4) is written as [3,4].
void point(JsonWriter& json, engine::Vec2 p) { json.beginArray().value(p.x).value(p.y).endArray(); }

// A missing point is written as null, so a key the caller has just written still gets its value.
void point(JsonWriter& json, const std::optional<engine::Vec2>& p) {
    if (p) point(json, *p);
    else json.null();
}

void texts(JsonWriter& json, const std::vector<std::string>& lines) {
    json.beginArray();
    for (const auto& line : lines) json.value(line);
    json.endArray();
}

// Adds its keys to the object the caller has open and closes only its own arrays; the other
// section helpers below work the same way.
void board(JsonWriter& json, const State& s) {
    json.key("board").beginArray();
    for (int v : s.board) json.value(v);
    json.endArray();
    json.key("cells").beginArray();
    for (engine::Vec2 c : s.cells) point(json, c);
    json.endArray();
}

// The current position is spread over the x and y keys, while rest is written as one point.
void tray(JsonWriter& json, const State& s) {
    json.key("tray").beginArray();
    for (const auto& p : s.tray) {
        json.beginObject().key("slot").value(p.slot).key("type").value(p.type);
        json.key("x").value(p.position.x).key("y").value(p.position.y).key("scale").value(p.scale);
        json.key("rest");
        point(json, p.rest);
        json.endObject();
    }
    json.endArray();
    json.key("selected");
    // Tests whether there is a selection, not its value, so a selected 0 is written as 0 and only
    // no selection as null.
    if (s.selected) json.value(*s.selected);
    else json.null();
    json.key("previews").beginArray();
    for (int index : s.previews) json.value(index);
    json.endArray();
}

void overlays(JsonWriter& json, const State& s) {
    json.key("pause").beginObject().key("shown").value(s.pause.shown);
    json.key("score_label").value(s.pause.scoreLabel);
    json.key("sound_on_visible").value(s.pause.soundOnVisible);
    json.key("sound_off_visible").value(s.pause.soundOffVisible).endObject();
    json.key("over").beginObject().key("shown").value(s.over.shown);
    json.key("score_label").value(s.over.scoreLabel).key("best_label").value(s.over.bestLabel);
    json.key("new_mark").value(s.over.newMark).endObject();
    // Both objects above are closed by now, so this key lands beside pause and over, not inside
    // them.
    json.key("video_panel").value(s.videoPanel);
}

void buttons(JsonWriter& json, const ButtonCentres& b) {
    json.key("buttons").beginObject();
    // Pointers avoid copying the centres and stay valid because b outlives the table. The table's
    // order is the output's order, and a button without a centre keeps its key, with null.
    const std::pair<const char*, const std::optional<engine::Vec2>*> all[] = {
        {"pause", &b.pause}, {"resume", &b.resume}, {"sound_on", &b.soundOn},
        {"sound_off", &b.soundOff}, {"pause_restart", &b.pauseRestart},
        {"over_restart", &b.overRestart}, {"video", &b.video}};
    for (const auto& [name, centre] : all) {
        json.key(name);
        point(json, *centre);
    }
    json.endObject();
}

void store(JsonWriter& json, const State& s) {
    json.key("store").beginObject();
    for (const auto& e : s.store) {
        json.key(e.key);
        // Comparing with zero picks the writer's true or false for a Boolean entry, so a stored 1
        // reads as true; entries of other types keep their value.
        if (e.type == engine::SettingsStore::Type::Boolean) json.value(e.value != 0);
        else json.value(e.value);
    }
    json.endObject();
}

void popups(JsonWriter& json, const State& s) {
    json.key("popups").beginArray();
    for (const auto& p : s.popups) {
        json.beginObject().key("text").value(p.text);
        json.key("x").value(p.position.x).key("y").value(p.position.y);
        json.key("scale").value(p.scale).key("opacity").value(p.opacity).endObject();
    }
    json.endArray();
}

}  // namespace

// The order of the calls here is the order of the fields. Each key must be followed by exactly one
// value, array or object before the next key.
std::string toJson(const State& s) {
    JsonWriter json;
    json.beginObject();
    // Rounds to six decimals: 0.30000000000000004 becomes 300000 after scaling and rounding, then
    // 0.3.
    json.key("time").value(std::round(s.time * 1e6) / 1e6);  // frame sums drift in the last digits
    json.key("score_label").value(s.scoreLabel).key("best_label").value(s.bestLabel);
    board(json, s);
    tray(json, s);
    json.key("game_over").value(s.gameOver);
    overlays(json, s);
    buttons(json, s.buttons);
    store(json, s);
    json.key("sounds");
    texts(json, s.sounds);
    json.key("host");
    texts(json, s.host);
    json.key("log");
    texts(json, s.log);
    popups(json, s);
    json.endObject();
    return json.text();
}

}  // namespace sim
