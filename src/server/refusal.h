#pragma once

#include <exception>

#include "rules/error_codes.h"

namespace velmora::server {

/// Ends a request with an error code. Whatever its handler had changed so far is dropped.
class Refusal : public std::exception {
public:
    explicit Refusal(ErrorCode code) : _code(code) {}

    ErrorCode code() const { return _code; }
    const char* what() const noexcept override { return "the server refused a request"; }

private:
    ErrorCode _code;
};

inline void require(bool condition, ErrorCode otherwise) {
    if (!condition) throw Refusal(otherwise);
}

/// What a look-up found.
template <class T>
T& found(T* result, ErrorCode otherwise) {
    require(result != nullptr, otherwise);
    return *result;
}

}  // namespace velmora::server
