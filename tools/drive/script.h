#pragma once

#include <iosfwd>

namespace velmora {

class Driver;

/// Plays one command a line (see `velmora-drive --help`). Throws an Error that names the line that failed.
void playScript(Driver& driver, std::istream& script, std::ostream& out);

}  // namespace velmora
