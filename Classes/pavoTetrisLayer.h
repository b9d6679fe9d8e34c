#pragma once
// The play area: the 10 x 10 board, the tray below it and the rewarded-video button. Turns touches
// into drags and drops, and runs placement, clearing, dealing, saving and the game-over test.
#include <array>
#include <functional>
#include <vector>

#include "pavoTetris.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

class pavoTetrisLayer : public engine::Layer {
public:
    static constexpr int kBoardSize = 10;
    template <class T>
    using Grid = std::array<std::array<T, kBoardSize>, kBoardSize>;
    using TrayList = std::vector<engine::RefPtr<pavoTetris>>;

    static pavoTetrisLayer* create();
    ~pavoTetrisLayer() override;
    bool init() override;
    void cleanup() override;
    // Lays the play area out again for the design size now, as a launch at it would: a held piece
    // goes back to its slot and the layer moves so that the board stands where a launch puts it.
    // Everything on the layer keeps its place on it, so running clears, glides and pop-ups go on.
    void relayout();
    // Runs, once, the code a drop runs that play has not run yet, each call with nothing to act on
    // (no piece held, no path placed), so that a runtime compiling code on its first call (the
    // page's WebAssembly) has it compiled before the first drop. Changes nothing: no node, store
    // entry, sound or draw. Does nothing while a piece is held.
    void warmUp();

    // Touch handlers.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);

    pavoTetris* getSelectedTetris(engine::Vec2 location) const;
    bool isTouchedTetris(engine::Vec2 location, const pavoTetris* tetris) const;

    // Board rules.
    bool canThroughThree(const pavoTetris* tetris, int i, int j) const;
    // True when no tray piece fits the board as it will stand once every line waiting for its
    // callback has cleared.
    bool isGameOver() const;
    // The cell whose centre is nearest to `position` (scan order wins ties); false when none is
    // nearer than 1000 points.
    bool findTargetCell(engine::Vec2 position, int& bi, int& bj) const;

    // Line clearing.
    bool checkEliminate(const std::vector<engine::Vec2>& path, int i, int j);
    // Shrinks the row (or column) through `cell` one cell every 0.1 s; `done` runs 1.1 s later.
    void playEffect(engine::Vec2 cell, bool isRow, std::function<void()> done);
    void playScoreEffect(engine::Vec2 position, int score);
    // Points for n full lines in one direction: 10 for one, else 30 * (n - 1).
    static int linePoints(int lines);

    // Tray.
    void initSmallPos();
    void make3Tetris(bool singlesOnly, bool fromSave);

    // Saved game.
    void saveData();
    void resetData();
    bool continueGame() const;
    void initTetris(bool resume);

    // Holding a piece by keys or a game controller: picked from the tray onto a board cell, moved
    // cell by cell, dropped or put back through the same steps as a drag.
    // Picks the piece of `slot` (1..3); false when there is none or play takes no pick now.
    bool pickSlot(int slot);
    // Picks the next (`step` 1) or previous (-1) tray piece after the one held, round the tray.
    bool pickNext(int step);
    void moveHeld(int di, int dj);
    // As a release: placed where its preview shows, else back to its slot.
    void dropHeld();
    // A held piece glides back to its slot.
    void putBack();
    bool isHolding() const { return selectedTetris != nullptr; }
    bool isHeldByKeys() const { return holder == Holder::Keys; }

    void restart();
    void getVideoReward(engine::CustomEvent& event);
    void playOverEffect();
    void onVideoClick();

    // Read-only views for the game scene, the simulator and tests.
    // The cell value of (i, j): the filling piece's type, 0 when empty.
    int getBoardValue(int i, int j) const;
    engine::Sprite* getBoardCell(int i, int j) const { return boardCells[i][j]; }
    engine::Vec2 getSmallPos(int i, int j) const { return smallPos[i][j]; }
    bool isPreviewShown(int i, int j) const;
    engine::Sprite* getShadowSprite(int i, int j) const { return shadowSprites[i][j]; }
    // The completion preview's light on (i, j), or none.
    engine::Sprite* getHighlightSprite(int i, int j) const { return highlightSprites[i][j]; }
    const TrayList& getTrayList() const { return bottomTetrisList; }
    const pavoTetris* getSelected() const { return selectedTetris; }
    bool getGameOverFlag() const { return gameOver; }
    engine::Sprite* getBgSprite() const { return bgSprite; }
    engine::Sprite* getBottomSprite() const { return bottomSprite; }
    engine::Vec2 getBottomCenter() const { return bottomCenter; }
    engine::Sprite* getVideoPanel() const { return videoPanel; }
    engine::ImageButton* getVideoButton() const { return videoButton; }
    // The score pop-ups now on the layer.
    std::vector<engine::DigitLabel*> getScorePopups() const;
    // Whether the cell at (i, j) is one its pending line's callback will remove.
    bool isClearing(int i, int j) const;
    // Line points of the pop-ups still running, not yet in the score.
    int getPendingPoints() const { return pendingPoints; }
    // The cells the completion preview lights (index i * 10 + j), in index order.
    std::vector<int> getHighlightedCells() const;
    // The best score as this game began: the game-over overlay marks only a score above it.
    int getBestBeforeGame() const { return bestBeforeGame; }
    // The cells of every row and column that `path` placed at (i, j) would fill on `filled`,
    // index i * 10 + j, in index order.
    static std::vector<int> cellsOfCompletedLines(const Grid<bool>& filled, const std::vector<engine::Vec2>& path,
                                                  int i, int j);

private:
    // A full line waiting for its callback, with the cell sprites it held when found full: they
    // are kept alive so that the callback removes those cells and no cell placed since.
    struct PendingLine {
        bool isRow = true;
        int index = 0;
        std::array<engine::RefPtr<engine::Sprite>, kBoardSize> cells;
        bool is(bool row, int line) const { return isRow == row && index == line; }
    };

    void layOut();
    // Where a launch puts the board's centre: the visible area's middle, lifted by device class.
    static engine::Vec2 boardPosition();
    void placeVideoPanel();
    void wireTouches();
    void warmUpWithScratchPiece();
    void buildVideoPanel();
    void startGame();
    void settleResumedGame();

    enum class Holder { None, Touch, Keys };
    enum class Return { Glide, AtOnce };

    void hold(pavoTetris* tetris, Holder by);
    void dragTo(engine::Vec2 location);
    void placeOnKeyCell();
    void followHeldPiece();
    bool overTray(engine::Vec2 position) const;
    void releaseHeld();
    void showPreviewFor(const pavoTetris* tetris, int bi, int bj);
    void hideAllPreviews();
    void showCompletedLines(const pavoTetris* tetris, int bi, int bj);
    void hideCompletedLines();
    void dropSelected(int bi, int bj);
    void returnToTray(pavoTetris* tetris, Return how);
    void putHeldPieceBack(Return how = Return::Glide);
    void removeScorePopups();
    void removeTrayFromScene();
    void endGame(const char* logLine);
    static bool onBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }
    bool lineFull(int x, int y, bool isRow) const;
    Grid<bool> filledCells(bool onceCleared) const;
    static bool fitsOn(const Grid<bool>& filled, const std::vector<engine::Vec2>& path, int i, int j);
    bool isPending(bool isRow, int index) const;
    void startLineClear(engine::Vec2 cell, bool isRow);

    engine::Sprite* makeCellSprite(TetrisType type, int i, int j);
    void clearCell(int i, int j);
    void clearLine(bool isRow, int index);
    void addTrayPiece(pavoTetris* tetris, int slot);
    static void addTrayCard(pavoTetris* tetris);
    static void showTrayCard(pavoTetris* tetris, bool shown);
    void notifyScore(int delta);

    engine::RefPtr<engine::TouchListener> touchListener;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* bottomSprite = nullptr;
    engine::Vec2 bottomCenter;
    Grid<engine::Sprite*> boardCells{};
    Grid<engine::Sprite*> shadowSprites{};
    Grid<engine::Vec2> smallPos{};
    TrayList bottomTetrisList;
    pavoTetris* selectedTetris = nullptr;
    Holder holder = Holder::None;
    engine::PointerKind pointerKind = engine::PointerKind::Finger;
    bool travelled = false;  // the holding touch went beyond the tap slop
    int keyI = 4;            // the cell a piece held by keys stands on
    int keyJ = 4;
    Grid<engine::Sprite*> highlightSprites{};
    TetrisType highlightType{};  // the piece whose colour the lights now shown have
    int bestBeforeGame = 0;
    bool gameOver = false;
    engine::Sprite* videoPanel = nullptr;
    engine::ImageButton* videoButton = nullptr;
    engine::RefPtr<engine::CustomListener> videoListener;
    // Carries the game's deferred steps, the line callbacks and the closing effect's end: line
    // removal never touches it, restart stops it.
    engine::Node* gameClock = nullptr;
    std::vector<PendingLine> pendingLines;
    int pendingPoints = 0;
};
