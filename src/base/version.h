#pragma once

namespace velmora {

const char* version();

}  // namespace velmora
