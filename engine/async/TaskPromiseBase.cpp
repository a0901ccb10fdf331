/*
 * Reports a started task's end and stored exception to its root.
 */
#include "engine/async/TaskPromiseBase.h"

#include "engine/async/TaskRoot.h"

namespace ec {

void TaskPromiseBase::FinishRoot() noexcept { root_->Finish(error_); }

}  // namespace ec
