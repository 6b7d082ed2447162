#pragma once

#include <string_view>
#include <vector>

#include "server/call.h"

namespace velmora::server {

/// Both sides at once; a request either way ends in the friendship.
void befriend(Call& call, Id a, Id b, EpochSeconds since);
/// Lights or puts out a red dot of the home screen (NotificationAction) at the next sync.
void setDot(Player& player, int action, bool lit);
/// The friends dot is lit while a request or a gift waits; the mail dot while a mail is unread.
void refreshFriendDot(Call& call);
void refreshMailDot(Call& call);

/// Starts a new day of gifts, lets the made-up friends send theirs and answer the player's requests, and sends the
/// welcome mail once.
void catchUpFriends(Call& call);
/// At the first visit to the friends: three made-up friends and two made-up requests.
void meetMadeUpPlayers(Call& call);

/// Puts a mail in the box of `to`, who may be the caller. A full box loses its oldest player mail first.
void deliverMail(Call& call, Id to, MailRecord mail);
/// A mail of the game: the subject is a text key, the body is plain text, and the attachments are taken by
/// "email/gift". The arena's rank rewards come this way.
void sendSystemMail(Call& call, Id to, std::string_view subjectKey, std::string_view body,
                    std::vector<PropAmount> attachments);

/// Runs `work` on the other player of a friendship or a mail, and saves them.
void withOther(Call& call, Id uid, const std::function<void(Call&)>& work);

}  // namespace velmora::server
