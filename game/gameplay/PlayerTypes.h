#pragma once

// Registers the hen's component type (PlayerController) with its content fields and named
// operations in the engine's type table. Calling it again is harmless.
void RegisterGameplayPlayerTypes();
