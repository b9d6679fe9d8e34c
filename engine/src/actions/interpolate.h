#pragma once
// Linear interpolation that lands exactly on the end value at progress 1.
namespace engine {

inline float interpolate(float from, float to, float t) {
    return t >= 1.0f ? to : from + (to - from) * t;
}

}  // namespace engine
