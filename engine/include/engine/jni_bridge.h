#pragma once
// The host bridge over JNI, for a game that runs inside a Java virtual machine.
#include <jni.h>

#include <memory>

#include "engine/host_bridge.h"

namespace engine {

// Static methods of Java classes, called from any thread (a native thread is attached on first
// use and detached when it ends). Classes are resolved through `classLoader` when one is given
// (take it while a Java thread runs: a natively attached thread's FindClass sees only system
// classes); without one through FindClass. The bridge keeps its own global reference to it.
// Only "()V" and "()Z" methods are offered; a Java exception thrown by a host method is cleared
// and logged, and a boolean call then answers false.
std::unique_ptr<HostBridge> makeJniBridge(JavaVM* vm, jobject classLoader = nullptr);

// The class loader of `anchor` (a local reference), or nullptr with any exception cleared.
jobject classLoaderOf(JNIEnv* env, jclass anchor);

}  // namespace engine
