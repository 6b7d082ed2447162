#pragma once

#include <chrono>
#include <string_view>
#include <thread>

#include "base/error.h"

namespace velmora {

/// Asks `check` again and again until it throws an Error whose message holds `message`: for a fault that a thread of
/// the object under test finds after the call that started it. False if twenty seconds pass without it.
template <class Check>
bool toldInTime(Check&& check, std::string_view message) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            check();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } catch (const Error& error) {
            if (std::string_view(error.what()).find(message) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace velmora
