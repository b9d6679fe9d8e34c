#pragma once
// Keys and game-controller buttons as the game's play actions: the engine names what was pressed,
// this says what it means here.
#include "engine/input.h"

enum class PlayAction {
    None,
    PickSlot1, PickSlot2, PickSlot3, PickNext, PickPrevious,
    Left, Right, Up, Down,
    Drop, Back, PutBack, Pause, Sound,
};

class pavoKeyControl {
public:
    // The action of one press. A key the system repeats while held moves the piece again and does
    // nothing else.
    static PlayAction actionFor(const engine::KeyPress& press);

    pavoKeyControl() = delete;
};
