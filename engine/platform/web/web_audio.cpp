// Effects through Web Audio: each file decoded once into a buffer (by the browser, in a task after
// the one that loads it), each play a new buffer source through a gain and pan into a shared
// effects gain. Plays of one level, pan and channel count
// share that gain and pan (mixing is linear, so the sound is the one separate nodes give), which
// keeps a play to one new node: a drop plays one on the touch that makes it.
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/web_backend.h"

namespace engine::web {

namespace {

constexpr const char* kTag = "audio";
// The debug record keeps the latest plays only, so a page nobody reads stays small.
constexpr std::size_t kPlayedKept = 256;

// The page's audio: the preloaded effects are decoded in tasks of their own after the one that
// asked (the game's first frame preloads every effect), each file in its own task, through an
// offline context (no sound device to open); the browser decodes off the main thread. The context
// that plays is made in a task after the first press on the page (the gestures that count as user
// activation) and the frame that follows it, so neither the start, the press nor the frame that
// shows it pays for it; browsers may start it suspended, and that press, or the next, resumes it.
EM_JS(int, js_audio_ready, (), {
    if (Module.gridzAudio) return Module.gridzAudio.available ? 1 : 0;
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = {available: Boolean(Context), context: null, buffers: new Map(), chains: new Map(), effects: null,
                   volume: 1, nextHandle: 1, started: 0};
    Module.gridzAudio = audio;
    if (!Context) {
        console.warn("audio: this browser has no Web Audio; the game plays silently");
        return 0;
    }
    audio.open = () => {
        if (audio.context) return audio.context;
        audio.context = new Context();
        audio.effects = audio.context.createGain();
        audio.effects.gain.value = audio.volume;
        audio.effects.connect(audio.context.destination);
        return audio.context;
    };
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    audio.decoder = () => {
        if (!Offline) return audio.open();
        if (!audio.offline) audio.offline = new Offline(1, 1, 44100);
        return audio.offline;
    };
    const resume = () => {
        if (audio.context.state !== "suspended") return;
        audio.context.resume().catch((error) => console.warn("audio: could not start (" + error + ")"));
    };
    let opening = false;
    const unlock = () => {
        if (audio.context) return resume();
        if (opening) return;
        opening = true;
        // After the next frame, which shows what the press did: making a context takes a while.
        requestAnimationFrame(() => setTimeout(() => {
            audio.open();
            resume();
            warm();
        }, 0));
    };
    for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
    }
    // The gain and pan that plays of one level, pan and channel count share, made on first use.
    audio.level = (gain, pan, channels) => {
        const key = gain + " " + pan + " " + channels;
        let level = audio.chains.get(key);
        if (level) return level;
        level = audio.context.createGain();
        level.gain.value = gain;
        let chain = level;
        if (audio.context.createStereoPanner) {
            const panner = audio.context.createStereoPanner();
            panner.pan.value = pan;
            chain = chain.connect(panner);
        }
        chain.connect(audio.effects);
        if (audio.chains.size < 16) audio.chains.set(key, level);  // a few kept; any others play alone
        return level;
    };
    // With the context come what the first play needs, the node kinds and the full-level centred
    // chain of each decoded effect, so the touch that plays it does not pay for that.
    const warm = () => {
        audio.context.createBufferSource();
        for (const buffer of audio.buffers.values()) if (buffer) audio.level(1, 0, buffer.numberOfChannels);
    };
    return 1;
});

EM_JS(void, js_audio_decode, (const char* nameText, const void* bytes, int length), {
    const audio = Module.gridzAudio;
    const name = UTF8ToString(nameText);
    const data = HEAPU8.slice(bytes, bytes + length).buffer;  // a copy: decoding comes later
    audio.buffers.set(name, null);
    setTimeout(() => audio.decoder().decodeAudioData(data).then(
        (buffer) => audio.buffers.set(name, buffer),
        (error) => console.warn("audio: cannot decode \"" + name + "\" (" + error + ")")), 0);
});

// Returns the play handle, 0 when nothing could start (not decoded yet, or audio still locked).
EM_JS(int, js_audio_play, (const char* nameText, int loop, float pitch, float pan, float gain), {
    const audio = Module.gridzAudio;
    const buffer = audio.buffers.get(UTF8ToString(nameText));
    if (!buffer || !audio.context || audio.context.state !== "running") return 0;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    if (loop !== 0) source.loop = true;  // the defaults are left alone: each setting costs a play
    if (pitch !== 1) source.playbackRate.value = pitch;
    const level = audio.level(gain, pan, buffer.numberOfChannels);
    source.connect(level);
    source.start();
    audio.started += 1;
    return audio.nextHandle++;
});

// Tells the page's script that the game played an effect, so the host can add to it (a vibration).
EM_JS(void, js_effect_played, (const char* nameText), {
    if (Module.onEffectPlayed) Module.onEffectPlayed(UTF8ToString(nameText));
});

EM_JS(void, js_audio_effects_volume, (float volume), {
    const audio = Module.gridzAudio;
    audio.volume = volume;
    if (audio.effects) audio.effects.gain.value = volume;
});

}  // namespace

bool WebAudio::load(const std::string& file) {
    if (std::find(loaded_.begin(), loaded_.end(), file) != loaded_.end()) return true;
    if (!js_audio_ready()) return false;
    loaded_.push_back(file);  // tried once: a missing file is reported once, not at every play
    const auto bytes = resources_.readFile(file);
    if (!bytes || bytes->empty()) {
        logWarning(kTag, "sound file missing or empty: " + file);
        return false;
    }
    js_audio_decode(file.c_str(), bytes->data(), static_cast<int>(bytes->size()));
    return true;
}

void WebAudio::preloadEffect(const std::string& file) { load(file); }

int WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
    played_.push_back(file);
    js_effect_played(file.c_str());
    if (!load(file)) return 0;
    return js_audio_play(file.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudio::setEffectsVolume(float volume) {
    if (js_audio_ready()) js_audio_effects_volume(volume);
}

std::vector<std::string> WebAudio::takePlayed() {
    std::vector<std::string> out;
    out.swap(played_);
    return out;
}

}  // namespace engine::web
