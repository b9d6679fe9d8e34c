#pragma once
// One piece on screen: its type, its cell offsets in build order, one cell sprite per offset, and
// the tray position it returns to after a drop that does not fit.
#include <string>
#include <vector>

#include "TetrisType.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class pavoTetris : public engine::Node {
public:
    // Cell pitch of a piece at scale 1, the same as the board's.
    static constexpr float kCellPitchX = 73.0f;
    static constexpr float kCellPitchY = 72.6f;

    static pavoTetris* create(TetrisType type);
    ~pavoTetris() override;
    using engine::Node::init;
    virtual bool init(TetrisType type);

    // The colour frame of a type; empty for a value outside 1 to 11.
    static std::string getStringByType(TetrisType type);
    // The cell offsets of a type in build order; empty for a value outside 1 to 11.
    static std::vector<engine::Vec2> pathOfType(TetrisType type);

    TetrisType getTetrisType() const { return tetrisType; }
    std::vector<engine::Vec2> getTetrisPath() const { return tetrisPath; }
    void setBottomPos(engine::Vec2 pos) { bottomPos = pos; }
    engine::Vec2 getBottomPos() const { return bottomPos; }
    // Scales every cell sprite; the piece node's own scale and the cells' positions stay.
    void setSmallTetrisScale(float scale);

    // The scale a piece rests at in the tray: 0.35 for the vertical bar of four, else 0.45.
    static float trayScaleOf(TetrisType type);

    const std::vector<engine::RefPtr<engine::Sprite>>& getCellSprites() const { return cellSprites; }

private:
    TetrisType tetrisType = static_cast<TetrisType>(0);
    std::vector<engine::Vec2> tetrisPath;
    std::vector<engine::RefPtr<engine::Sprite>> cellSprites;
    engine::Vec2 bottomPos;
};
