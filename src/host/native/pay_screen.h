#pragma once

#include <functional>
#include <string>

#include "host/scene/handle.h"

namespace velmora {

/// What a payment service shows before it charges anything.
struct PaySheet {
    std::string edition;  ///< Its name picks the service's colours and title.
    std::string product;
    std::string price;  ///< With its currency sign.
    std::string account;
};

/// A paying edition's own pay screen, above everything: nothing of the game beneath can be tapped while it shows.
class PayScreen {
public:
    /// `choose` is called once, with true for Pay and false for Cancel or the back key.
    void open(const PaySheet& sheet, std::function<void(bool pay)> choose);
    /// After a payment that the service did not take: says so, and calls `then` once the player has read it.
    void showNotCharged(std::function<void()> then);
    /// While the service reports the choice.
    void showWaiting();
    void close();
    bool isOpen() const;

private:
    void choose(bool pay);
    void finish();

    Handle<> _panel;
    std::function<void(bool)> _choose;
    std::function<void()> _then;
};

}  // namespace velmora
