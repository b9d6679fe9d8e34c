// The software renderer redraws only the pixels a new draw list changes: whatever the change, the
// frame it keeps must equal the new list drawn from scratch, and the damage it reports must hold
// every changed pixel and little more.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets.h"
#include "engine/render.h"
#include "engine/view.h"

namespace {

using engine::Affine;
using engine::Color4B;
using engine::DrawList;
using engine::Framebuffer;
using engine::PixelRect;
using engine::Quad;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// Design points are pixels (y up): a quad at (x, y) of height h covers pixel rows [30 - y - h, 30 - y).
engine::View pixelView() {
    engine::View view("damage");
    view.setFrameSize(kWidth, kHeight);
    // Equal frame and design sizes give a scale of 1, which the rectangles worked out by hand
    // below depend on.
    view.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
    return view;
}

// Draws the reference picture with no state from earlier frames. The renderer must start from the
// same opaque black, or pixels that no quad covers would differ.
Framebuffer drawnAfresh(const DrawList& list) {
    Framebuffer frame;
    frame.resize(kWidth, kHeight);
    frame.clear({0, 0, 0, 255});
    engine::rasterize(list, pixelView().designToFrame(), frame);
    return frame;
}

Quad solid(Color4B colour, float x, float y, float w, float h) {
    Quad quad;
    quad.color = colour;
    quad.size = {w, h};
    quad.transform = Affine::translation(x, y);
    return quad;
}

// Makes a 4 by 4 texture whose texels all differ in red and blue, so a texel drawn in the wrong
// place shows. Every third one, from the first on, has alpha 120 and brings in blending with what
// lies below.
engine::Texture checker() {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 15), 90, static_cast<std::uint8_t>(255 - i * 9),
                                 static_cast<std::uint8_t>(i % 3 ? 255 : 120)});
    }
    return engine::Texture(engine::Image{4, 4, std::move(rgba)});
}

Quad textured(const engine::Texture& texture, float x, float y) {
    Quad quad;
    // The quad keeps a bare pointer, so the texture must outlive the draw lists that use it.
    quad.texture = &texture;
    quad.source = {0, 0, 4, 4};
    quad.size = {4, 4};
    quad.transform = Affine::translation(x, y);
    return quad;
}

void expectSameFrame(const Framebuffer& got, const Framebuffer& expected) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The count goes up for each differing pixel, but only the first three are printed.
            if (got.at(x, y) != expected.at(x, y) && ++differing <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(RenderDamage, OnlyThePixelsOfChangedQuadsAreRedrawn) {
    const engine::Texture texture = checker();
    const Color4B red{200, 0, 0, 255}, green{0, 200, 0, 255}, blue{0, 0, 200, 255};
    // Red and green overlap in pixels [4, 7) x [23, 26).
    const DrawList base{solid({20, 30, 40, 255}, 0, 0, 40, 30), solid(red, 2, 2, 5, 5), solid(green, 4, 4, 6, 6),
                        textured(texture, 20, 10), solid(blue, 30, 20, 4, 4)};
    const struct {
        const char* name;
        std::function<void(DrawList&)> edit;
        // Left, top, right, bottom in pixels with y down, the last two excluded. The moved red
        // quad covered x 2 to 7 and now covers 12 to 17, both in rows 23 to 28, so one rectangle
        // 2, 23, 17, 28 holds the old place and the new. Damage may exceed the changed pixels:
        // swapping red and green alters only their overlap, yet the whole red box is expected.
        PixelRect damage;
    } cases[] = {
        {"nothing", [](DrawList&) {}, {}},
        {"a quad moved", [](DrawList& l) { l[1].transform.tx = 12; }, {2, 23, 17, 28}},
        {"a quad faded", [](DrawList& l) { l[4].opacity = 0.5f; }, {30, 6, 34, 10}},
        {"a quad tinted", [](DrawList& l) { l[3].color = {255, 0, 0, 255}; }, {20, 16, 24, 20}},
        {"a quad inserted", [&](DrawList& l) { l.insert(l.begin() + 2, solid(blue, 10, 20, 3, 2)); }, {10, 8, 13, 10}},
        {"a quad removed", [](DrawList& l) { l.erase(l.begin() + 2); }, {4, 20, 10, 26}},
        {"two overlapping quads swapped", [](DrawList& l) { std::swap(l[1], l[2]); }, {2, 23, 7, 28}},
        {"a quad moved off the frame", [](DrawList& l) { l[4].transform.tx = 90; }, {30, 6, 34, 10}},
        {"a quad turned", [](DrawList& l) { l[4].transform = Affine{0.8f, 0.6f, -0.6f, 0.8f, 32, 20}; },
         {30, 4, 35, 10}},
        {"every quad gone", [](DrawList& l) { l.clear(); }, {0, 0, 40, 30}},
    };
    const engine::View view = pixelView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case, so the second present is compared with base and not with
        // the edit before.
        engine::SoftwareRenderer renderer;
        renderer.present(base, view);
        EXPECT_EQ(renderer.damage(), (PixelRect{0, 0, kWidth, kHeight})) << "a first frame is drawn whole";
        DrawList edited = base;
        c.edit(edited);
        renderer.present(edited, view);
        EXPECT_EQ(renderer.damage(), c.damage);
        // The right damage alone does not prove the picture, since stale pixels could remain
        // inside it.
        expectSameFrame(renderer.framebuffer(), drawnAfresh(edited));
    }
}

TEST(RenderDamage, ANewFrameSizeOrARequestRedrawsTheWholeFrame) {
    const DrawList list{solid({90, 90, 90, 255}, 3, 3, 10, 10)};
    engine::View view = pixelView();
    engine::SoftwareRenderer renderer;
    renderer.present(list, view);
    renderer.present(list, view);
    EXPECT_TRUE(renderer.damage().empty());
    // An unchanged list gives empty damage, as just checked, so the full rectangle after the next
    // present comes from this request.
    renderer.redrawAll();
    renderer.present(list, view);
    EXPECT_EQ(renderer.damage(), (PixelRect{0, 0, kWidth, kHeight}));
    view.setFrameSize(20, 15);
    renderer.present(list, view);
    EXPECT_EQ(renderer.damage(), (PixelRect{0, 0, 20, 15}));
    // The frame is halved while the design size stays, so the scale is 0.5: the quad covers x 1.5
    // to 6.5 and rows 8.5 to 13.5, and pixel 2,12 lies inside.
    EXPECT_EQ(renderer.framebuffer().at(2, 12), (Color4B{90, 90, 90, 255}));
}

// Random edits, one after the other, on a list of solid, textured, faded and turned quads, some
// partly or wholly off the frame. Replay a failure with its seed.
TEST(RenderDamage, RandomEditsKeepTheFrameEqualToADrawingFromScratch) {
    const engine::Texture texture = checker();
    const std::uint32_t seed = 20240517;
    std::uint32_t state = seed;
    // Returns 0 to n - 1, so n must be positive. The 32-bit state wraps on overflow, and the
    // lowest 8 bits are dropped because the low bits of such a generator repeat after short
    // periods.
    auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    auto randomQuad = [&] {
        // x runs from -5 to 44 and y from -5 to 34, so some quads cross or miss the edges of the
        // 40 by 30 frame.
        const float x = static_cast<float>(next(50) - 5), y = static_cast<float>(next(40) - 5);
        Quad quad = next(2) ? textured(texture, x, y)
                            : solid({static_cast<std::uint8_t>(next(256)), 80, 160, 255}, x, y,
                                    static_cast<float>(1 + next(12)), static_cast<float>(1 + next(9)));
        if (next(4) == 0) quad.opacity = 0.3f;
        if (next(6) == 0) quad.transform = Affine{0.6f, 0.8f, -0.8f, 0.6f, x, y};
        return quad;
    };
    // The background stays at index 0 for the whole run: edits pick their place from index 1 on,
    // so the frame is always covered.
    DrawList list{solid({10, 10, 10, 255}, 0, 0, kWidth, kHeight)};
    for (int i = 0; i < 12; ++i) list.push_back(randomQuad());
    const engine::View view = pixelView();
    engine::SoftwareRenderer renderer;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
        // next needs a positive number, so the list must hold at least two quads here. Erasing
        // only above two keeps that true, and inserting only below thirty bounds the list.
        const auto at = list.begin() + 1 + next(static_cast<int>(list.size()) - 1);
        switch (next(4)) {
            case 0: at->transform.tx += static_cast<float>(next(7) - 3); break;
            case 1: if (list.size() < 30) list.insert(at, randomQuad()); break;
            case 2: if (list.size() > 2) list.erase(at); break;
            default: std::swap(*at, list[1 + static_cast<std::size_t>(next(static_cast<int>(list.size()) - 1))]);
        }
        // One renderer lives through all the steps, so an error left in its kept frame would carry
        // into later ones.
        renderer.present(list, view);
        expectSameFrame(renderer.framebuffer(), drawnAfresh(list));
        // Stops at the first bad step, so the trace names the edit that broke the frame and not
        // those that merely inherit the damage.
        if (HasFailure()) return;
    }
}

}  // namespace
