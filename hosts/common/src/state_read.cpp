// Reads the state fields from the running game's nodes.
#include "host/state.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "pavoGameScene.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoTetris.h"
#include "pavoTetrisLayer.h"

namespace host {
namespace {

// A missing label reads as empty text, the same as a label with nothing in it.
std::string textOf(const engine::DigitLabel* label) { return label ? label->getString() : std::string(); }

// A missing node counts as not visible.
bool visible(const engine::Node* node) { return node && node->isVisible(); }

// A point of `node`'s parent space in world space.
engine::Vec2 inWorld(const engine::Node& node, engine::Vec2 parentPoint) {
    // Positions are held in the parent's space, so the parent does the conversion; without one the
    // point is returned unchanged.
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(parentPoint) : parentPoint;
}

std::optional<engine::Vec2> centreOf(const engine::Node* node) {
    if (!node) return std::nullopt;
    // The centre is taken in the node's own space and then converted: a size of 80 by 40 gives the
    // local point (40, 20).
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void readBoard(const pavoTetrisLayer& layer, State& out) {
    for (int i = 0; i < pavoTetrisLayer::kBoardSize; ++i) {
        for (int j = 0; j < pavoTetrisLayer::kBoardSize; ++j) {
            // Cell (3, 7) lands at index 37. The factor 10 is written out, so it has to agree with
            // kBoardSize and with the length of the two arrays.
            const auto index = static_cast<std::size_t>(i * 10 + j);
            out.board[index] = layer.getBoardValue(i, j);
            out.cells[index] = layer.convertToWorldSpace(layer.getSmallPos(i, j));
            // Indices are appended in rising order. Like the tray and the popups they add to what
            // is there, so out should start empty.
            if (layer.isPreviewShown(i, j)) out.previews.push_back(static_cast<int>(index));
        }
    }
}

void readTray(const pavoTetrisLayer& layer, State& out) {
    for (const auto& piece : layer.getTrayList()) {
        // Empty places are skipped, so the position in out.tray is not the slot number; the
        // piece's tag is, and traySlot searches by it.
        if (!piece) continue;
        out.tray.push_back({piece->getTag(), static_cast<int>(piece->getTetrisType()),
                            inWorld(*piece, piece->getPosition()), piece->getScale(),
                            inWorld(*piece, piece->getBottomPos())});
    }
    // Stored as the tag, the same number as the piece's slot in out.tray, and left unset when
    // nothing is selected.
    if (const pavoTetris* selected = layer.getSelected()) out.selected = selected->getTag();
    out.highlight = layer.getHighlightedCells();
}

void readPopups(const pavoTetrisLayer& layer, State& out) {
    // The pointers are used without a null test, so the list must hold live labels.
    for (const engine::DigitLabel* popup : layer.getScorePopups()) {
        out.popups.push_back({popup->getString(), inWorld(*popup, popup->getPosition()), popup->getScale(),
                              static_cast<int>(popup->getOpacity())});
    }
}

void readLayer(const pavoTetrisLayer& layer, State& out) {
    readBoard(layer, out);
    readTray(layer, out);
    readPopups(layer, out);
    out.gameOver = layer.getGameOverFlag();
    // The video panel and its button belong to this layer, so they are read here and not with the
    // two overlays.
    out.videoPanel = visible(layer.getVideoPanel());
    out.buttons.video = centreOf(layer.getVideoButton());
}

// Button centres are recorded whether or not the overlay is shown. A reader that wants to press
// one has to look at the shown and visible flags first.
void readPause(const pavoPauseLayer& pause, State& out) {
    out.pause = {pause.isShown(), textOf(pause.getScoreLabel()), visible(pause.getMusicOnButton()),
                 visible(pause.getMusicOffButton())};
    out.buttons.resume = centreOf(pause.getResumeButton());
    out.buttons.soundOn = centreOf(pause.getMusicOnButton());
    out.buttons.soundOff = centreOf(pause.getMusicOffButton());
    out.buttons.pauseRestart = centreOf(pause.getRestartButton());
}

// As with the pause overlay, the restart button's centre is filled in even while the overlay is
// away.
void readOver(const pavoOverLayer& over, State& out) {
    out.over = {over.isEnter(), textOf(over.getScoreLabel()), textOf(over.getBestScoreLabel()),
                visible(over.getNewSprite())};
    out.buttons.overRestart = centreOf(over.getRestartButton());
}

}  // namespace

// A layer that the scene does not have leaves its fields in out as they were, so a fresh State
// keeps its defaults there.
void readGame(const pavoGameScene& scene, State& out) {
    out.scoreLabel = textOf(scene.getScoreLabel());
    out.bestLabel = textOf(scene.getBestScoreLabel());
    out.buttons.pause = centreOf(scene.getPauseButton());
    if (const pavoTetrisLayer* layer = scene.getTetrisLayer()) readLayer(*layer, out);
    if (const pavoPauseLayer* pause = scene.getPauseLayer()) readPause(*pause, out);
    if (const pavoOverLayer* over = scene.getOverLayer()) readOver(*over, out);
}

// No value means that the key is not stored, which differs from a stored 0. A Boolean entry comes
// back as its integer value.
std::optional<int> State::stored(std::string_view key) const {
    const auto found = std::find_if(store.begin(), store.end(), [&](const auto& e) { return e.key == key; });
    if (found == store.end()) return std::nullopt;
    return found->value;
}

// Returns a copy of the first piece with that slot number, or nothing when the slot is empty.
std::optional<TrayPieceState> State::traySlot(int slot) const {
    const auto found = std::find_if(tray.begin(), tray.end(), [&](const auto& p) { return p.slot == slot; });
    if (found == tray.end()) return std::nullopt;
    return *found;
}

}  // namespace host
