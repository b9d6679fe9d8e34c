/*
 * Places images on horizontal shelves in one texture and writes their positions out as a property
 * list. packAtlas sorts indices rather than frames, so placement follows height while the results
 * stay in the caller's order. The texture can be allocated only after the last shelf is known, so
 * positions are computed first and pixels copied second. atlasPlist then prints that result by
 * name, followed by the texture's size and file name.
 */
#include "atlas.h"

#include <algorithm>
#include <numeric>

namespace assetgen {
namespace {

constexpr int kPadding = 2;

std::string frameEntry(const PackedFrame& f) {
    const std::string size = std::to_string(f.w) + "," + std::to_string(f.h);
    return "\t\t<key>" + f.name + "</key>\n\t\t<dict>\n"
           "\t\t\t<key>frame</key>\n\t\t\t<string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" + size + "}}</string>\n"
           "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
           "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
           "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" + size + "}</string>\n"
           "\t\t</dict>\n";
}

}  // namespace

PackedAtlas packAtlas(const std::vector<AtlasFrame>& frames, int width) {
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal heights fall back to the name, and full ties keep their input order, so the same input
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ha = frames[a].image.height(), hb = frames[b].image.height();
        return ha != hb ? ha > hb : frames[a].name < frames[b].name;
    });
    PackedAtlas atlas;
    atlas.frames.resize(frames.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        const Canvas& img = frames[i].image;
        // The right-hand padding has to fit too: at width 1024 a frame 100 wide still fits at x =
        // 922 (922 + 100 + 2 = 1024) but wraps at 923.
        if (x + img.width() + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        atlas.frames[i] = {frames[i].name, x, y, img.width(), img.height()};
        x += img.width() + kPadding;
        shelf = std::max(shelf, img.height());
    }
    // The height ends one padding below the last shelf; with no frames it is 2 + 0 + 2 = 4.
    atlas.texture = Canvas(width, y + shelf + kPadding);
    for (std::size_t i = 0; i < frames.size(); ++i)
        atlas.texture.draw(frames[i].image, atlas.frames[i].x, atlas.frames[i].y);
    return atlas;
}

std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFile) {
    std::vector<PackedFrame> sorted = atlas.frames;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const PackedFrame& f : sorted) out += frameEntry(f);
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
           "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
           "\t\t<key>textureFileName</key>\n\t\t<string>" + textureFile + "</string>\n"
           "\t\t<key>size</key>\n\t\t<string>{" + std::to_string(atlas.texture.width()) + "," +
           std::to_string(atlas.texture.height()) + "}</string>\n"
           "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
