/*
 * Registers how the friend screens and mailboxes are opened, for callers that go through
 * FriendRoutes or by name through OpenRoutes. The friend list and the older mailbox request their
 * data first and enter their screens from the callback.
 */
#include "modules/friends/friend_routes.h"

#include "core/routes/friends.h"
#include "core/routes/open.h"
#include "core/screen_switch.h"
#include "data/friend_data.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"
#include "modules/friends/mail_screens.h"

namespace velmora {
namespace {

void openFriends() {
    FriendData::requestInfo({wholeRun(), [] { switchToScreen({nullptr, FriendMainLayerEnter}); }});
}

void openOlderMailbox() {
    // The mailbox is entered whether ok is true or false; initEmailTableDataEML is given the
    // result along with the mails held at that time.
    use<MailData>().requestMails({wholeRun(), [](bool ok) {
                                      initEmailTableDataEML(ok, use<MailData>().mails());
                                      switchToScreen({nullptr, EmailMainLayerEnter});
                                  }});
}

}  // namespace

void wireFriendRoutes() {
    auto& routes = use<FriendRoutes>();
    routes.openFriends = openFriends;
    routes.EmailLayerEnter = EmailLayerEnter;

    auto& open = use<OpenRoutes>();
    open.add("friends", openFriends);
    open.add("mailbox", EmailLayerEnter);
    open.add("older-mailbox", openOlderMailbox);
    open.add("older-mail-editor", [] { switchToScreen({nullptr, EmailEditLayerEnter}); });
}

}  // namespace velmora
