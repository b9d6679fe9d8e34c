// The resource list the hosts check before the game starts holds everything the game loads: every
// sprite on screen through a whole game (start, pause, the video panel, the end with its marks and
// new-best overlay) is named in it, and so is every sound played. A picture the game adds without
// adding it to the list would go unchecked, and a damaged one would start the game again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/sprite.h"
#include "engine/stage.h"
#include "host/game_resources.h"
#include "scenario_game.h"

namespace scenario {
namespace {

void collectImages(const engine::Node& node, std::set<std::string>& out) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && !sprite->imageName().empty()) {
        out.insert(sprite->imageName());
    }
    for (const engine::Node* child : node.getChildren()) collectImages(*child, out);
}

class GameResourcesInPlay : public HarnessGameTest {
protected:
    // Notes what is on screen and what was played since the last look.
    host::State look() {
        collectImages(*engine::Stage::get().getRunningScene(), seen);
        host::State s = state();
        sounds.insert(s.sounds.begin(), s.sounds.end());
        return s;
    }

    std::set<std::string> seen;
    std::set<std::string> sounds;
};

TEST_F(GameResourcesInPlay, EverythingTheGameShowsAndPlaysIsOnTheCheckedList) {
    // A checkerboard: the single cell dropped on it ends the game with a new best.
    start(join({boardEntries({".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3",
                              "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3.", ".3.3.3.3.3", "3.3.3.3.3."}),
                trayEntries({3, 4, 0}), integer("usaer_data_last_score", 50)}),
          /*video=*/true);
    press(look().buttons.pause);
    press(look().buttons.resume);
    dropSlot(1, 1, 0);
    game->wait(1);
    look();  // the closing effect's marks
    game->wait(3);
    const host::State s = look();
    EXPECT_TRUE(s.over.shown);
    EXPECT_TRUE(s.over.newMark);

    const engine::ResourceList list = host::gameResources();
    std::set<std::string> listed(list.images.begin(), list.images.end());
    for (const auto& atlas : list.atlases) listed.insert(atlas.frames.begin(), atlas.frames.end());
    for (const std::string& image : seen) EXPECT_TRUE(listed.count(image)) << image << " is not on the list";
    EXPECT_TRUE(seen.count("res/8.png") && seen.count("res/NEW.png") && seen.count("bg.jpg"));  // the walk saw them
    for (const std::string& sound : sounds) {
        EXPECT_NE(std::find(list.sounds.begin(), list.sounds.end(), sound), list.sounds.end()) << sound;
    }
    EXPECT_TRUE(sounds.count("btn.mp3") && sounds.count("over1.mp3"));
}

}  // namespace
}  // namespace scenario
