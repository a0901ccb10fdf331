/*
 * Holds the current context in one file-local pointer; Install swaps it and returns the old one,
 * which the caller can put back later.
 */
#include "engine/scene/objects/EngineContext.h"

#include <stdexcept>
#include <utility>

namespace ec {
namespace {

EngineContext* current = nullptr;

}  // namespace

EngineContext& EngineContext::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool EngineContext::HasCurrent() { return current != nullptr; }

EngineContext* EngineContext::Install(EngineContext* context) { return std::exchange(current, context); }

}  // namespace ec
