#pragma once

namespace velmora {

void wireFriendRoutes();

}  // namespace velmora
