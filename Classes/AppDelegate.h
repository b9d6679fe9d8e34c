#pragma once
// The application delegate: context attributes, view and design size, first scene, and the frame
// loop across background and foreground.
#include "engine/geometry.h"
#include "engine/stage.h"

class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 750.0f;
    static constexpr float kDesignHeight = 1334.0f;

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // A frame of a new shape gets the design size a launch in it would choose, and the running
    // game is laid out again for it.
    void applicationDidChangeFrame(engine::Size launchFrame) override;
    engine::ContextAttributes contextAttributes() override;

    // The design size for a frame: the frame scaled by the larger of 750 / w and 1334 / h.
    static engine::Size designSizeFor(engine::Size frame);
};
