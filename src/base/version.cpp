/*
 * Returns the version text that the VELMORA_VERSION macro fixes at build time.
 */
#include "base/version.h"

namespace velmora {

const char* version() { return VELMORA_VERSION; }

}  // namespace velmora
