/*
 * Pictures the friend list, its requests and the mail screens. Some pages enter from the main
 * screen by its buttons and work with what the local server answers; others fill the client's data
 * by hand and switch straight to a screen, which gives them lists of a chosen size and content. In
 * both cases the data has to be in place before the screen opens. Lists are waited for with
 * untilShown and then left to settle before a row is tapped or pictured.
 */
#include "base/clock.h"
#include "base/settings.h"
#include "base/text.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/friend_data.h"
#include "drive/gallery.h"
#include "host/scene/scroll_view.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"
#include "modules/friends/mail_screens.h"
#include "rules/api/mail.h"
#include "rules/constants.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

/// The top row of a list of the friend screens.
Node& firstRow(Gallery& game, std::string_view list) {
    // The scroll container's first child holds the rows, and that holder's first child is the top
    // row. Calling front() on an empty list is undefined, so the list must already be shown and
    // have at least one row.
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
    // Latin letters, Chinese and an emoji in one text show in a single picture how the box draws
    // each of them.
    game.type("Thanks for the energy! 谢谢 🙂");
    game.picture("compose");
    // The compose box was opened from the friend card, so it is closed first and the card after
    // it; only then is the search box tapped.
    game.tap("mESLCloseBtn");
    game.tap("mFriendInfoCloseBtn");
    game.tap("mFMLSearchBox");
    // Searches for the account numbered one below the player's own, so that account has to exist
    // on the server.
    game.type(std::to_string(game.uid() - 1));
    game.tap("mFMLIMESearchBtn");
    game.untilShown("mFMLSearchPopupApplyBtn");
    game.picture("search");
    game.tap("mFMLSearchPopupCloseBtn");
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    game.settle();
    game.picture("requests");
    game.tap(firstRow(game, "mAuditList").named("mRow"));
    game.settle();
    game.picture("applicant");
    game.tap("mFALPopupCloseBtn");
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mRecommendList");
    game.settle();
    game.picture("recommendations");
}

/// Taps a button of the friend card or the requests, pictures what it answers, and closes that answer.
void answerOf(Gallery& game, std::string_view button, std::string_view name, std::string_view close) {
    game.tap(button);
    game.settle();
    game.picture(name);
    // The closing button is found by its wording, not by a node name: close is a key that getLan
    // turns into the text on the button. That is why the callers pass different keys for different
    // answers.
    game.tapText(Util::getLan(close));
    game.settle();
}

// The card's close button serves as the sign that the card is open.
void openCard(Gallery& game) {
    game.tap(firstRow(game, "mFriendList").named("mRow"));
    game.untilShown("mFriendInfoCloseBtn");
}

/// The card reads the friendship's age when it opens.
void befriendedAgo(Gallery& game, Id uid, EpochSeconds age) {
    // The card has to be closed before the change and opened again after it. openCard takes the
    // top row, so uid must belong to the friend shown there.
    game.tap("mFriendInfoCloseBtn");
    // Changes the client's own friend entry and sends nothing to the server. An age of three days
    // puts the start of the friendship three days before the present clock time.
    found(use<FriendData>().findFriend(uid), "friend to age")->atime = use<Clock>().now() - age;
    openCard(game);
}

/// What the friend card and the requests answer: a gift sent and taken, a friendship too young to end, one that may.
void showFriendAnswers(Gallery& game) {
    game.editPlayer([](server::Player& player) { player.energy = 20; });
    game.tap("mMainFriend");
    game.untilShown("mFriendList");
    game.settle();
    const auto& friends = use<FriendData>().FRIEND_TABLE;
    // An empty table gives a null pointer here instead of a call to front() on an empty list, and
    // found gets a name for what was sought.
    const Id uid = found(friends.empty() ? nullptr : &friends.front(), "friend")->uid;
    openCard(game);
    answerOf(game, "mFMLPopup1Btn1", "energy-sent", "BUTTON_OK");
    // The second button is tapped only if it can be, so a run in which this friend has nothing to
    // take has no energy-taken picture.
    if (game.canTap("mFMLPopup1Btn2")) answerOf(game, "mFMLPopup1Btn2", "energy-taken", "BUTTON_OK");
    // The same button is tried at two ages: after one hour it answers that the friendship is too
    // young, after three days it offers to end it.
    befriendedAgo(game, uid, kSecondsPerHour);
    answerOf(game, "mFMLPopup1Btn3", "too-young-to-end", "BUTTON_DONE");
    befriendedAgo(game, uid, 3 * kSecondsPerDay);
    answerOf(game, "mFMLPopup1Btn3", "end-friendship", "BUTTON_BACK");
    game.tap("mFriendInfoCloseBtn");
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    game.settle();
    answerOf(game, "mFriendAuditLayerRejectAllBtn", "reject-all", "BUTTON_BACK");
}

void showMail(Gallery& game) {
    // A second client signs in to the same local server under another account, so the letter
    // arrives through the server and is not planted in the client's data. It is sent before the
    // mailbox is opened, so that the list already has it.
    WireClient other(game.server().port(), use<Settings>().text("signature_key"));
    other.signIn("gallery-pen-friend");
    std::string letter =
        "Thank you for the energy yesterday, it got me through the flooded tunnels under the old "
        "market. 谢谢你! Next time the horde comes I owe you one 🙂 Stay safe out there, and watch ";
    // Pads the letter with dots to exactly 200 characters: a text counted as 180 gets 20 dots. The
    // text must not exceed 200, since a negative difference would become an enormous string
    // length.
    letter += std::string(200 - characterCount(letter), '.');
    other.send(EmailSendRequest{game.uid(), letter});
    game.tap("main_mailButton");
    game.wait(1);
    game.settle();
    game.picture("mailbox");
    game.tapText("Welcome to the Watch");
    game.settle();
    game.picture("detail-system");
    game.tapAt({20, 20});
    game.wait(1);
    game.settle();
    // This notice never enters the mailbox: the record is built here and given directly to the
    // detail screen. It sets neither a sender nor a name.
    EmailDetailLayerEnter(
        std::make_shared<MailRecord>(MailRecord{.id = 99,
                                                .msg = "The east wall holds again. Thank you all for the sandbags.",
                                                .ct = use<Clock>().now(),
                                                .status = EMAIL_STATUS_READED}));
    game.settle();
    game.picture("detail-notice");
    game.tapAt({20, 20});
    game.wait(1);
    game.settle();
    // The player's letter is found by its title from the language table, while the system mail
    // above is found by its literal title.
    game.tapText(Util::getLan("Mail_Title4"));
    game.settle();
    game.picture("detail-player");
    game.tap("mEDLReplyBtn");
    game.settle();
    game.picture("reply");
}

void showOlderMailbox(Gallery& game) {
    std::vector<MailPtr> mails;
    // The index decides each mail's kind. Of the 53, every third from 0 on is a system mail, which
    // makes 18, and the other 35 come from a player. Multiples of 6 are also multiples of 3, so
    // the 9 mails with gold attached are all system mails. Each is 5000 seconds older than the one
    // before, which puts the last 260000 seconds back, about three days.
    for (int i = 0; i < 53; ++i) {
        mails.push_back(std::make_shared<MailRecord>(MailRecord{
            .id = static_cast<Id>(i + 1),
            .fuid = i % 3 == 0 ? EMAIL_TYPE_SYSTEM : game.uid() - 1,
            .name = "Marigold",
            .msg = i % 3 == 0 ? "MAIL_WELCOME_TITLE|Supplies for you" : "Hi! See you at the wall",
            .ct = use<Clock>().now() - i * 5000,
            .status = i % 2,
            .props = i % 6 == 0 ? std::vector<PropAmount>{{GOLD_PROP_ID, 100}} : std::vector<PropAmount>{}}));
    }
    // The table is filled before the switch, because the screen's enter function is passed no
    // mails.
    initEmailTableDataEML(true, mails);
    switchToScreen({nullptr, EmailMainLayerEnter});
    game.settle();
    game.picture("system");
    game.tap("mEMLUserEmailBtn");
    game.settle();
    game.picture("players");
    game.tap(*game.findAll("mRow").front());
    game.settle();
    game.picture("detail");
}

void showOlderMail(Gallery& game) {
    // The recipient is set beforehand through these two setters, as the switch below carries only
    // the enter function.
    setEmailTargetNameStr("Marigold");
    setEmailTargetID(game.uid() - 1);
    switchToScreen({nullptr, EmailEditLayerEnter});
    game.settle();
    // 180 letters without a space make one unbroken word, which shows how the editor wraps a line
    // that has no place to break.
    game.type(std::string(180, 'a'));
    game.picture("editor");
}

/// The friend screen over lists of this many friends and requests.
void showCrowd(Gallery& game, int friends, int requests, std::string_view name) {
    FriendInfoRequest::Reply reply;
    const EpochSeconds now = use<Clock>().now();
    // The first entries are friends and the rest are requests: with 12 and 8, indexes 0 to 11 are
    // friends and 12 to 19 are requests. The remainders of the index mix long names, Chinese with
    // emoji, plain names and waiting gifts through both lists. With both counts at 0 the reply
    // stays empty.
    for (int i = 0; i < friends + requests; ++i) {
        reply.list.push_back({.uid = 100'200'000 + static_cast<Id>(i),
                              .name = i % 4 == 3   ? "Long-Named Wanderer of the Eastern Ruins"
                                      : i % 4 == 1 ? "林小雨 🌸🔥 Rain of the North Gate"
                                                   : "Survivor " + std::to_string(i),
                              .level = 60 - i,
                              .status = i < friends ? FRIEND_FLAG_BEEND_FRIEND : FRIEND_FLAG_AUDIT_FRIEND,
                              .gift = i % 5 == 0 ? 1 : 0,
                              .login_time = now - i * 4000});
    }
    // The reply is handed to the client's data as if it had been received, before the screen that
    // shows it is entered.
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
const GalleryPage answers("friend-answers", Start::veteran, showFriendAnswers);
const GalleryPage mail("mail", Start::veteran, showMail);
const GalleryPage olderMailbox("older-mailbox", Start::veteran, showOlderMailbox);
const GalleryPage olderMail("older-mail", Start::veteran, showOlderMail);

}  // namespace
}  // namespace velmora
