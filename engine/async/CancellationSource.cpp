/*
 * Creates the shared state, linked to the parent token's state when it has one.
 */
#include "engine/async/CancellationSource.h"

namespace ec {

CancellationSource::CancellationSource() : state_(std::make_shared<CancellationState>()) {}

CancellationSource::CancellationSource(const CancellationToken& parent)
    : state_(std::make_shared<CancellationState>(parent.State())) {}

}  // namespace ec
