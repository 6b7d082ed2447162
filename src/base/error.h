#pragma once

#include <stdexcept>

namespace velmora {

/// A fault whose message is fit to show to whoever runs the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A row that a design table does not have. Asked for by a server's reply, it says that the reply was damaged.
class MissingRow : public Error {
public:
    using Error::Error;
};

}  // namespace velmora
