/*
 * Draws text into an RGBA image from glyph tables held in the code, and shows such an image as a
 * scene node. renderPixelText sizes the image, looks up each character with glyphFor and has
 * paintGlyph fill the lit squares. PixelText::init does this once and keeps the result as a
 * texture; draw then only queues a quad that uses it, so a new text needs a new rendering.
 */
#include "pixel_text.h"

#include <array>
#include <cctype>

namespace gridz::desktop {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kAdvance = kGlyphWidth + 1;

using Glyph = std::array<const char*, kGlyphHeight>;  // rows top first, '#' for a lit pixel

// The result points into static tables, so it stays valid after the call; null means that the
// character has no glyph, as for a space.
const Glyph* glyphFor(char c) {
    static const Glyph letters[26] = {
        {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
        {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
        {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
        {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
        {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"},  // G
        {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
        {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // I
        {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},  // J
        {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
        {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
        {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
        {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"},  // N
        {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
        {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
        {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
        {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
        {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
        {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
        {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
        {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
        {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "},  // W
        {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
        {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
        {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    };
    static const Glyph digits[10] = {
        {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
        {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
        {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
        {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},  // 3
        {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
        {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
        {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
        {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},  // 7
        {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
        {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
    };
    // toupper is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast first. Small letters share the capitals' glyphs: 'g' becomes 'G', index 6. A
    // character of several UTF-8 bytes matches nothing and takes one blank cell per byte.
    const unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    if (u >= 'A' && u <= 'Z') return &letters[u - 'A'];
    if (u >= '0' && u <= '9') return &digits[u - '0'];
    return nullptr;
}

// Writes without checking bounds: the image must already hold the 5 * pixel columns from `left`
// and 7 * pixel rows, which renderPixelText's sizing ensures.
void paintGlyph(engine::Image& image, const Glyph& glyph, int left, int pixel, engine::Color4B colour) {
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int col = 0; col < kGlyphWidth; ++col) {
            // Unlit pixels are skipped rather than cleared, so they keep the transparent black the
            // image was filled with.
            if (glyph[row][col] != '#') continue;
            for (int y = row * pixel; y < (row + 1) * pixel; ++y) {
                for (int x = left + col * pixel; x < left + (col + 1) * pixel; ++x) {
                    // Rows lie one after another, four bytes a texel. In an image 22 wide, the
                    // texel at x 5, y 3 starts at byte (3 * 22 + 5) * 4 = 284. The cast comes
                    // before the multiplication so that the offset is not computed in int.
                    auto* texel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                    texel[0] = colour.r;
                    texel[1] = colour.g;
                    texel[2] = colour.b;
                    texel[3] = colour.a;
                }
            }
        }
    }
}

}  // namespace

engine::Image renderPixelText(std::string_view text, int pixel, engine::Color4B colour) {
    engine::Image image;
    // init takes a width of 0 as failure, so this early return is also how an unusable caption is
    // reported.
    if (text.empty() || pixel <= 0) return image;
    // The last letter has no gap after it, hence the -1: "AB" at pixel 2 is (2 * 6 - 1) * 2 = 22
    // wide and 14 high. Its B starts at column 12 and ends exactly at the right edge.
    image.width = (static_cast<int>(text.size()) * kAdvance - 1) * pixel;
    image.height = kGlyphHeight * pixel;
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The position comes from the index, so a character without a glyph still leaves its gap
        // and the later letters stay in place.
        if (const Glyph* glyph = glyphFor(text[i]))
            paintGlyph(image, *glyph, static_cast<int>(i) * kAdvance * pixel, pixel, colour);
    }
    return image;
}

PixelText* PixelText::create(const std::string& text, int pixel, engine::Color4B colour) {
    return engine::makeRef<PixelText>(text, pixel, colour);
}

bool PixelText::init(const std::string& text, int pixel, engine::Color4B colour) {
    if (!Node::init()) return false;
    const engine::Image image = renderPixelText(text, pixel, colour);
    if (image.width == 0) return false;
    texture_ = std::make_shared<const engine::Texture>(image);
    setAnchorPoint({0.5f, 0.5f});
    // One content unit is one image pixel, which lets draw use the same size for the quad and for
    // its source rectangle.
    setContentSize({static_cast<float>(image.width), static_cast<float>(image.height)});
    return true;
}

void PixelText::draw(engine::DrawList& out, const engine::Affine& toWorld, float opacity) {
    if (opacity <= 0.0f) return;
    engine::Quad quad;
    // The quad gets a plain pointer while the node keeps the ownership, so the node must live
    // until the list has been drawn.
    quad.texture = texture_.get();
    quad.size = getContentSize();
    quad.source = engine::Rect({0, 0}, quad.size);
    quad.transform = toWorld;
    quad.opacity = opacity;
    out.push_back(quad);
}

}  // namespace gridz::desktop
