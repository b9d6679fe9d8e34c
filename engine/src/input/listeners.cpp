/*
 * Creates the listeners through makeRef; only the custom kind stores anything here, its name and
 * callback, and its init() always returns true.
 */
#include "engine/input.h"

namespace engine {

TouchListener* TouchListener::create() { return makeRef<TouchListener>(); }

KeyListener* KeyListener::create() { return makeRef<KeyListener>(); }

CustomListener* CustomListener::create(const std::string& name, Callback callback) {
    return makeRef<CustomListener>(name, std::move(callback));
}

bool CustomListener::init(const std::string& name, Callback callback) {
    name_ = name;
    callback_ = std::move(callback);
    return true;
}

}  // namespace engine
