#pragma once
// Counts of the nodes of the running game, split into those that come and go with play (board
// cells, tray pieces, score pop-ups, overlay masks) and the fixed rest.
#include <cstddef>

class pavoGameScene;

namespace engine {
class Node;
}

namespace monkey {

// The node and every descendant.
std::size_t subtreeSize(const engine::Node* node);

struct NodeCensus {
    std::size_t layerRest = 0;  // the board layer without its cells, tray pieces and pop-ups
    std::size_t sceneRest = 0;  // the game scene without the board layer and the overlay masks
    std::size_t popups = 0;
    int detached = 0;           // board cells or tray pieces that are not on the board layer
    int pauseOverlays = 0;
    int overOverlays = 0;
    int pauseMasks = 0;         // colour layers directly under each overlay
    int overMasks = 0;
};

NodeCensus takeCensus(const pavoGameScene& scene);

}  // namespace monkey
