#pragma once

#include "tests/support/EngineHarness.h"

// Test binaries define EC_CONTENT_DIR and EC_FIXTURE_DIR; the harness library itself does not, so
// these live in a header that only tests include.
namespace ec::test {

// The game's own content/.
inline HarnessContent GameContent() { return {EC_CONTENT_DIR, EC_CONTENT_DIR "/project.json"}; }

// tests/fixtures (small scenes and templates), with the game's tags and layers.
inline HarnessContent FixtureContent() { return {EC_FIXTURE_DIR, EC_CONTENT_DIR "/project.json"}; }

}  // namespace ec::test
