#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/api/session.h"
#include "rules/broadcast_frame.h"

namespace velmora {

/// What an edition's SDK told about the player at sign-in. The device login leaves it empty.
struct SDKLoginInfo {
    std::string deviceid, openid, token, pf, pfKey, ip, payToken, loginType, username;
};

/// Who is signed in, and to which region: `use<Session>()`.
struct Session {
    /// Without it no request but the sign-in goes out.
    std::optional<std::string> SESSION_KEY;
    /// A position in RegionInfo, from 1; 0 while none has been chosen.
    int LoginRegion = 1;
    std::vector<ServerRegion> RegionInfo;
    /// The handshake of the broadcast link.
    std::optional<BroadcastFrame> TCP_INFO_TBL;
    /// The account that the game is bound to. An empty text still counts as bound.
    std::optional<std::string> USER_ID_ACCOUNT;
    std::optional<std::string> PIRL_SEFO_USERID;
    SDKLoginInfo sdkInfo;
    /// Whether the login screen signs in by itself when it is next entered.
    bool isFirstLogin = true;

    /// Null when LoginRegion names none.
    const ServerRegion* region() const;
    std::string regionName() const { return region() ? region()->name : ""; }

    /// The account id that the device has saved; empty for none.
    static std::string savedAccount();
    /// Binds the game to that account, or to none, in this run and the next.
    void saveAccount(std::optional<std::string> id);
};

}  // namespace velmora
