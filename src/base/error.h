#pragma once

#include <stdexcept>

namespace velmora {

/// A fault whose message is fit to show to whoever runs the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
