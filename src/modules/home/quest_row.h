#pragma once

#include "data/task_data.h"
#include "host/scene/node.h"

namespace velmora {

/// One row of the quest panel, named "quest" and the quest's id. A tap anywhere on it claims the quest.
Ref<Node> makeQuestRow(const TaskInfoPtr& task);
/// The same row for its pictures alone: it calls nothing.
Ref<Node> makeQuestRowForPictures(const TaskInfo& task);

}  // namespace velmora
