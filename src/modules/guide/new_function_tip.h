#pragma once

namespace velmora {

/// Introduces the function that a level of NewFunctionLevel opens, with a button that leads there.
void NewFunctionTipEnter(int level);

}  // namespace velmora
