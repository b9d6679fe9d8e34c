// The native exit: whatever a run left in the process is gone, as in a new process.
#include <gtest/gtest.h>

#include <memory>

#include "native_entry.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "support/counting_store.h"

namespace {

// Runs the native entry points through a whole life, from init and launch to a few frames and
// shutdown, and checks that the stage, the application pointer and the sound global are back at
// their starting state. A store that counts commits shows that shutdown commits exactly once. A
// second view of another shape then shows that the cached phone-or-tablet answer was forgotten
// too.
std::unique_ptr<engine::View> viewWithDesign(float width, float height) {
    auto view = std::make_unique<engine::View>("test");
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
    return view;
}

TEST(NativeExit, CommitsTheStoreAndLeavesTheProcessAsNew) {
    // Clears what earlier tests in this process left behind, so the run starts as new.
    gridz_native_shutdown();
    engine::Stage& stage = engine::Stage::get();
    int commits = 0;
    stage.setSettings(std::make_unique<testing_support::CountingStore>(commits));
    stage.resources().setRoot(GRIDZ_RESOURCES);
    stage.setView(viewWithDesign(1536, 2048));
    gridz_native_init(nullptr, nullptr);
    ASSERT_TRUE(stage.launch());
    for (int i = 0; i < 3; ++i) stage.frame(1.0 / 60.0);
    ASSERT_NE(stage.getRunningScene(), nullptr);
    ASSERT_FALSE(pavoGameUtil::isPhone()) << "a tablet's proportions, kept for the run";
    ASSERT_NE(pavoSoundMgr::getInstance(), nullptr);

    const int before = commits;
    gridz_native_shutdown();
    EXPECT_EQ(commits, before + 1) << "the last frame's writes reach the store";
    EXPECT_EQ(engine::Application::current(), nullptr);
    EXPECT_EQ(stage.getRunningScene(), nullptr);
    EXPECT_EQ(stage.getView(), nullptr);
    EXPECT_EQ(stage.time(), 0.0);
    EXPECT_EQ(gSound, nullptr);
    stage.setView(viewWithDesign(1080, 2340));
    EXPECT_TRUE(pavoGameUtil::isPhone()) << "the next run reads its own visible size";
    gridz_native_shutdown();
}

}  // namespace
