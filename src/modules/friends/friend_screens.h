#pragma once

namespace velmora {

// The friend screens are full screens that switch among themselves without a new "friend/info". Each entry expects
// the shared lists to have been filled once (FriendData::setFriendInfoFML).

void FriendMainLayerEnter();
void FriendMainLayerExit();
void FriendAuditLayerEnter();
void FriendAuditLayerExit();
void FriendRecommendLayerEnter();
void FriendRecommendLayerExit();

/// Turns the friend screen's own controls on or off, without changing their look.
void setLowLayerTouchEnableFML(bool enabled);

}  // namespace velmora
