#pragma once
// A clean stage for each test, with a running scene and helpers to run frames.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace enginetest {

inline constexpr double kFrame = 1.0 / 60.0;
// The engine knows no game: its tests describe one of a phone's portrait size.
inline constexpr engine::GameDescription kTestGame{"engine test", {750, 1334}};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Stage::get().reset();
        engine::Stage::get().describeGame(kTestGame);
        scene = engine::Scene::create();
        engine::Stage::get().runWithScene(scene);
    }
    void TearDown() override { engine::Stage::get().reset(); }

    static engine::Stage& stage() { return engine::Stage::get(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) stage().frame(kFrame);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
