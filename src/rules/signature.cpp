/*
 * Computes the keyed signature of a request's path and form.
 */
#include "rules/signature.h"

#include "base/crypto.h"

namespace velmora {

std::string requestSignature(std::string_view key, std::string_view path, Form fields) {
    // A form that already carries a signature thus signs the same as one without.
    fields.erase("sig");
    return hmacSha256Hex(key, std::string(path) + '&' + formText(fields.sorted()));
}

}  // namespace velmora
