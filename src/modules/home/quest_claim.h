#pragma once

#include "data/task_data.h"

namespace velmora {

/// Claims the quest's reward, or says that it is not done. Nothing while the last claim awaits its reply.
void TaskUpinsideClick(const TaskInfo& task);

/// Stops waiting for that reply, which a logout may have dropped. It is still booked if it comes.
void renewClaimGuard();

}  // namespace velmora
