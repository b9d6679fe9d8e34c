#pragma once
// Pixel sizes of the generated images, chosen so the game's layout formulas land at 750 x 1334.
namespace assetgen::layout {

inline constexpr int kCell = 71;             // every cell frame
inline constexpr float kPitchX = 73.0f;      // cell pitch across
inline constexpr float kPitchY = 72.6f;      // cell pitch up
inline constexpr float kFirstX = 42.5f;      // centre of cell (0, 0) from the board's left edge
inline constexpr float kFirstY = 44.5f;      // ... and from its bottom edge
inline constexpr int kBoardW = 742;          // 7 + 9 * 73 + 71 + 7
inline constexpr int kBoardH = 742;          // 9 + 9 * 72.6 + 71 + about 9

inline constexpr int kTrayW = 742;
inline constexpr int kTrayH = 180;
inline constexpr float kSlotDx = 200.0f;     // tray slots at the centre and 200 to either side
// A tray piece's plate: room for the bar of five (164 wide at tray scale) and the 3 by 3 square,
// narrow enough that plates 200 apart, one 16 points out of its slot, stay apart, and no taller
// than the new-best mark, which keeps every other frame where the atlas has it.
inline constexpr int kTrayCardW = 180;
inline constexpr int kTrayCardH = 144;

inline constexpr int kTopW = 750;
inline constexpr int kTopH = 120;
inline constexpr int kPauseBtn = 84;

inline constexpr int kVideoPanelW = 230;
inline constexpr int kVideoPanelH = 100;
inline constexpr int kVideoBtn = 84;

inline constexpr int kPausePanelW = 600;
inline constexpr int kPausePanelH = 600;
inline constexpr int kOverPanelW = 600;
inline constexpr int kOverPanelH = 720;
inline constexpr int kStartBtnW = 220;
inline constexpr int kStartBtnH = 96;
inline constexpr int kRoundBtn = 110;
// The NEW mark is drawn 150 right of the game-over score; the image is wide and tall enough to
// reach back over the score's caption, where its badge is drawn.
inline constexpr int kNewW = 2 * (150 + 90);
inline constexpr int kNewH = 2 * (50 + 22);

inline constexpr int kGlyphW = 31;
inline constexpr int kGlyphH = 35;
inline constexpr int kDigitAtlasW = kGlyphW * 12;

inline constexpr int kScreenW = 750;
inline constexpr int kScreenH = 1334;

}  // namespace assetgen::layout
