#pragma once

namespace game {

// Registers every component type of the game in the engine's type table, so that content can
// name them. Call it at start-up before any content loads; calling it again is harmless (the
// entries are registered anew, with the same names).
void RegisterGameTypes();

}  // namespace game
