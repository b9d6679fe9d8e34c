#pragma once
// The game scene under the stage's running scene, which hosts read what they show and report from.
class pavoGameScene;

namespace engine {
class Stage;
}

namespace host {

// The running scene's child that is the game scene, or nullptr (before start-up has run it).
pavoGameScene* findGameScene(const engine::Stage& stage);

}  // namespace host
