#pragma once
// The host activity's static methods, as the page's script provides them on window.gridzHost.
namespace engine {
class RegistryBridge;
}

namespace gridz::web {

class WebHost;

// Registers showInterAd ()V, hasVideoAd ()Z and playVideoAd ()V for each one the page's host
// object has; a method it lacks stays unregistered, so the game's look-up answers "not found".
void registerPageHost(engine::RegistryBridge& bridge, WebHost& host);

}  // namespace gridz::web
