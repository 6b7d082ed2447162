#pragma once

namespace velmora {

void wireGuideRoutes();

}  // namespace velmora
