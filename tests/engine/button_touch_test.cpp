/*
 * Sends touches through the stage to image buttons and compares the handler calls, logged as words
 * in order, with the expected list. A touch belongs to the button it began on: that button hears
 * the later phases even when the finger has left it, and a click follows "ended" when the touch
 * ends inside. The tests vary where the touch goes, whether the button can be reached, what its
 * handlers change during the touch, and its scale. One test follows the image shown instead of the
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "stage_fixture.h"

namespace {

using namespace engine;
using enginetest::StageTest;

std::string phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached for a value outside the four phases, so that the function still returns a string.
    return "?";
}

class ButtonTest : public StageTest {
protected:
    // A 100 x 60 button centred on (200, 300), without images: touches need only its size.
    ImageButton* makeButton(Node* parent) {
        // Empty image names still give a usable button, but no size, so the size is set by hand.
        ImageButton* button = ImageButton::create("", "", "", ImageSource::File);
        button->setContentSize({100, 60});
        button->setPosition(200, 300);
        // Both handlers write to the same log, which makes the order of "ended" and "click"
        // visible.
        button->setTouchHandler([this](ImageButton*, TouchPhase p) { log.push_back(phaseName(p)); });
        button->setClickHandler([this](ImageButton*) { log.push_back("click"); });
        parent->addChild(button);
        return button;
    }
    // Began at the first point, moves through the middle ones, `last` at the final one.
    static void touchPath(const std::vector<Vec2>& points, TouchPhase last = TouchPhase::Ended) {
        // The list must not be empty. Two points give no move at all; three give one, at the
        // middle point.
        stage().touch(TouchPhase::Began, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i) stage().touch(TouchPhase::Moved, points[i]);
        stage().touch(last, points.back());
    }
    std::vector<std::string> log;
};

TEST_F(ButtonTest, ClickOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        TouchPhase last;
        std::vector<std::string> expected;
    };
    // The button covers x 150 to 250 and y 270 to 330. "Edge counts" uses two opposite corners, so
    // the borders belong to it on all four sides, while (260, 300) is 10 outside.
    const Case cases[] = {
        {"tap inside", {{200, 300}, {200, 300}}, TouchPhase::Ended, {"began", "ended", "click"}},
        {"edge counts", {{150, 270}, {250, 330}}, TouchPhase::Ended, {"began", "ended", "click"}},
        {"slides out", {{200, 300}, {400, 300}, {400, 300}}, TouchPhase::Ended,
         {"began", "moved", "ended"}},
        {"out and back", {{200, 300}, {400, 300}, {210, 310}}, TouchPhase::Ended,
         {"began", "moved", "ended", "click"}},
        {"cancelled", {{200, 300}, {200, 300}}, TouchPhase::Cancelled, {"began", "cancelled"}},
        {"begins outside", {{260, 300}, {200, 300}}, TouchPhase::Ended, {}},
    };
    // One button serves all the cases, so a touch or highlight left over from one would disturb
    // the next.
    ImageButton* button = makeButton(scene);
    for (const Case& c : cases) {
        log.clear();
        touchPath(c.path, c.last);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ButtonTest, ClaimsNothingWhenDisabledHiddenOrOffTheScene) {
    struct Case { const char* name; std::function<void(ImageButton*, Node*)> change; };
    const Case cases[] = {
        {"disabled", [](ImageButton* b, Node*) { b->setEnabled(false); }},
        {"parent hidden", [](ImageButton*, Node* p) { p->setVisible(false); }},
        {"removed", [](ImageButton* b, Node*) { b->removeFromParentAndCleanup(false); }},
        {"moved away", [](ImageButton*, Node* p) { p->setPositionX(-1334); }},
    };
    for (const Case& c : cases) {
        log.clear();
        Node* panel = Node::create();
        scene->addChild(panel);
        // The reference keeps the button alive in the "removed" case, where its parent lets go of
        // it before the touches are sent.
        RefPtr<ImageButton> button = makeButton(panel);
        c.change(button.get(), panel);
        stage().touch(TouchPhase::Began, {200, 300});
        stage().touch(TouchPhase::Ended, {200, 300});
        EXPECT_TRUE(log.empty()) << c.name;
        // Clears the panel away so that a button from this case cannot answer the next case's
        // touches.
        panel->removeFromParent();
    }
}

TEST_F(ButtonTest, PressActsOnBeganAndSwallowsTheTouchFromTheMaskBelow) {
    bool maskTouched = false;
    ColorLayer* mask = ColorLayer::create({0, 0, 0, 255}, 750, 1334);
    // Order -1 puts the mask below the button, so the button is offered the touch first.
    scene->addChild(mask, -1);
    TouchListener* all = TouchListener::create();
    all->setSwallowTouches(true);
    // The assignment also yields true, so the mask would claim the touch if it ever received it.
    all->onBegan = [&](const Touch&) { return maskTouched = true; };
    stage().events().addTouchListener(all, mask);
    ImageButton* button = makeButton(scene);
    // The press hides the overlay: the mask goes and the button moves off screen.
    button->setTouchHandler([&](ImageButton* b, TouchPhase p) {
        // This handler takes the place of the one from makeButton, but the click handler stays, so
        // a click would still appear in the log.
        log.push_back(phaseName(p));
        if (p == TouchPhase::Began) {
            b->setScale(0.8f);
            // Removes a node that has a registered listener while the touch is still being
            // delivered, which the dispatcher must cope with.
            mask->removeFromParent();
            b->setPositionX(-1334);
        } else if (p == TouchPhase::Ended) {
            b->setScale(1.0f);
        }
    });
    touchPath({{200, 300}, {200, 300}});
    EXPECT_FALSE(maskTouched);
    // "ended" still arrives after the button has moved away, because the button claimed the touch
    // on "began". There is no click, since the touch no longer ends inside it.
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(stage().events().touchListenerCount(), 1u) << "the mask's listener went with it";
}

// The image shown: the one visible child sprite.
std::string shownImage(const ImageButton* button) {
    std::string shown;
    for (Node* child : button->getChildren()) {
        // The names are joined, so two visible sprites give a doubled name and none gives an empty
        // one; both fail the comparison. The cast relies on all children being sprites.
        if (child->isVisible()) shown += static_cast<Sprite*>(child)->imageName();
    }
    return shown;
}

TEST_F(ButtonTest, ImagesFollowPressAndEnabledState) {
    stage().resources().setRoot(std::filesystem::path(GRIDZ_SOURCE_DIR) / "tests/engine/data");
    ImageButton* button = ImageButton::create("glyphs.png", "photo.jpg", "sheets/atlas.png",
                                              ImageSource::File);
    ASSERT_NE(button, nullptr);
    // The size comes from the first image, the one shown at rest.
    EXPECT_EQ(button->getContentSize(), Size(12, 10));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    button->setPosition(100, 100);
    scene->addChild(button);

    struct Step { const char* what; std::function<void()> act; const char* shown; };
    // The steps build on each other and must run in this order. The button reaches 6 to each side
    // and 5 up and down from (100, 100), so x 150 is outside and (101, 101) inside.
    const Step steps[] = {
        {"at rest", [] {}, "glyphs.png"},
        {"pressed", [] { stage().touch(TouchPhase::Began, {100, 100}); }, "photo.jpg"},
        {"slid out", [] { stage().touch(TouchPhase::Moved, {150, 100}); }, "glyphs.png"},
        {"back in", [] { stage().touch(TouchPhase::Moved, {101, 101}); }, "photo.jpg"},
        {"released", [] { stage().touch(TouchPhase::Ended, {101, 101}); }, "glyphs.png"},
        {"disabled", [&] { button->setEnabled(false); }, "sheets/atlas.png"},
        {"pressed while disabled", [] { stage().touch(TouchPhase::Began, {100, 100}); },
         "sheets/atlas.png"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(shownImage(button), s.shown) << s.what;
    }
}

TEST_F(ButtonTest, ScaledButtonHitsItsScaledRectangle) {
    ImageButton* button = makeButton(scene);
    button->setScale(0.5f);  // now 50 x 30 around (200, 300)
    // x 240 lies within the unscaled button, which ends at 250, but outside the scaled one, which
    // ends at 225.
    touchPath({{240, 300}, {240, 300}});
    EXPECT_TRUE(log.empty());
    touchPath({{220, 310}, {220, 310}});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click"}));
}

}  // namespace
