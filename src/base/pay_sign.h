#pragma once

#include <string>
#include <string_view>

#include "base/form.h"
#include "base/types.h"

namespace velmora {

/// What a payment service signs, and what the game server checks: the HMAC of every field but `sign`, as a form.
std::string paySignature(std::string_view key, Form fields);

/// The fields of a purchase that a store signs, as the store spells them.
struct StoreSignedFields {
    std::string_view orderId;
    Id itemId = 0;
    Amount price = 0;
    Amount micros = 0;
    std::string_view currency;
};
std::string storeSignature(std::string_view key, const StoreSignedFields& purchase);

}  // namespace velmora
