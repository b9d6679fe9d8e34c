/*
 * Turns a piece type into a node with one sprite per cell. A fixed table gives each type its image
 * and cell offsets; init() keeps a copy of the offsets, which the board layer reads to test fits
 * and place cells.
 */
#include "pavoTetris.h"

#include <array>
#include <utility>

namespace {

struct Shape {
    const char* frame;
    std::vector<engine::Vec2> path;
};

// Index = type - 1. Offsets in build order.
const std::array<Shape, kTetrisTypeCount>& catalogue() {
    // Saved games hold type numbers, so reordering these rows would change their pieces. The first
    // shape has no cell at its origin {0, 0}, so code must not count on one there.
    static const std::array<Shape, kTetrisTypeCount> shapes{{
        {"res/3.png", {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {1, -1}}},
        {"res/1.png", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"res/7.png", {{0, 0}}},
        {"res/5.png", {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}}},
        {"res/2.png", {{0, 0}, {0, 1}, {1, 1}}},
        {"res/4.png", {{0, 0}, {0, -1}, {0, 1}, {0, 2}}},
        {"res/4.png", {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}}},
        {"res/5.png", {{0, 0}, {1, 0}, {-1, 0}}},
        {"res/3.png", {{0, 0}, {1, 0}, {-1, 0}, {-1, 1}}},
        {"res/7.png", {{0, 0}, {0, 1}}},
        {"res/6.png", {{0, 0}, {1, 0}, {-1, 0}, {0, 1}}},
    }};
    return shapes;
}

}  // namespace

pavoTetris* pavoTetris::create(TetrisType type) { return engine::makeRef<pavoTetris>(type); }

pavoTetris::~pavoTetris() = default;

bool pavoTetris::init(TetrisType type) {
    if (!engine::Node::init()) return false;
    tetrisType = type;
    tetrisPath = pathOfType(type);
    const std::string frame = getStringByType(type);
    // A type outside the table has an empty path: no sprite is made and init() still succeeds.
    for (const engine::Vec2 offset : tetrisPath) {
        engine::Sprite* cell = engine::Sprite::createWithFrame(frame);
        if (!cell) return false;
        cellSprites.emplace_back(cell);
        addChild(cell);
        // Offset {-1, 1} lands at (-73, 72.6).
        cell->setPosition(offset.x * kCellPitchX, offset.y * kCellPitchY);
    }
    return true;
}

std::string pavoTetris::getStringByType(TetrisType type) {
    return isTetrisType(type) ? catalogue()[type - 1].frame : std::string();
}

std::vector<engine::Vec2> pavoTetris::pathOfType(TetrisType type) {
    return isTetrisType(type) ? catalogue()[type - 1].path : std::vector<engine::Vec2>();
}

void pavoTetris::setSmallTetrisScale(float scale) {
    // At 0.8, as when held, the cells shrink in place and stay at board pitch, with wider gaps
    // between them.
    for (const auto& cell : cellSprites) cell->setScale(scale);
}

float pavoTetris::trayScaleOf(TetrisType type) { return type == TETRIS_BAR_V4 ? 0.35f : 0.45f; }
