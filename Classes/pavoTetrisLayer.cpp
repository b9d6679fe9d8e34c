#include "pavoTetrisLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pavoAdLayer.h"
#include "pavoGameEv.h"
#include "pavoGameScene.h"
#include "pavoGameUtil.h"
#include "pavoSoundMgr.h"
#include "pavoUserData.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace {

constexpr const char* kLogTag = "gridz";
constexpr int kTrayZ = 10;
constexpr int kCellZ = 3;
constexpr int kPreviewZ = 1;
constexpr int kPopupZ = 1000;
constexpr int kHighlightZ = 4;  // over the board's cells, under the tray pieces
constexpr std::uint8_t kHighlightOpacity = 170;
constexpr float kLiftAboveFinger = 150.0f;
// A touch that ends within this distance of where it began, having never gone further, is a tap.
constexpr float kTapSlop = 12.0f;
constexpr float kGlideSeconds = 0.15f;
constexpr int kTrayCardTag = 100;  // the plate a tray piece rests on, under its cells
constexpr int kTrayCardZ = -1;

// Where a piece of `type` rests in `slot` (1..3), relative to the slot's base position.
engine::Vec2 trayCorrection(TetrisType type, int slot) {
    switch (type) {
    case TETRIS_BAR_V4: return {0, -10};
    case TETRIS_SQUARE_2:
    case TETRIS_CORNER_SMALL:
    case TETRIS_HOOK_4:
    case TETRIS_BAR_V2:
    case TETRIS_TEE_4: return {0, -20};
    case TETRIS_BAR_H5: return slot == 1 ? engine::Vec2(-40, 0) : slot == 3 ? engine::Vec2(40, 0) : engine::Vec2();
    default: return {};
    }
}

int cellIndex(float offset, int base) { return static_cast<int>(offset) + base; }

// The smallest and largest cell offsets of a path, across and up.
struct PathBox {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

PathBox boxOf(const std::vector<engine::Vec2>& path) {
    if (path.empty()) return {};
    PathBox box{static_cast<int>(path[0].x), static_cast<int>(path[0].x), static_cast<int>(path[0].y),
                static_cast<int>(path[0].y)};
    for (const engine::Vec2 offset : path) {
        box.minX = std::min(box.minX, static_cast<int>(offset.x));
        box.maxX = std::max(box.maxX, static_cast<int>(offset.x));
        box.minY = std::min(box.minY, static_cast<int>(offset.y));
        box.maxY = std::max(box.maxY, static_cast<int>(offset.y));
    }
    return box;
}

}  // namespace

pavoTetrisLayer* pavoTetrisLayer::create() { return engine::makeRef<pavoTetrisLayer>(); }

pavoTetrisLayer::~pavoTetrisLayer() {
    if (videoListener) pavoGameEv::unregEvent(videoListener.get());
    if (touchListener) engine::Stage::get().events().removeListener(touchListener.get());
}

void pavoTetrisLayer::cleanup() {
    pavoGameEv::unregEvent(videoListener.get());
    videoListener.reset();
    engine::Layer::cleanup();
}

// ---- Building the layer ----

bool pavoTetrisLayer::init() {
    if (!engine::Layer::init()) return false;
    wireTouches();
    layOut();
    buildVideoPanel();
    pavoGameEv::unregEvent(videoListener.get());
    videoListener = pavoGameEv::regEvent(EVENT_GAME_UPDATE_VEDIO,
                                         [this](engine::CustomEvent& event) { getVideoReward(event); });
    gameClock = engine::Node::create();
    gameClock->setVisible(false);
    addChild(gameClock);
    initSmallPos();
    selectedTetris = nullptr;
    gameOver = false;
    startGame();
    warmUpWithScratchPiece();
    return true;
}

void pavoTetrisLayer::wireTouches() {
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touchListener->onMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touchListener->onEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    touchListener->onCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    engine::Stage::get().events().addTouchListener(touchListener.get(), this);
}

engine::Vec2 pavoTetrisLayer::boardPosition() {
    const engine::Size visible = engine::Stage::get().getVisibleSize();
    float lift = 18.0f;
    if (pavoGameUtil::isPhone()) lift = 0.0f;
    else if (pavoGameUtil::isPad()) lift = 5.0f;
    return {visible.width * 0.5f, visible.height * 0.5f + lift};
}

void pavoTetrisLayer::layOut() {
    bgSprite = engine::Sprite::create("bg_tetris.png");
    addChild(bgSprite, -1);
    bgSprite->setPosition(boardPosition());

    bottomSprite = engine::Sprite::create("bottom_tetris.png");
    addChild(bottomSprite, -1);
    const engine::Vec2 board = bgSprite->getPosition();
    bottomCenter = {board.x, board.y - bgSprite->getContentSize().height * 0.5f -
                                 bottomSprite->getContentSize().height * 0.5f - 15.0f};
    bottomSprite->setPosition(bottomCenter);
}

void pavoTetrisLayer::relayout() {
    if (selectedTetris) putHeldPieceBack(Return::AtOnce);
    pavoGameUtil::forgetVisibleSize();  // the device class is that of the new shape
    setPosition(boardPosition() - bgSprite->getPosition());
    placeVideoPanel();
}

// The video panel hangs on the design area's right edge, above the board.
void pavoTetrisLayer::placeVideoPanel() {
    const engine::Size window = engine::Stage::get().getWinSize();
    videoPanel->setPosition(window.width - getPositionX(),
                            bgSprite->getPositionY() + bgSprite->getContentSize().height * 0.5f + 60.0f);
}

void pavoTetrisLayer::buildVideoPanel() {
    videoPanel = engine::Sprite::createWithFrame("res/bg_video.png");
    addChild(videoPanel, 0);
    videoPanel->setAnchorPoint({1.0f, 0.5f});
    placeVideoPanel();
    videoButton = engine::ImageButton::create("res/btn_video.png", "res/btn_video.png", "res/btn_video.png",
                                              engine::ImageSource::Frame);
    const engine::Size panel = videoPanel->getContentSize();
    videoPanel->addChild(videoButton);
    videoButton->setPosition(panel.width * 0.3f, panel.height * 0.5f);
    videoButton->setClickHandler([this](engine::ImageButton*) { onVideoClick(); });
    videoPanel->setVisible(pavoAdLayer::hasAwardRedeo());
}

void pavoTetrisLayer::startGame() {
    if (continueGame()) {
        initTetris(true);
        make3Tetris(false, true);
        settleResumedGame();
    } else {
        initTetris(false);
        make3Tetris(false, false);
        saveData();  // the deal is kept: quitting before the first move brings the same tray back
    }
    bestBeforeGame = pavoUserData::getBestScore();
}

// A stored game is made playable: a tray to play from, no full line left standing (a game saved
// by an older version inside the clear window), and the closing effect if no move is left.
void pavoTetrisLayer::settleResumedGame() {
    bool changed = false;
    if (bottomTetrisList.empty()) {
        make3Tetris(false, false);
        changed = true;
    }
    // Every row k and column k passes through (k, k): this path examines them all.
    std::vector<engine::Vec2> diagonal;
    for (int k = 0; k < kBoardSize; ++k) diagonal.emplace_back(static_cast<float>(k), static_cast<float>(k));
    if (checkEliminate(diagonal, 0, 0)) {
        changed = true;
        pavoSoundMgr::getInstance()->playElinminate();
    }
    if (changed) saveData();
    if (isGameOver()) endGame("resumed game: no tray piece fits");
}

void pavoTetrisLayer::initSmallPos() {
    const engine::Size board = bgSprite->getContentSize();
    const engine::Vec2 corner = bgSprite->getPosition() - engine::Vec2(board.width * 0.5f, board.height * 0.5f);
    const engine::Vec2 origin = corner + engine::Vec2(35.5f, 35.5f) + engine::Vec2(7.0f, 9.0f);
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            smallPos[i][j] = origin + engine::Vec2(i * pavoTetris::kCellPitchX, j * pavoTetris::kCellPitchY);
            engine::Sprite* preview = engine::Sprite::createWithFrame("res/0.png");
            addChild(preview, kPreviewZ);
            preview->setPosition(smallPos[i][j]);
            preview->setVisible(false);
            shadowSprites[i][j] = preview;
        }
    }
}

// ---- Board rules ----

bool pavoTetrisLayer::findTargetCell(engine::Vec2 position, int& bi, int& bj) const {
    float best = 1000.0f;
    bi = -1;
    bj = -1;
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            const float d = position.distance(smallPos[i][j]);
            if (d < best) {
                best = d;
                bi = i;
                bj = j;
            }
        }
    }
    return bi >= 0 && bj >= 0;
}

bool pavoTetrisLayer::fitsOn(const Grid<bool>& filled, const std::vector<engine::Vec2>& path, int i, int j) {
    for (const engine::Vec2 offset : path) {
        const int x = cellIndex(offset.x, i);
        const int y = cellIndex(offset.y, j);
        if (!onBoard(x, y) || filled[x][y]) return false;
    }
    return true;
}

// The board's filled cells; with `onceCleared`, those of pending lines count as empty already.
pavoTetrisLayer::Grid<bool> pavoTetrisLayer::filledCells(bool onceCleared) const {
    Grid<bool> filled{};
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j) filled[i][j] = boardCells[i][j] && !(onceCleared && isClearing(i, j));
    return filled;
}

bool pavoTetrisLayer::canThroughThree(const pavoTetris* tetris, int i, int j) const {
    return fitsOn(filledCells(false), tetris->getTetrisPath(), i, j);
}

bool pavoTetrisLayer::isGameOver() const {
    const Grid<bool> filled = filledCells(true);
    for (const auto& piece : bottomTetrisList) {
        if (!piece) continue;
        const std::vector<engine::Vec2> path = piece->getTetrisPath();
        for (int i = 0; i < kBoardSize; ++i)
            for (int j = 0; j < kBoardSize; ++j)
                if (fitsOn(filled, path, i, j)) return false;
    }
    return true;
}

bool pavoTetrisLayer::isClearing(int i, int j) const {
    const engine::Sprite* cell = boardCells[i][j];
    if (!cell) return false;
    return std::any_of(pendingLines.begin(), pendingLines.end(), [&](const PendingLine& line) {
        if (line.index != (line.isRow ? j : i)) return false;
        return line.cells[static_cast<std::size_t>(line.isRow ? i : j)].get() == cell;
    });
}

engine::Sprite* pavoTetrisLayer::makeCellSprite(TetrisType type, int i, int j) {
    engine::Sprite* cell = engine::Sprite::createWithFrame(pavoTetris::getStringByType(type));
    boardCells[i][j] = cell;
    addChild(cell, kCellZ);
    cell->setTag(type);
    cell->setPosition(smallPos[i][j]);
    return cell;
}

void pavoTetrisLayer::clearCell(int i, int j) {
    if (!boardCells[i][j]) return;
    boardCells[i][j]->removeFromParent();
    boardCells[i][j] = nullptr;
}

// ---- Touches ----

pavoTetris* pavoTetrisLayer::getSelectedTetris(engine::Vec2 location) const {
    for (const auto& piece : bottomTetrisList)
        if (piece && isTouchedTetris(location, piece.get())) return piece.get();
    return nullptr;
}

bool pavoTetrisLayer::isTouchedTetris(engine::Vec2 p, const pavoTetris* tetris) const {
    const engine::Vec2 q = tetris->getPosition();
    return q.x - 150 < p.x && p.x < q.x + 150 && q.y - 200 < p.y && p.y < q.y + 200;
}

bool pavoTetrisLayer::onTouchBegan(const engine::Touch& touch) {
    if (gameOver) return false;
    const engine::Vec2 location = convertToNodeSpace(touch.location);
    pavoTetris* touched = getSelectedTetris(location);
    if (!touched) return false;
    // A touch takes over from the keys: the piece they held goes back unless it is the one touched.
    if (holder == Holder::Keys && selectedTetris != touched) putHeldPieceBack();
    hold(touched, Holder::Touch);
    pointerKind = touch.kind;
    travelled = false;
    dragTo(location);
    return true;
}

void pavoTetrisLayer::onTouchMoved(const engine::Touch& touch) {
    if (holder != Holder::Touch) return;
    if (touch.location.distance(touch.startLocation) > kTapSlop) travelled = true;
    dragTo(convertToNodeSpace(touch.location));
    followHeldPiece();
}

// A tap, or a release with the piece over the tray, puts the piece back; any other release drops
// it on the nearest cell.
void pavoTetrisLayer::onTouchEnded(const engine::Touch& touch) {
    if (holder != Holder::Touch) return;
    if (touch.location.distance(touch.startLocation) > kTapSlop) travelled = true;
    if (!travelled || overTray(selectedTetris->getPosition()))
        putHeldPieceBack();
    else
        releaseHeld();
}

// A drag the platform cancels (the app going away, the window losing focus) puts the piece back at
// once: there may be no frame left to glide in.
void pavoTetrisLayer::onTouchCancelled(const engine::Touch&) {
    if (holder == Holder::Touch) putHeldPieceBack(Return::AtOnce);
}

// A piece picked while still growing into the tray, or gliding back to it, stops there, so it is
// held at full size.
void pavoTetrisLayer::hold(pavoTetris* tetris, Holder by) {
    selectedTetris = tetris;
    holder = by;
    tetris->stopAllActions();
    showTrayCard(tetris, false);
}

// A finger would hide the piece, so it rides above it; a mouse pointer hides nothing.
void pavoTetrisLayer::dragTo(engine::Vec2 location) {
    const float lift = pointerKind == engine::PointerKind::Mouse ? 0.0f : kLiftAboveFinger;
    selectedTetris->setScale(1.0f);
    selectedTetris->setPosition(location + engine::Vec2(0, lift));
    selectedTetris->setSmallTetrisScale(0.8f);
}

// What every move of a held piece does: the video button comes back once a video is ready, and
// the landing preview and the lines it would complete follow the piece.
void pavoTetrisLayer::followHeldPiece() {
    if (!videoPanel->isVisible() && !gameOver) videoPanel->setVisible(pavoAdLayer::hasAwardRedeo());
    int bi = 0;
    int bj = 0;
    if (findTargetCell(selectedTetris->getPosition(), bi, bj) && canThroughThree(selectedTetris, bi, bj)) {
        showPreviewFor(selectedTetris, bi, bj);
        showCompletedLines(selectedTetris, bi, bj);
    } else {
        hideAllPreviews();
        hideCompletedLines();
    }
}

// Below the board's lower edge the piece is over the tray (or beyond it).
bool pavoTetrisLayer::overTray(engine::Vec2 position) const {
    return position.y < bgSprite->getPositionY() - bgSprite->getContentSize().height * 0.5f;
}

void pavoTetrisLayer::releaseHeld() {
    if (!selectedTetris) return;
    hideAllPreviews();
    hideCompletedLines();
    int bi = 0;
    int bj = 0;
    if (findTargetCell(selectedTetris->getPosition(), bi, bj) && canThroughThree(selectedTetris, bi, bj))
        dropSelected(bi, bj);
    else
        putHeldPieceBack();
}

// In the frame that draws the new layer anyway, a piece of no tray sent back to it and removed
// from no parent; released at the frame's end, its glide never runs. So the code a drop's piece
// runs (its return, its release) is compiled before the first drop, where code compiles on first use.
void pavoTetrisLayer::warmUpWithScratchPiece() {
    pavoTetris* scratch = pavoTetris::create(TETRIS_SINGLE);
    if (!scratch) return;
    returnToTray(scratch, Return::Glide);
    scratch->removeFromParent();
}

void pavoTetrisLayer::warmUp() {
    if (holder != Holder::None || selectedTetris) return;
    const engine::Touch idle{};
    touchListener->onMoved(idle);  // not holding: each returns at once
    touchListener->onEnded(idle);
    releaseHeld();
    checkEliminate({}, 0, 0);
    static_cast<void>(isGameOver());
    notifyScore(0);  // the score as it stands: no entry changes, no label shows another text
    pavoSoundMgr::getInstance()->warmUp();
}

// ---- Keys and game controller ----

bool pavoTetrisLayer::pickSlot(int slot) {
    if (gameOver || holder == Holder::Touch) return false;
    const auto found = std::find_if(bottomTetrisList.begin(), bottomTetrisList.end(),
                                    [slot](const auto& piece) { return piece && piece->getTag() == slot; });
    if (found == bottomTetrisList.end()) return false;
    if (selectedTetris == found->get()) return true;
    if (selectedTetris) putHeldPieceBack();
    hold(found->get(), Holder::Keys);
    placeOnKeyCell();
    return true;
}

bool pavoTetrisLayer::pickNext(int step) {
    const int from = selectedTetris ? selectedTetris->getTag() : (step > 0 ? 0 : 4);
    for (int k = 1; k <= 3; ++k) {
        const int slot = ((from - 1 + step * k) % 3 + 3) % 3 + 1;
        if (pickSlot(slot)) return true;
    }
    return false;
}

void pavoTetrisLayer::moveHeld(int di, int dj) {
    if (holder != Holder::Keys) return;
    keyI += di;
    keyJ += dj;
    placeOnKeyCell();
}

void pavoTetrisLayer::dropHeld() {
    if (holder == Holder::Keys) releaseHeld();
}

void pavoTetrisLayer::putBack() {
    if (selectedTetris) putHeldPieceBack();
}

// The held piece stands on the key cell, kept where all of its cells are on the board.
void pavoTetrisLayer::placeOnKeyCell() {
    const PathBox box = boxOf(selectedTetris->getTetrisPath());
    keyI = std::clamp(keyI, -box.minX, kBoardSize - 1 - box.maxX);
    keyJ = std::clamp(keyJ, -box.minY, kBoardSize - 1 - box.maxY);
    pointerKind = engine::PointerKind::Mouse;  // no finger to keep clear of
    selectedTetris->setScale(1.0f);
    selectedTetris->setPosition(smallPos[keyI][keyJ]);
    selectedTetris->setSmallTetrisScale(0.8f);
    followHeldPiece();
}

// ---- Previews ----

void pavoTetrisLayer::showPreviewFor(const pavoTetris* tetris, int bi, int bj) {
    hideAllPreviews();
    for (const engine::Vec2 offset : tetris->getTetrisPath())
        shadowSprites[cellIndex(offset.x, bi)][cellIndex(offset.y, bj)]->setVisible(true);
}

void pavoTetrisLayer::hideAllPreviews() {
    for (auto& column : shadowSprites)
        for (engine::Sprite* preview : column) preview->setVisible(false);
}

std::vector<int> pavoTetrisLayer::cellsOfCompletedLines(const Grid<bool>& filled, const std::vector<engine::Vec2>& path,
                                                       int i, int j) {
    Grid<bool> after = filled;
    for (const engine::Vec2 offset : path) after[cellIndex(offset.x, i)][cellIndex(offset.y, j)] = true;
    Grid<bool> lit{};
    for (const engine::Vec2 offset : path) {
        const int x = cellIndex(offset.x, i);
        const int y = cellIndex(offset.y, j);
        bool rowFull = true;
        bool columnFull = true;
        for (int k = 0; k < kBoardSize; ++k) {
            rowFull = rowFull && after[k][y];
            columnFull = columnFull && after[x][k];
        }
        for (int k = 0; k < kBoardSize; ++k) {
            if (rowFull) lit[k][y] = true;
            if (columnFull) lit[x][k] = true;
        }
    }
    std::vector<int> cells;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (lit[x][y]) cells.push_back(x * kBoardSize + y);
    return cells;
}

// Lights every cell of the lines the drop would complete, in the held piece's colour. A move that
// lights the same cells for the same piece keeps the lights it has.
void pavoTetrisLayer::showCompletedLines(const pavoTetris* tetris, int bi, int bj) {
    const std::vector<int> cells = cellsOfCompletedLines(filledCells(false), tetris->getTetrisPath(), bi, bj);
    if (tetris->getTetrisType() == highlightType && cells == getHighlightedCells()) return;
    hideCompletedLines();
    highlightType = tetris->getTetrisType();
    const std::string frame = pavoTetris::getStringByType(tetris->getTetrisType());
    for (const int index : cells) {
        const int i = index / kBoardSize;
        const int j = index % kBoardSize;
        engine::Sprite* light = engine::Sprite::createWithFrame(frame);
        addChild(light, kHighlightZ);
        light->setPosition(smallPos[i][j]);
        light->setOpacity(kHighlightOpacity);
        highlightSprites[i][j] = light;
    }
}

void pavoTetrisLayer::hideCompletedLines() {
    for (auto& column : highlightSprites) {
        for (engine::Sprite*& light : column) {
            if (light) light->removeFromParent();
            light = nullptr;
        }
    }
}

std::vector<int> pavoTetrisLayer::getHighlightedCells() const {
    std::vector<int> cells;
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j)
            if (highlightSprites[i][j]) cells.push_back(i * kBoardSize + j);
    return cells;
}

// The piece glides back to its slot, shrinking to its tray size; it can be picked again at once.
void pavoTetrisLayer::returnToTray(pavoTetris* tetris, Return how) {
    tetris->stopAllActions();
    tetris->setSmallTetrisScale(1.0f);
    const engine::Vec2 rest = tetris->getBottomPos();
    if (how == Return::AtOnce) {
        tetris->setPosition(rest);
        tetris->setScale(pavoTetris::trayScaleOf(tetris->getTetrisType()));
        showTrayCard(tetris, true);
        return;
    }
    auto* glide = engine::Parallel::create({engine::MoveBy::create(kGlideSeconds, rest - tetris->getPosition()),
                                            engine::ScaleTo::create(kGlideSeconds, pavoTetris::trayScaleOf(tetris->getTetrisType()))});
    auto land = [tetris, rest] {
        tetris->setPosition(rest);
        showTrayCard(tetris, true);
    };
    tetris->runAction(engine::Sequence::create({glide, engine::CallFunc::create(land)}));
}

void pavoTetrisLayer::putHeldPieceBack(Return how) {
    hideAllPreviews();
    hideCompletedLines();
    returnToTray(selectedTetris, how);
    selectedTetris = nullptr;
    holder = Holder::None;
}

void pavoTetrisLayer::dropSelected(int bi, int bj) {
    const engine::RefPtr<pavoTetris> piece(selectedTetris);  // alive until the drop is done
    const std::vector<engine::Vec2> path = piece->getTetrisPath();
    for (const engine::Vec2 offset : path)
        makeCellSprite(piece->getTetrisType(), cellIndex(offset.x, bi), cellIndex(offset.y, bj));
    notifyScore(static_cast<int>(path.size()));
    pavoSoundMgr::getInstance()->playLuowei();
    piece->removeFromParent();
    std::erase(bottomTetrisList, piece);
    selectedTetris = nullptr;
    holder = Holder::None;
    if (bottomTetrisList.empty()) make3Tetris(false, false);
    // Lines are found before the save, which stores the move as it stands once they have cleared.
    const bool full = checkEliminate(path, bi, bj);
    saveData();
    if (full)
        pavoSoundMgr::getInstance()->playElinminate();
    else if (isGameOver())
        endGame("无处安放3");
}

// Once per game: a piece still held goes back to its slot, so no move follows the end.
void pavoTetrisLayer::endGame(const char* logLine) {
    if (gameOver) return;
    gameOver = true;
    engine::logDebug(kLogTag, logLine);
    if (selectedTetris) putHeldPieceBack();
    // A video watched now would only deal its gift under the game-over panel.
    videoPanel->setVisible(false);
    playOverEffect();
}

void pavoTetrisLayer::notifyScore(int delta) {
    if (auto* scene = dynamic_cast<pavoGameScene*>(getParent())) scene->onScoreChange(delta);
}

// ---- Line clearing ----

int pavoTetrisLayer::linePoints(int lines) { return lines == 1 ? 10 : 30 * (lines - 1); }

bool pavoTetrisLayer::lineFull(int x, int y, bool isRow) const {
    for (int k = 0; k < kBoardSize; ++k)
        if (!(isRow ? boardCells[k][y] : boardCells[x][k])) return false;
    return true;
}

bool pavoTetrisLayer::checkEliminate(const std::vector<engine::Vec2>& path, int i, int j) {
    std::vector<engine::Vec2> rows;
    std::vector<engine::Vec2> columns;
    bool result = false;
    for (const engine::Vec2 offset : path) {
        const engine::Vec2 c(offset.x + static_cast<float>(i), offset.y + static_cast<float>(j));
        const int x = static_cast<int>(c.x);
        const int y = static_cast<int>(c.y);
        if (!onBoard(x, y)) continue;
        const bool rowFull = lineFull(x, y, true);
        const bool columnFull = lineFull(x, y, false);
        if (rowFull && !isPending(true, y)) {
            result = true;
            if (std::none_of(rows.begin(), rows.end(), [&](engine::Vec2 r) { return r.y == c.y; })) rows.push_back(c);
        }
        if (columnFull && !isPending(false, x)) {
            result = true;
            if (std::none_of(columns.begin(), columns.end(), [&](engine::Vec2 k) { return k.x == c.x; })) columns.push_back(c);
        }
    }
    if (!rows.empty()) {
        for (const engine::Vec2 c : rows) startLineClear(c, true);
        const engine::Vec2 last = rows.back();
        playScoreEffect({bgSprite->getPositionX(), smallPos[int(last.x)][int(last.y)].y},
                        linePoints(static_cast<int>(rows.size())));
    }
    if (!columns.empty()) {
        for (const engine::Vec2 c : columns) startLineClear(c, false);
        const engine::Vec2 last = columns.back();
        playScoreEffect({smallPos[int(last.x)][int(last.y)].x, bgSprite->getPositionY()},
                        linePoints(static_cast<int>(columns.size())));
    }
    return result;
}

bool pavoTetrisLayer::isPending(bool isRow, int index) const {
    return std::any_of(pendingLines.begin(), pendingLines.end(),
                       [&](const PendingLine& line) { return line.is(isRow, index); });
}

// A line already waiting for its callback is not found again: it pays once for one fill.
void pavoTetrisLayer::startLineClear(engine::Vec2 cell, bool isRow) {
    PendingLine line{isRow, static_cast<int>(isRow ? cell.y : cell.x), {}};
    for (int k = 0; k < kBoardSize; ++k)
        line.cells[static_cast<std::size_t>(k)] = isRow ? boardCells[k][line.index] : boardCells[line.index][k];
    pendingLines.push_back(std::move(line));
    playEffect(cell, isRow, [this, isRow, index = pendingLines.back().index] { clearLine(isRow, index); });
}

void pavoTetrisLayer::playEffect(engine::Vec2 cell, bool isRow, std::function<void()> done) {
    for (int k = 0; k < kBoardSize; ++k) {
        engine::Sprite* sprite = isRow ? boardCells[k][int(cell.y)] : boardCells[int(cell.x)][k];
        if (!sprite) continue;
        sprite->runAction(engine::Sequence::create(
            {engine::Wait::create(static_cast<float>(k) * 0.1f), engine::ScaleTo::create(0.2f, 0.0f)}));
    }
    // On the game clock, not on the cells: the callback must run even when its cells are gone.
    gameClock->runAction(
        engine::Sequence::create({engine::Wait::create(1.1f), engine::CallFunc::create(std::move(done))}));
}

// Removes the cells the line held when it was found full; one placed since in a hole stays.
void pavoTetrisLayer::clearLine(bool isRow, int index) {
    const auto line = std::find_if(pendingLines.begin(), pendingLines.end(),
                                   [&](const PendingLine& l) { return l.is(isRow, index); });
    if (line == pendingLines.end()) return;
    const PendingLine cleared = std::move(*line);
    pendingLines.erase(line);
    for (int k = 0; k < kBoardSize; ++k) {
        const int i = isRow ? k : index;
        const int j = isRow ? index : k;
        if (boardCells[i][j] == cleared.cells[static_cast<std::size_t>(k)].get()) clearCell(i, j);
    }
    saveData();
    if (isGameOver()) endGame(isRow ? "无处安放2" : "无处安放1");
}

void pavoTetrisLayer::playScoreEffect(engine::Vec2 position, int score) {
    engine::DigitLabel* label = pavoGameUtil::createNumberLabel();
    addChild(label, kPopupZ);
    label->setPosition(position);
    // Appended rather than joined with operator+, which g++ 12 at -O3 misreads as overlapping copies.
    std::string text = "/";
    text += pavoGameUtil::formatScore(score);
    label->setString(text);
    auto* rise = engine::Parallel::create({engine::EaseSineIn::create(engine::FadeTo::create(1.0f, 0)),
                                           engine::EaseSineIn::create(engine::MoveBy::create(1.0f, {0, 80})),
                                           engine::EaseSineIn::create(engine::ScaleTo::create(1.0f, 1.8f))});
    pendingPoints += score;
    auto end = [this, label, score] {
        pavoTetrisLayer* layer = this;
        const int points = score;
        const engine::RefPtr<engine::DigitLabel> keep(label);
        keep->removeFromParent();
        layer->pendingPoints -= points;
        layer->notifyScore(points);
    };
    label->runAction(engine::Sequence::create({rise, engine::Wait::create(1.0f), engine::CallFunc::create(end)}));
}

std::vector<engine::DigitLabel*> pavoTetrisLayer::getScorePopups() const {
    std::vector<engine::DigitLabel*> popups;
    for (engine::Node* child : getChildren())
        if (auto* label = dynamic_cast<engine::DigitLabel*>(child)) popups.push_back(label);
    return popups;
}

// Removed with clean-up, a pop-up's end step never runs and its points are never added.
void pavoTetrisLayer::removeScorePopups() {
    for (engine::DigitLabel* popup : getScorePopups()) popup->removeFromParent();
    pendingPoints = 0;
}

// ---- Tray ----

void pavoTetrisLayer::make3Tetris(bool singlesOnly, bool fromSave) {
    bottomTetrisList.clear();
    if (fromSave) {
        const std::array<int, 3> stored{pavoUserData::getBottomTetris(0), pavoUserData::getBottomTetris(1),
                                        pavoUserData::getBottomTetris(2)};
        for (int slot = 1; slot <= 3; ++slot) {
            const int value = stored[static_cast<std::size_t>(slot - 1)];
            if (value == 0) continue;
            if (!isTetrisType(value)) {
                // A damaged store: a piece without cells would fit everywhere and never end the game.
                engine::logWarning(kLogTag, "stored tray slot " + std::to_string(slot) + " holds " +
                                                std::to_string(value) + ", not a piece type: left empty");
                continue;
            }
            addTrayPiece(pavoTetris::create(static_cast<TetrisType>(value)), slot);
        }
        return;
    }
    std::array<TetrisType, 3> types{};
    for (TetrisType& type : types)
        type = singlesOnly ? TETRIS_SINGLE : static_cast<TetrisType>(lrand48() % kTetrisTypeCount + 1);
    std::array<pavoTetris*, 3> pieces{};
    for (std::size_t k = 0; k < pieces.size(); ++k) pieces[k] = pavoTetris::create(types[k]);
    for (int slot = 1; slot <= 3; ++slot) addTrayPiece(pieces[slot - 1], slot);
}

void pavoTetrisLayer::addTrayPiece(pavoTetris* tetris, int slot) {
    if (!tetris) return;
    static constexpr std::array<float, 3> kSlotX{-200.0f, 0.0f, 200.0f};
    addChild(tetris, kTrayZ);
    tetris->setPosition(bottomCenter + engine::Vec2(kSlotX[slot - 1], 0));
    tetris->setScale(0.0f);
    tetris->setTag(slot);
    tetris->setPosition(tetris->getPosition() + trayCorrection(tetris->getTetrisType(), slot));
    tetris->setBottomPos(tetris->getPosition());
    addTrayCard(tetris);
    tetris->runAction(
        engine::EaseSineIn::create(engine::ScaleTo::create(0.5f, pavoTetris::trayScaleOf(tetris->getTetrisType()))));
    bottomTetrisList.emplace_back(tetris);
}

// The plate is centred on the piece's cells and drawn at its own size at the piece's tray scale,
// so every piece sits in the middle of its plate.
void pavoTetrisLayer::addTrayCard(pavoTetris* tetris) {
    const std::vector<engine::Vec2> path = tetris->getTetrisPath();
    if (path.empty()) return;
    engine::Sprite* card = engine::Sprite::createWithFrame("res/tray_card.png");
    if (!card) return;
    const PathBox box = boxOf(path);
    tetris->addChild(card, kTrayCardZ);
    card->setTag(kTrayCardTag);
    card->setPosition(static_cast<float>(box.minX + box.maxX) * 0.5f * pavoTetris::kCellPitchX,
                      static_cast<float>(box.minY + box.maxY) * 0.5f * pavoTetris::kCellPitchY);
    card->setScale(1.0f / pavoTetris::trayScaleOf(tetris->getTetrisType()));
}

// A held piece is drawn at board size: its plate stays out of sight until it rests again.
void pavoTetrisLayer::showTrayCard(pavoTetris* tetris, bool shown) {
    if (engine::Node* card = tetris->getChildByTag(kTrayCardTag)) card->setVisible(shown);
}

void pavoTetrisLayer::removeTrayFromScene() {
    for (const auto& piece : bottomTetrisList)
        if (piece) piece->removeFromParent();
}

// ---- Saved game ----

// Stores the game as it stands once the pending lines have cleared and their pop-ups have paid,
// so a game resumed after a kill inside the clear window has neither full lines nor lost points.
void pavoTetrisLayer::saveData() {
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j)
            pavoUserData::setDataByIndex(i, j, isClearing(i, j) ? 0 : getBoardValue(i, j));
    pavoUserData::setLastScore(pavoGameScene::addScore(pavoUserData::getSocre(), pendingPoints));
    for (int k = 0; k < 3; ++k) pavoUserData::setBottomTetris(k, 0);
    for (const auto& piece : bottomTetrisList)
        if (piece) pavoUserData::setBottomTetris(piece->getTag() - 1, piece->getTetrisType());
    engine::logDebug(kLogTag, "SAVE DATA!!!!!!!!!!!!");
}

// The tray goes too: a stored tray alone is a game (a deal before its first move), and a finished
// game must not come back.
void pavoTetrisLayer::resetData() {
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j) pavoUserData::setDataByIndex(i, j, 0);
    pavoUserData::setLastScore(0);
    for (int k = 0; k < 3; ++k) pavoUserData::setBottomTetris(k, 0);
    engine::logDebug(kLogTag, "RESET DATA!!!!!!!!!!!!");
}

// A game in progress has a stored cell, a stored score or a stored tray: a board cleared to empty
// is one too, and so is a deal not yet played from. resetData zeroes all three, so a finished game
// does not resume.
bool pavoTetrisLayer::continueGame() const {
    bool stored = false;
    for (int i = 0; i < kBoardSize; ++i)
        for (int j = 0; j < kBoardSize; ++j)
            if (pavoUserData::getDataByIndex(i, j) != 0) stored = true;
    for (int k = 0; k < 3; ++k)
        if (pavoUserData::getBottomTetris(k) != 0) stored = true;
    return stored || pavoUserData::getLastSocre() != 0;
}

void pavoTetrisLayer::initTetris(bool resume) {
    if (!resume) {
        pavoUserData::setScore(0);
        for (int i = 0; i < kBoardSize; ++i)
            for (int j = 0; j < kBoardSize; ++j) clearCell(i, j);
        return;
    }
    // The stored score may hold line points whose pop-up never ended: the best follows it too.
    const int score = pavoUserData::getLastSocre();
    pavoUserData::raiseBestScore(score);
    pavoUserData::setScore(score);
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            const int value = pavoUserData::getDataByIndex(i, j);
            boardCells[i][j] = nullptr;
            if (value == 0) continue;
            if (!isTetrisType(value)) {
                // A damaged store: an unknown type would be a filled cell with no image.
                engine::logWarning(kLogTag, "stored cell " + std::to_string(i) + "," + std::to_string(j) +
                                                " holds " + std::to_string(value) + ", not a piece type: left empty");
                continue;
            }
            makeCellSprite(static_cast<TetrisType>(value), i, j);
        }
    }
}

int pavoTetrisLayer::getBoardValue(int i, int j) const {
    return boardCells[i][j] ? boardCells[i][j]->getTag() : 0;
}

bool pavoTetrisLayer::isPreviewShown(int i, int j) const {
    return shadowSprites[i][j] && shadowSprites[i][j]->isVisible();
}

// ---- Restart, reward, game over ----

// Ends everything of the old game: its line callbacks, its pop-ups with their points, and its
// closing effect with the end step that would show the game-over overlay over the new game.
void pavoTetrisLayer::restart() {
    resetData();
    initTetris(false);
    gameClock->stopAllActions();
    pendingLines.clear();
    removeScorePopups();
    notifyScore(0);
    hideAllPreviews();
    hideCompletedLines();
    selectedTetris = nullptr;
    holder = Holder::None;
    gameOver = false;
    removeTrayFromScene();
    make3Tetris(false, false);
    saveData();  // the deal is kept, as at start
    bestBeforeGame = pavoUserData::getBestScore();
}

void pavoTetrisLayer::getVideoReward(engine::CustomEvent&) {
    if (selectedTetris) {  // a drag under way ends with its piece
        hideAllPreviews();
        hideCompletedLines();
    }
    selectedTetris = nullptr;
    holder = Holder::None;
    removeTrayFromScene();
    make3Tetris(true, false);
    // The gift is kept like any change of the tray; a finished game is never stored again.
    if (!gameOver) saveData();
}

void pavoTetrisLayer::onVideoClick() {
    if (gameOver || !pavoAdLayer::hasAwardRedeo()) return;
    pavoAdLayer::showAwardRedeo();
    pavoUserData::setVideoType(1);
    videoPanel->setVisible(false);
}

void pavoTetrisLayer::playOverEffect() {
    for (auto& column : boardCells) {
        for (engine::Sprite* cell : column) {
            if (!cell) continue;
            engine::Sprite* mark = engine::Sprite::createWithFrame("res/8.png");
            cell->addChild(mark, 5);
            mark->setPosition(35.5f, 35.5f);
            mark->setOpacity(0);
            mark->runAction(engine::FadeTo::create(1.5f, 255));
        }
    }
    auto end = [this] {
        if (auto* scene = dynamic_cast<pavoGameScene*>(getParent())) scene->gotoOver();
        resetData();
        pavoSoundMgr::getInstance()->playOver();
    };
    gameClock->runAction(engine::Sequence::create({engine::Wait::create(3.0f), engine::CallFunc::create(end)}));
}
