#pragma once

#include <string_view>

namespace velmora {

/// The name of a notification and the type of what it carries. Declare each once, as a constant.
template <class Payload = void>
struct Notification {
    std::string_view name;
};

}  // namespace velmora
