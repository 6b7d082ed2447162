/*
 * Signs payment records: storeSignature lays a purchase out as a form, and paySignature turns a
 * form into text and returns its keyed HMAC-SHA-256 in hex.
 */
#include "base/pay_sign.h"

#include "base/crypto.h"

namespace velmora {

std::string paySignature(std::string_view key, Form fields) {
    // Dropped from the by-value copy, so signer and checker can both pass the whole form.
    fields.erase("sign");
    return hmacSha256Hex(key, formText(fields));
}

std::string storeSignature(std::string_view key, const StoreSignedFields& purchase) {
    return paySignature(key, Form{{"orderId", std::string(purchase.orderId)},
                                  {"itemId", std::to_string(purchase.itemId)},
                                  {"price", std::to_string(purchase.price)},
                                  {"riceAmountMicros", std::to_string(purchase.micros)},
                                  {"priceCurrencyCode", std::string(purchase.currency)}});
}

}  // namespace velmora
