#pragma once
// The colours of the whole asset set: one calm indigo theme with bright, well separated pieces.
#include <array>

#include "color.h"

namespace assetgen::palette {

// Piece colours for "res/1.png".."res/7.png". Chosen so that every two stay well apart (CIEDE2000)
// in normal vision and under simulated protanopia, deuteranopia and tritanopia; lightness runs from
// the dark red and blue to the light yellow and aqua, so it carries part of the difference.
inline constexpr std::array<Color, 7> kPieces{
    rgb(0xD71327),  // 1 red
    rgb(0xEF7B1F),  // 2 orange
    rgb(0x379B74),  // 3 green
    rgb(0x3051E4),  // 4 blue
    rgb(0xD77CEF),  // 5 orchid
    rgb(0xFFE64C),  // 6 yellow
    rgb(0x44FFFF),  // 7 aqua
};

inline constexpr Color kSkyTop = rgb(0x232A66);
inline constexpr Color kSkyBottom = rgb(0x0B0E2B);
inline constexpr Color kPanel = rgb(0x1B2154);
inline constexpr Color kPanelEdge = rgb(0x3A4390);
inline constexpr Color kWell = rgb(0x07091F);
inline constexpr Color kGrid = rgb(0x444EA4);  // the board between its wells
inline constexpr Color kPlate = rgb(0x060824, 0.5f);  // dark plates behind labels
inline constexpr Color kInk = rgb(0xF4F6FF);
inline constexpr Color kInkDim = rgb(0xA9B1E8);
inline constexpr Color kOutline = rgb(0x0A0C24);
inline constexpr Color kGold = rgb(0xFFC93E);
inline constexpr Color kPlay = rgb(0x2FC57A);
inline constexpr Color kAction = rgb(0x4D7BFF);
inline constexpr Color kWarm = rgb(0xFF7A45);
inline constexpr Color kMuted = rgb(0x6F77A8);

}  // namespace assetgen::palette
