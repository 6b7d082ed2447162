#include "base/pay_sign.h"

#include "base/crypto.h"

namespace velmora {

std::string paySignature(std::string_view key, Form fields) {
    fields.erase("sign");
    return hmacSha256Hex(key, formText(fields));
}

}  // namespace velmora
