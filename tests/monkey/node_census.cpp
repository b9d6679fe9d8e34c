/*
 * Measures a scene's node tree and splits its size into nodes that change with play and a rest
 * that can be compared between moments. takeCensus looks through the scene's direct children for
 * overlays, then has layerRest reduce the board layer, and both rely on the recursive subtreeSize.
 * The rests are found by subtracting from a whole subtree, so what is taken off must lie inside
 * that subtree and be taken once, or the unsigned result wraps.
 */
#include "node_census.h"

#include "engine/node.h"
#include "pavoGameScene.h"
#include "pavoOverLayer.h"
#include "pavoPauseLayer.h"
#include "pavoTetrisLayer.h"

namespace monkey {
namespace {

// Only direct children are tested, but a colour layer adds its whole subtree to `nodes`, which the
// caller carries from one overlay to the next.
int colourLayersUnder(const engine::Node& overlay, std::size_t& nodes) {
    int masks = 0;
    for (const engine::Node* child : overlay.getChildren()) {
        if (!dynamic_cast<const engine::ColorLayer*>(child)) continue;
        ++masks;
        nodes += subtreeSize(child);
    }
    return masks;
}

// Subtracts the nodes that come and go with play; those not on the layer are counted as detached.
std::size_t layerRest(const pavoTetrisLayer& layer, NodeCensus& census) {
    std::size_t rest = subtreeSize(&layer);
    auto take = [&](const engine::Node* node) {
        if (!node) return;
        // A node under another parent was never in the layer's total, so subtracting it would make
        // the rest too small.
        if (node->getParent() != &layer) {
            ++census.detached;
            return;
        }
        rest -= subtreeSize(node);
    };
    for (int i = 0; i < pavoTetrisLayer::kBoardSize; ++i) {
        for (int j = 0; j < pavoTetrisLayer::kBoardSize; ++j) {
            take(layer.getBoardCell(i, j));
            take(layer.getHighlightSprite(i, j));
        }
    }
    for (const auto& piece : layer.getTrayList()) take(piece.get());
    for (const engine::Node* popup : layer.getScorePopups()) {
        take(popup);
        // Counts list entries, whether or not take() subtracted the node.
        ++census.popups;
    }
    return rest;
}

}  // namespace

std::size_t subtreeSize(const engine::Node* node) {
    if (!node) return 0;
    std::size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += subtreeSize(child);
    return n;
}

NodeCensus takeCensus(const pavoGameScene& scene) {
    NodeCensus census;
    std::size_t moving = 0;
    for (const engine::Node* child : scene.getChildren()) {
        if (const auto* pause = dynamic_cast<const pavoPauseLayer*>(child)) {
            ++census.pauseOverlays;
            census.pauseMasks += colourLayersUnder(*pause, moving);
        } else if (const auto* over = dynamic_cast<const pavoOverLayer*>(child)) {
            ++census.overOverlays;
            census.overMasks += colourLayersUnder(*over, moving);
        }
    }
    const pavoTetrisLayer* layer = scene.getTetrisLayer();
    if (layer) census.layerRest = layerRest(*layer, census);
    // The overlays themselves stay in this figure, since `moving` holds just their colour layers.
    // A null layer has size 0 and takes nothing off.
    census.sceneRest = subtreeSize(&scene) - subtreeSize(layer) - moving;
    return census;
}

}  // namespace monkey
