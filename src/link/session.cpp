/*
 * Finds the chosen region by its position from 1 and keeps the bound account in the cache and in
 * memory.
 */
#include "link/session.h"

#include "core/share_object.h"

namespace velmora {
namespace {

constexpr std::string_view kAccountKey = "USER_ID_ACCOUNT";

}  // namespace

const ServerRegion* Session::region() const {
    return LoginRegion >= 1 && LoginRegion <= std::ssize(RegionInfo) ? &RegionInfo[LoginRegion - 1] : nullptr;
}

std::string Session::savedAccount() { return ShareObject::getCache(kAccountKey); }

void Session::saveAccount(std::optional<std::string> id) {
    // The cache stores "no account" as an empty text.
    ShareObject::saveCache(kAccountKey, id.value_or(""), true);
    USER_ID_ACCOUNT = std::move(id);
}

}  // namespace velmora
