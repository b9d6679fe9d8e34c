/*
 * Connects the game's host calls to functions the page's script supplies. Each name is looked for
 * once, at registration, and the registered function then calls it by name on window.gridzHost.
 */
#include "page_host.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/host_bridge.h"
#include "native_entry.h"
#include "web_host.h"

namespace gridz::web {

namespace {

EM_JS(int, js_host_has, (const char* name), {
    const host = window.gridzHost;
    return host && typeof host[UTF8ToString(name)] === "function" ? 1 : 0;
});

// A throwing host method is reported on the console and answers false; the game goes on.
EM_JS(int, js_host_call, (const char* nameText), {
    const name = UTF8ToString(nameText);
    try {
        return window.gridzHost[name]() ? 1 : 0;
    } catch (error) {
        console.error("host: " + name + " failed: " + error);
        return 0;
    }
});

}  // namespace

void registerPageHost(engine::RegistryBridge& bridge, WebHost& host) {
    for (const char* name : {kShowInterAd.name, kPlayVideoAd.name}) {
        if (!js_host_has(name)) continue;
        // The name is copied because the loop variable changes, but host is held by reference and
        // must outlive the bridge's use of this function. Recording comes first, so a method that
        // throws is still recorded.
        bridge.addVoid(kHostActivityClass, name, [&host, name] {
            host.recordHostCall(name);
            js_host_call(name);
        });
    }
    if (js_host_has(kHasVideoAd.name)) {
        bridge.addBoolean(kHostActivityClass, kHasVideoAd.name, [&host] {
            host.recordHostCall(kHasVideoAd.name);
            return js_host_call(kHasVideoAd.name) != 0;
        });
    }
}

}  // namespace gridz::web
