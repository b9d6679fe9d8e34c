#pragma once
// The native entry the host calls once at start, before it asks for the context attributes.

extern "C" void gridz_native_init(void* env, void* activity);
