// Effects through Web Audio: each file decoded once into a buffer (by the browser, in a task after
// the one that loads it), each play a buffer source through a gain and pan into a shared effects
// gain. Plays of one level, pan and channel count share that gain and pan (mixing is linear, so
// the sound is the one separate nodes give), and each effect's next source is made ahead (once the
// effect is decoded and the context made, then in the task where its last play ends): a drop
// plays one on the touch that makes it, and only starts it.
// The page knows each file by an id (its index in loaded_), so a play hands it no text.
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
// that plays is made after the first press on the page (the gestures that count as user
// activation), in a task once the game rests (two frames in a row drew nothing, or a
// second passed): making it takes tens of milliseconds, which would hold back the frame
// that shows the press or a glide, clear or deal it started. Browsers may start it suspended,
// and that press, or the next, resumes it.
EM_JS(int, js_audio_ready, (), {
    if (Module.gridzAudio) return Module.gridzAudio.available ? 1 : 0;
    const Context = window.AudioContext || window.webkitAudioContext;
    // `sounds` holds each decoded file by its id: its name, its buffer, its next source and the
    // chain that source is connected to.
    const audio = {available: Boolean(Context), context: null, running: false, resuming: false, sounds: [],
                   chains: new Map(), effects: null, volume: 1, nextHandle: 1, started: 0};
    Module.gridzAudio = audio;
    if (!Context) {
        console.warn("audio: this browser has no Web Audio; the game plays silently");
        return 0;
    }
    let resumeAsked = false;  // by a press since the context last ran (resume, below)
    audio.open = () => {
        if (audio.context) return audio.context;
        const context = new Context();
        audio.context = context;
        // Kept from the context's own events, which a play then reads for free.
        audio.running = context.state === "running";
        context.addEventListener("statechange", () => {
            audio.running = context.state === "running";
            if (audio.running) resumeAsked = false;
        });
        audio.effects = context.createGain();
        audio.effects.gain.value = audio.volume;
        audio.effects.connect(context.destination);
        return context;
    };
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    audio.decoder = () => {
        if (!Offline) return audio.open();
        if (!audio.offline) audio.offline = new Offline(1, 1, 44100);
        return audio.offline;
    };
    // A press resumes a suspended context (one a browser started so, or suspended later), or one
    // WebKit reports "interrupted" (a call or another app took the sound), which stays so until the
    // page resumes it. The plays of that press's own task start too, and sound once the context
    // runs: the drop that resumes it is heard. Only the first press after the context last ran
    // lets them through, so a context that never resumes (no sound device) does not gather
    // waiting sources. The resume asked when the context is made is no press's: browsers that
    // want one ignore it.
    const resume = (byPress) => {
        const state = audio.context.state;
        if (audio.running || (state !== "suspended" && state !== "interrupted")) return;
        if (byPress && !resumeAsked) {
            resumeAsked = true;
            audio.resuming = true;
            setTimeout(() => { audio.resuming = false; }, 0);
        }
        audio.context.resume().catch((error) => console.warn("audio: could not start (" + error + ")"));
    };
    let opening = false;
    const unlock = () => {
        if (audio.context) return resume(true);
        if (opening) return;
        opening = true;
        const quietFrames = 2, quietWaitMs = 1000;
        const until = performance.now() + quietWaitMs;
        const whenQuiet = () => {
            if ((Module.gridzQuietFrames || 0) < quietFrames && performance.now() < until) {
                return requestAnimationFrame(whenQuiet);
            }
            setTimeout(() => {
                audio.open();
                resume(false);
                warm();
            }, 0);
        };
        // From the frame after the next: the count read then has seen the frame of the press.
        requestAnimationFrame(() => requestAnimationFrame(whenQuiet));
    };
    for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
        window.addEventListener(type, unlock, {capture: true, passive: true});
    }
    // The gain and pan that plays of one level, pan and channel count share, made on first use.
    // The last one found is kept with its numbers: plays mostly repeat it, and its text key costs
    // three number conversions.
    let last = {gain: NaN, pan: NaN, channels: NaN, level: null};
    audio.level = (gain, pan, channels) => {
        if (gain === last.gain && pan === last.pan && channels === last.channels) return last.level;
        const level = audio.chain(gain, pan, channels);
        last = {gain: gain, pan: pan, channels: channels, level: level};
        return level;
    };
    audio.chain = (gain, pan, channels) => {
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
    // The next source of a decoded effect, made ahead of its play: its buffer set and connected to
    // the full-level centred chain, which a play of another level trades for its own. A source
    // plays once, so each play that ends makes the next.
    audio.prepare = (sound) => {
        if (!audio.context || !sound.buffer || sound.next) return;
        const source = audio.context.createBufferSource();
        source.buffer = sound.buffer;
        sound.nextLevel = audio.level(1, 0, sound.buffer.numberOfChannels);
        source.connect(sound.nextLevel);
        source.onended = () => audio.prepare(sound);
        sound.next = source;
    };
    // With the context come what the first play of each decoded effect needs.
    const warm = () => {
        for (const sound of audio.sounds) if (sound) audio.prepare(sound);
    };
    return 1;
});

// Names the file of `id` to the page, for its script (js_effect_played) and its audio.
EM_JS(void, js_audio_name, (int id, const char* nameText), {
    const names = Module.gridzSoundNames || (Module.gridzSoundNames = []);
    names[id] = UTF8ToString(nameText);
});

EM_JS(void, js_audio_decode, (int id, const void* bytes, int length), {
    const audio = Module.gridzAudio;
    const sound = {name: Module.gridzSoundNames[id], buffer: null, next: null, nextLevel: null};
    const data = HEAPU8.slice(bytes, bytes + length).buffer;  // a copy: decoding comes later
    audio.sounds[id] = sound;
    setTimeout(() => audio.decoder().decodeAudioData(data).then(
        (buffer) => {
            sound.buffer = buffer;
            audio.prepare(sound);
        },
        (error) => console.warn("audio: cannot decode \"" + sound.name + "\" (" + error + ")")), 0);
});

// Returns the play handle, 0 when nothing could start (no Web Audio, not decoded yet, or audio
// still locked). js_audio_ready has run: every id comes from a load, which calls it first.
EM_JS(int, js_audio_play, (int id, int loop, float pitch, float pan, float gain), {
    const audio = Module.gridzAudio;
    const sound = audio.sounds[id];
    if (!sound || !sound.buffer || !(audio.running || audio.resuming)) return 0;
    const level = audio.level(gain, pan, sound.buffer.numberOfChannels);
    let source = sound.next;
    sound.next = null;
    if (!source) {
        source = audio.context.createBufferSource();
        source.buffer = sound.buffer;
        source.onended = () => audio.prepare(sound);
        source.connect(level);
    } else if (sound.nextLevel !== level) {
        source.disconnect();
        source.connect(level);
    }
    if (loop !== 0) source.loop = true;  // the defaults are left alone: each setting costs a play
    if (pitch !== 1) source.playbackRate.value = pitch;
    source.start();
    audio.started += 1;
    return audio.nextHandle++;
});

// Tells the page's script that the game played an effect, so the host can add to it (a vibration).
EM_JS(void, js_effect_played, (int id), {
    if (Module.onEffectPlayed) Module.onEffectPlayed(Module.gridzSoundNames[id]);
});

EM_JS(void, js_audio_effects_volume, (float volume), {
    const audio = Module.gridzAudio;
    audio.volume = volume;
    if (audio.effects) audio.effects.gain.value = volume;
});

}  // namespace

int WebAudio::load(const std::string& file) {
    const auto known = std::find(loaded_.begin(), loaded_.end(), file);
    if (known != loaded_.end()) return static_cast<int>(known - loaded_.begin());
    const int id = static_cast<int>(loaded_.size());
    loaded_.push_back(file);  // tried once: a missing file is reported once, not at every play
    js_audio_name(id, file.c_str());
    if (!js_audio_ready()) return id;
    const auto bytes = resources_.readFile(file);
    if (!bytes || bytes->empty()) {
        logWarning(kTag, "sound file missing or empty: " + file);
        return id;
    }
    js_audio_decode(id, bytes->data(), static_cast<int>(bytes->size()));
    return id;
}

void WebAudio::preloadEffect(const std::string& file) { load(file); }

void WebAudio::warmUp() { playEffect({}, false, 1.0f, 0.0f, 1.0f); }

int WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (file.empty()) return 0;  // the warm-up's call: nothing to play
    if (played_.size() >= kPlayedKept) played_.erase(played_.begin());
    played_.push_back(file);
    const int id = load(file);
    js_effect_played(id);
    return js_audio_play(id, loop ? 1 : 0, pitch, pan, gain);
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
