#pragma once

// Registers the input subsystem's component types (MobileManager, KeyboardTouchBridge,
// MobileUIController, MobileSwitcher) in the engine's type table; part of RegisterGameTypes.
// Calling it again is harmless.
void RegisterInputTypes();
