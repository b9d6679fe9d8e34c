#pragma once
// The eleven piece shapes. The number is what the store and the board cells hold; 0 names no piece.

enum TetrisType : int {
    TETRIS_CORNER_BIG = 1,
    TETRIS_SQUARE_2 = 2,
    TETRIS_SINGLE = 3,
    TETRIS_SQUARE_3 = 4,
    TETRIS_CORNER_SMALL = 5,
    TETRIS_BAR_V4 = 6,
    TETRIS_BAR_H5 = 7,
    TETRIS_BAR_H3 = 8,
    TETRIS_HOOK_4 = 9,
    TETRIS_BAR_V2 = 10,
    TETRIS_TEE_4 = 11,
};

inline constexpr int kTetrisTypeCount = 11;

// True for the values 1 to 11, the only ones with cells and a colour image.
constexpr bool isTetrisType(int value) { return value >= 1 && value <= kTetrisTypeCount; }
