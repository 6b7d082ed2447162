#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "base/scope.h"

// Routes carry every call that goes up or sideways. Each area has one table of plain function pointers in this
// folder, reached as `use<HomeRoutes>()`; its module fills it in `wireHomeRoutes()`, which app/routes.cpp calls.

namespace velmora {

void showNotAvailable();

/// The default of a route that opens something.
template <class... Args>
void notAvailable(Args...) {
    showNotAvailable();
}

/// Whether a route that opens something leads anywhere: false while nobody has filled it.
template <class... Args>
bool isFilled(void (*enter)(Args...)) {
    return enter != notAvailable<Args...>;
}

/// The default of a route that refreshes or asks something. It answers false, 0 or empty.
template <class Result, class... Args>
Result doNothing(Args...) {
    return Result();
}

using ExitFunc = void (*)();

/// A full screen as the screen stack knows it: how to leave it, and how to enter it with its parameters.
class ScreenRecord {
public:
    /// Without an enter function the record leads to the home screen.
    ScreenRecord(ExitFunc exitFunc = nullptr, void (*enterFunc)() = nullptr)
        : exit(exitFunc), _identity(enterFunc), _enter(enterFunc), _available(isFilled(enterFunc)) {}

    /// The screen is given the same parameters each time it is entered.
    template <class Param>
    ScreenRecord(ExitFunc exitFunc, void (*enterFunc)(const Param&), std::type_identity_t<Param> enterParam = {})
        : exit(exitFunc),
          _identity(reinterpret_cast<void (*)()>(enterFunc)),
          _enter([enterFunc, param = std::move(enterParam)] { enterFunc(param); }),
          _available(isFilled(enterFunc)) {}

    void enter() const;
    /// False for a screen whose route nobody has filled.
    bool available() const { return _available; }

    template <class... Param>
    bool entersBy(void (*enterFunc)(Param...)) const {
        return _identity == reinterpret_cast<void (*)()>(enterFunc);
    }

    ExitFunc exit;

private:
    void (*_identity)();
    std::function<void()> _enter;
    bool _available;
};

/// The route to a full screen, whose enter function takes one parameter struct or nothing:
///
///     ScreenRoute<SquadsParam> SquadsLayer;                          // in the table
///     routes.SquadsLayer = {SquadsLayerExit, SquadsLayerEnter};      // in the module
///     use<SquadRoutes>().SquadsLayer.getPopupParam({.selectIndex = 2})
template <class... Param>
struct ScreenRoute {
    ExitFunc exit = doNothing;
    void (*enter)(const Param&...) = notAvailable;

    ScreenRecord getPopupParam() const { return {exit, enter}; }
    ScreenRecord getPopupParam(Param... param) const requires(sizeof...(Param) == 1) {
        return {exit, enter, std::move(param)...};
    }
};

}  // namespace velmora
