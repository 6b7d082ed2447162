#pragma once

#include <stdexcept>

namespace velmora {

/// A fault whose message is fit to show to whoever runs the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a server's reply says cannot hold: it was damaged on the way.
class DamagedReply : public Error {
public:
    using Error::Error;
};

/// A row that a design table does not have. Asked for by a reply, it says that the reply was damaged.
class MissingRow : public DamagedReply {
public:
    using DamagedReply::DamagedReply;
};

}  // namespace velmora
