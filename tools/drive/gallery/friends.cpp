#include "base/clock.h"
#include "core/screen_switch.h"
#include "data/friend_data.h"
#include "drive/gallery.h"
#include "host/scene/scroll_view.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"
#include "server/player.h"

namespace velmora {
namespace {

/// The top row of a list of the friend screens.
Node& firstRow(Gallery& game, std::string_view list) {
    Node& rows = *game.node(list).as<ScrollView>().container().children().front();
    return *rows.children().front();
}

void showFriends(Gallery& game) {
    game.tap("mMainFriend");
    game.untilShown("mFriendList");
    game.settle();
    game.picture("list");
    game.tap(firstRow(game, "mFriendList").named("mRow"));
    game.settle();
    game.picture("detail");
    game.tap("mFMLPopup1Btn4");
    game.settle();
    game.type("Thanks for the energy! 谢谢 🙂");
    game.picture("compose");
    game.tap("mESLCloseBtn");
    game.tap("mFriendInfoCloseBtn");
    game.tap("mFMLSearchBox");
    game.type(std::to_string(game.uid() - 1));
    game.tap("mFMLIMESearchBtn");
    game.untilShown("mFMLSearchPopupApplyBtn");
    game.picture("search");
    game.tap("mFMLSearchPopupCloseBtn");
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    game.settle();
    game.picture("requests");
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mRecommendList");
    game.settle();
    game.picture("recommendations");
}

void showMail(Gallery& game) {
    game.tap("main_mailButton");
    game.wait(1);
    game.settle();
    game.picture("mailbox");
    game.tapText("Welcome to the Watch");
    game.settle();
    game.picture("detail-system");
}

void showOlderMail(Gallery& game) {
    setEmailTargetNameStr("Marigold");
    setEmailTargetID(game.uid() - 1);
    switchToScreen({nullptr, EmailEditLayerEnter});
    game.settle();
    game.type(std::string(180, 'a'));
    game.picture("editor");
}

/// The friend screen over lists of this many friends and requests.
void showCrowd(Gallery& game, int friends, int requests, std::string_view name) {
    FriendInfoRequest::Reply reply;
    const EpochSeconds now = use<Clock>().now();
    for (int i = 0; i < friends + requests; ++i) {
        reply.list.push_back(
            {.uid = 100'200'000 + static_cast<Id>(i),
             .name = i % 4 == 3 ? "Long-Named Wanderer of the Eastern Ruins" : "Survivor " + std::to_string(i),
             .level = 60 - i,
             .status = i < friends ? FRIEND_FLAG_BEEND_FRIEND : FRIEND_FLAG_AUDIT_FRIEND,
             .gift = i % 5 == 0 ? 1 : 0,
             .login_time = now - i * 4000});
    }
    use<FriendData>().setFriendInfoFML(reply);
    switchToScreen({nullptr, FriendMainLayerEnter});
    game.settle();
    game.picture(name);
}

void showCrowds(Gallery& game) {
    showCrowd(game, 0, 0, "empty");
    showCrowd(game, 12, 8, "twelve");
    showCrowd(game, 50, 30, "full");
}

const GalleryPage friends("friends", Start::veteran, showFriends);
const GalleryPage crowds("friend-lists", Start::veteran, showCrowds);
const GalleryPage mail("mail", Start::veteran, showMail);
const GalleryPage olderMail("older-mail", Start::veteran, showOlderMail);

}  // namespace
}  // namespace velmora
