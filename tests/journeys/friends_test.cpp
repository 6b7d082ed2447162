/*
 * Drives the friend and mail screens by touch against a local server and checks what the player
 * sees, what is sent and what the server has saved. The fixture holds the driven game and a second
 * account, B, which speaks to the same server through a wire client, so one test can play both
 * ends of a request, a gift or a mail. Expectations read nodes by name, the client's models such
 * as FriendData, and the recorded requests. Where a list or a failure is hard to get from the
 * server, a faked reply or refusal stands in for its answer on one path.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/json.h"
#include "base/settings.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/game_tables.h"
#include "core/routes/home.h"
#include "core/routes/open.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/friend_data.h"
#include "data/mail_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/red_notice_manager.h"
#include "data/task_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/sight.h"
#include "host/director.h"
#include "host/native/localization.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/sprite.h"
#include "host/scene/text_field.h"
#include "modules/friends/compose_popup.h"
#include "modules/friends/friend_screens.h"
#include "modules/friends/mail_screens.h"
#include "rules/api/friends.h"
#include "rules/api/mail.h"
#include "rules/constants.h"
#include "rules/error_codes.h"
#include "rules/lists.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

// Looks a key up in the running game's own texts, so the expectations follow the loaded language
// instead of repeating its wording.
std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

/// The driven game, and B: a second account on the same server, played over the wire.
class Friends : public testing::Test {
protected:
    // The order counts: members are built as declared, so the game and its server stand before B's
    // client asks for the port and the signing key. B's player is looked up only after the sign-in
    // with that device.
    Friends() : b(game.server().port(), use<Settings>().text("signature_key")) {
        b.signIn("device-b");
        bUid = game.server().playerOfDevice("device-b");
    }

    // Starts from the home screen, where mMainFriend stands; a test that is already on a friend
    // screen has to leave it first. The settling lets the entry's requests and animations finish
    // before the test reads rows.
    void openFriends() {
        game.tap("mMainFriend");
        game.untilShown("mFriendList");
        game.settle();
    }

    // Reads the model and not the nodes, and returns a copy. The copy keeps its order when a taken
    // gift sorts the live table anew or a removal shortens it, so indices taken from it stay good
    // for the rest of a test.
    std::vector<FriendEntry> friendsOnScreen() const { return use<FriendData>().FRIEND_TABLE; }

    /// The card of that friend, over the friend screen.
    void openCard(Id uid) {
        // Rows are named after the uid, and the touchable part is the mRow inside. The close
        // button is awaited because it belongs to the card and so proves that the card is up.
        game.tap(game.node("friend" + std::to_string(uid)).named("mRow"));
        game.untilShown("mFriendInfoCloseBtn");
    }

    /// Dismisses the notice that a gift brings.
    void closeNotice() {
        game.tapText(text("BUTTON_OK"));
        game.settle();
    }

    /// The id of each mail of the latest "email/info", by its text.
    std::map<std::string, Id> mailIds() const {
        // Mails with equal texts share one entry, and the later one in the reply wins, so tests
        // that use this map give their mails different texts.
        std::map<std::string, Id> ids;
        const auto fetched = game.requests("email/info");
        // Without a request, or with one that is still unanswered, the map stays empty, and a
        // later at() on it throws instead of tapping a wrong row.
        if (fetched.empty() || !fetched.back().response) return ids;
        const Json reply = Json::parse(fetched.back().response->body);
        for (const Json& mail : reply["data"].items()) {
            ids[mail["msg"].asText().value_or("")] = mail["id"].asInteger().value_or(0);
        }
        return ids;
    }

    /// The field of each request to that path so far.
    std::vector<std::string> sentField(std::string_view path, const std::string& field) const {
        // A request without the field adds an empty string, so the result has one entry per
        // request in sending order and its length is checked along with its values. The form
        // itself is dereferenced directly, so the path must be one whose requests carry a form.
        std::vector<std::string> values;
        for (const HttpExchange& exchange : game.requests(path)) {
            const auto value = exchange.request.form->find(field);
            values.push_back(value != exchange.request.form->end() ? value->second : "");
        }
        return values;
    }

    // Declared before B's client, which is built from this game's port and is destroyed before the
    // game.
    Driver game;
    WireClient b;
    // The uid under which the game's own server knows B; the rows, cards and requests that concern
    // B are found by it.
    Id bUid = 0;
};

// Three made-up friends and two open requests greet a new player. The list puts a friend with a
// waiting gift on top and sorts by level below, which is why the level comparison starts at the
// second row.
TEST_F(Friends, TheFirstVisitShowsTheMadeUpFriendsWithTheGiftFirst) {
    openFriends();
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), "Member: 3/50");
    EXPECT_EQ(game.textOf("mFriendLayerAuditBadgeNum"), "2");
    EXPECT_EQ(game.textOf("mFMLUserIDLabelStr"), std::to_string(game.uid()));
    for (const auto& [outlet, key] : {std::pair{"mFMLAuditBtnStr", "BUTTON_AUDIT"},
                                      {"mFMLSearchBtnStr", "BUTTON_SEARCH"},
                                      {"mFMLDoneBtnStr", "BUTTON_BACK"}}) {
        EXPECT_EQ(game.textOf(outlet), text(key)) << outlet;
    }
    const auto friends = friendsOnScreen();
    ASSERT_EQ(friends.size(), 3U);
    EXPECT_TRUE(hasGift(friends[0]));
    EXPECT_GE(friends[1].level, friends[2].level);

    // Taking the gift raises the energy on screen and in the save, and the friend moves below those with gifts.
    const Amount energy = use<PlayerData>().getEnergy();
    // The uid comes from the copy made before the gift is taken, because afterwards another friend
    // may stand at the front of the live table.
    game.tap(game.node("friend" + std::to_string(friends[0].uid)).named("mRow"));
    game.tap("mFMLPopup1Btn2");
    game.settle();
    const int gift = gameData().gameconf.ENERGY_ADD_PER_TIME_FRIEND;
    EXPECT_EQ(use<PlayerData>().getEnergy(), energy + gift);
    // The server's save must have gained the same amount, so a client that only adds to its own
    // counter fails here.
    EXPECT_EQ(game.savedPlayer().energy, energy + gift);
    // Only one friend had a gift, so once it is taken even the front row has none.
    EXPECT_FALSE(hasGift(use<FriendData>().FRIEND_TABLE.front()));
    EXPECT_TRUE(game.shows(Util::getLan("FRI_ENERGY_P_R_SUC", gift)));
    game.tapText(text("BUTTON_OK"));
    EXPECT_FALSE(game.canTap("mFMLPopup1Btn2"));
    EXPECT_FALSE(game.canTap("mFriendLayerSearchBtn")) << "the card keeps the screen's own buttons off";
    game.tap("mFriendInfoCloseBtn");
    EXPECT_TRUE(game.canTap("mFriendLayerSearchBtn"));
    game.expectSameAsServer();
}

// The dot may be cleared only by an entry that succeeded. A refused "friend/info" must leave home
// on screen, both friend tables empty and the dot lit; the second, answered visit then clears it.
TEST_F(Friends, ARefusedLookKeepsTheHomeScreenAndTheFriendDotWhichTheEntryClears) {
    // The dot is lit by hand through the notification list, so the test does not depend on what
    // the server reports at sign-in.
    userData().notification.list.push_back({.action = NotificationAction::FRIEND, .value = Json::ofInteger(1)});
    fakeRefusal("friend/info", static_cast<int>(ErrorCode::friendListFull));
    game.tap("mMainFriend");
    game.settle();
    game.tapText(text("BUTTON_OK"));
    // With no hook left, the second visit gets the local server's own answer.
    use<Network>().intercept = nullptr;
    EXPECT_FALSE(game.find("mFriendList"));
    EXPECT_TRUE(game.canTap("mMainFriend"));
    EXPECT_TRUE(use<FriendData>().FRIEND_TABLE.empty() && use<FriendData>().FRIEND_TABLE_AUTID.empty());
    EXPECT_TRUE(IsNeedRed(NotificationAction::FRIEND));
    openFriends();
    EXPECT_FALSE(IsNeedRed(NotificationAction::FRIEND)) << "the entry clears the friend dot";
}

// Taking the gift sorts the table anew while the card is open. The card therefore has to hold on
// to the friend and not to a row index, or the compose popup and the deletion would hit whoever
// moved into that place.
TEST_F(Friends, AfterTakingItsGiftTheCardStillWritesToAndRemovesThatSameFriend) {
    openFriends();
    const FriendEntry giver = friendsOnScreen().front();
    ASSERT_TRUE(hasGift(giver));
    game.tap(game.node("friend" + std::to_string(giver.uid)).named("mRow"));
    game.tap("mFMLPopup1Btn2");
    game.tapText(text("BUTTON_OK"));
    game.tap("mFMLPopup1Btn4");
    game.untilShown("mESLSendBtn");
    // A friend without a name is addressed by uid, the same fallback that the rows use.
    EXPECT_EQ(game.textOf("mESLPopupSenderName"), giver.name.empty() ? std::to_string(giver.uid) : giver.name);
    // The back key closes only the compose popup; the card beneath must still be there for the
    // delete button.
    game.back();
    game.wait(1);
    game.tap("mFMLPopup1Btn3");
    // This notice, and not the LESS24 one, means that the friendship is at least a day old and may
    // be ended.
    game.expect(text("FRIEND_POPUP_DEL_NOTICE_MORE24"));
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mFriendList");
    game.settle();
    EXPECT_THAT(sentField("friend/del", "id"), testing::ElementsAre(std::to_string(giver.uid)));
    EXPECT_EQ(game.find("friend" + std::to_string(giver.uid)), nullptr);
    // Three made-up friends less the removed one; the row and the model are checked separately
    // because one could be updated without the other.
    EXPECT_EQ(friendsOnScreen().size(), 2U);
    game.expectSameAsServer();
}

// With nothing to fetch, the detail's one button reads OK and sends no "email/gift". The read mark
// shows in the row at once, but the server hears of it only when the mailbox closes.
TEST_F(Friends, ASystemMailWithoutAttachmentsIsReadAtOnceAndItsButtonOnlyCloses) {
    const MailRecord notice{.id = 77, .msg = "FRIEND_MAIN_TITLE|Hello", .ct = use<Clock>().now()};
    fakeReply("email/info", okReply(encode(std::vector<MailRecord>{notice})));
    game.tap("main_mailButton");
    game.untilShown("mail77");
    game.settle();
    game.tap(game.node("mail77"));
    game.untilShown("mEDLFetchBtn");
    EXPECT_EQ(game.textOf("mEDLFetchBtn"), text("BUTTON_OK"));
    // Delete and reply belong to mails from players.
    EXPECT_FALSE(game.find("mEDLDeleteBtn") || game.find("mEDLReplyBtn"));
    EXPECT_TRUE(game.shows(text("EMAIL_ALREADY_READ"))) << "marked read at once";
    game.tap("mEDLFetchBtn");
    EXPECT_FALSE(game.find("mEDLFetchBtn"));
    EXPECT_TRUE(game.requests("email/gift").empty());
    game.tap("mEMLCloseBtn");
    game.settle();
    EXPECT_THAT(sentField("email/status", "ids"), testing::ElementsAre("77"));
}

/// The rows are made a few at a time, and the box pops out after it has gone: what is left of the rows is never made.
TEST_F(Friends, AMailboxClosedWhileItsRowsAreStillBeingMadeGoesQuietly) {
    std::vector<MailRecord> mails;
    // Eight mails are more than the mailbox builds at one go, so some rows are still due when the
    // close button is tapped.
    for (Id id = 1; id <= 8; ++id)
        mails.push_back({.id = id, .msg = "FRIEND_MAIN_TITLE|Hello", .ct = use<Clock>().now()});
    fakeReply("email/info", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(mails).dump() + "}"});
    game.quickTap(*sight::tapPlace(game.node("main_mailButton")));
    // The quick taps and this condition avoid waiting for the screen to settle, since by then the
    // rows would be finished and the test would prove nothing.
    game.until([this] { return !game.requests("email/info").empty() && game.canTap("mEMLCloseBtn"); }, "the list");
    game.quickTap(*sight::tapPlace(game.node("mEMLCloseBtn")));
    // Three seconds give the closing animation and any row step still scheduled time to run; a
    // step that touched the removed box would show itself here.
    game.wait(3);
    EXPECT_FALSE(game.find("mail2"));
    EXPECT_TRUE(game.canTap("main_mailButton"));
}

TEST_F(Friends, AFriendshipOfHoursCannotEndAndOneOfDaysCan) {
    openFriends();
    const EpochSeconds now = use<Clock>().now();
    // Returns the first friend on the wanted side of one day, or 0 if there is none. A friendship
    // of two hours gives true on the left and so matches young == true; one of three days matches
    // young == false.
    const auto friendOfAge = [&](bool young) {
        for (const FriendEntry& entry : use<FriendData>().FRIEND_TABLE) {
            if ((now - entry.atime < kSecondsPerDay) == young) return entry.uid;
        }
        return Id{0};
    };
    const Id young = friendOfAge(true);
    const Id old = friendOfAge(false);
    // The made-up friends must include both ages; an id of 0 would otherwise lead to a row that
    // does not exist.
    ASSERT_NE(young, 0);
    ASSERT_NE(old, 0);
    game.tap(game.node("friend" + std::to_string(young)).named("mRow"));
    game.tap("mFMLPopup1Btn3");
    game.expect(text("FRIEND_POPUP_DEL_NOTICE_LESS24"));
    game.tapText(text("BUTTON_DONE"));
    // For a young friendship the confirming button only closes the notice, and the card stays
    // open, which is why it is closed by its own button next.
    EXPECT_TRUE(game.requests("friend/del").empty());
    game.tap("mFriendInfoCloseBtn");

    game.tap(game.node("friend" + std::to_string(old)).named("mRow"));
    game.tap("mFMLPopup1Btn3");
    game.expect(text("FRIEND_POPUP_DEL_NOTICE_MORE24"));
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mFriendList");
    game.settle();
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), "Member: 2/50");
    // The list after the deletion is drawn from the client's table: 3 - 1 = 2 friends, with the
    // one "friend/info" of the entry and no second fetch.
    EXPECT_EQ(game.requests("friend/info").size(), 1U);
    EXPECT_EQ(game.find("friend" + std::to_string(old)), nullptr);
}

// Blocking works on touch alone. isEnabled stays true on each button, since a disabled button
// would change its look while a popup lies over it; the search field is checked through its own
// touch flag.
TEST_F(Friends, TheScreensOwnControlsAreTurnedOffAndOnAgainWithoutChangingTheirLook) {
    openFriends();
    const std::vector<const char*> controls{"mFMLIMESearchBtn", "mFriendLayerSearchBtn", "mFriendLayerDoneBtn"};
    setLowLayerTouchEnableFML(false);
    for (const char* control : controls) {
        EXPECT_FALSE(game.canTap(control)) << control;
        EXPECT_TRUE(game.node(control).as<Button>().isEnabled()) << control << " looks as before";
    }
    EXPECT_FALSE(game.node("mFMLSearchBox").isTouchEnabled());
    setLowLayerTouchEnableFML(true);
    for (const char* control : controls) EXPECT_TRUE(game.canTap(control)) << control;
    EXPECT_TRUE(game.node("mFMLSearchBox").isTouchEnabled());
}

TEST_F(Friends, BFoundByIdAcceptsAndJoinsTheList) {
    openFriends();
    game.tap("mFMLSearchBox");
    game.type("abc");
    game.tap("mFMLIMESearchBtn");
    // Letters are no id, so the search sends nothing.
    EXPECT_TRUE(game.requests("friend/search").empty());
    // Sets the field directly and so replaces whatever the typing left in it.
    game.node("mFMLSearchBox").as<TextField>().setText(std::to_string(bUid));
    game.tap("mFMLIMESearchBtn");
    game.untilShown("mFMLSearchPopupApplyBtn");
    // B signed in moments ago in the fixture, so the last login reads as just now.
    EXPECT_EQ(game.textOf("mFMLSearchPopupLoginStr"), text("FML_JUST"));
    game.tap("mFMLSearchPopupApplyBtn");
    game.untilText(text("FRIEND_POPUP_CONTENT_APPLY_S"));
    game.tapText(text("BUTTON_DONE"));
    const auto asked = b.send(FriendInfoRequest{});
    // Seen from B's side the applicant is in the list that "friend/info" returns; findBy gives a
    // null pointer if the request never arrived.
    ASSERT_NE(findBy(asked.list, &FriendEntry::uid, game.uid()), nullptr);
    b.send(FriendAcceptRequest{game.uid()});

    // B's acceptance reaches the client with the next "friend/info", so the screen is left and
    // entered again. The count then goes from 3 to 4.
    game.tap("mFriendLayerDoneBtn");
    openFriends();
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), "Member: 4/50");
    EXPECT_NE(use<FriendData>().findFriend(bUid), nullptr);
}

TEST_F(Friends, AcceptingOneOfTwoReopensTheRequestsAndRejectingTheRestEmptiesThem) {
    openFriends();
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    // The uid is copied out first, because accepting removes this entry from the table.
    const Id first = use<FriendData>().FRIEND_TABLE_AUTID.at(0).uid;
    game.tap(game.node("request" + std::to_string(first)).named("mAccept"));
    game.untilText(text("FAL_ADD_FRI_SUC"));
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mAuditList");
    // The requests screen uses the same outlet as the friend screen but without the word "Member";
    // here it counts requests, 2 - 1 = 1.
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), "1/50");
    // An accepted friend is appended, not sorted in by level.
    EXPECT_EQ(use<FriendData>().FRIEND_TABLE.back().uid, first);

    game.tap("mFriendAuditLayerRejectAllBtn");
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mFriendList");
    const Node* badge = game.find("mFriendLayerAuditBadge");
    // Either form counts as no badge: the node may be absent or merely hidden.
    EXPECT_TRUE(badge == nullptr || !badge->isVisible());
    EXPECT_FALSE(game.canTap("mFriendLayerAuditBtn"));
    game.expectSameAsServer();
}

TEST_F(Friends, TheWelcomeMailPaysItsAttachmentsOnce) {
    game.tap("main_mailButton");
    game.untilText("Welcome to the Watch");
    // Read once the list is up and before the mail is opened, so that the difference comes from
    // the attachments alone.
    const Amount gold = use<PlayerData>().getGold();
    game.tapText("Welcome to the Watch");
    game.tap("mEDLFetchBtn");
    game.settle();
    EXPECT_GT(use<PlayerData>().getGold(), gold);
    EXPECT_EQ(game.savedPlayer().gold, use<PlayerData>().getGold());
    EXPECT_TRUE(game.requests("email/del").empty());
    // Despite its name this is the number of "email/gift" requests, not a mail's id; one tap must
    // send exactly one.
    const Id id = game.requests("email/gift").size();
    EXPECT_EQ(id, 1);
    game.expectSameAsServer();
}

TEST_F(Friends, AReplyReachesBAndBsTextShowsAsWritten) {
    // The text looks like an error key and holds a bar and two kinds of placeholder. A player's
    // mail must be shown raw, neither looked up, split at the bar nor formatted.
    b.send(EmailSendRequest{game.uid(), "Error_2009|{1}%s"});
    game.tap("main_mailButton");
    game.untilText(text("Mail_Title4"));
    game.tapText(text("Mail_Title4"));
    game.settle();
    EXPECT_TRUE(game.shows("Error_2009|{1}%s"));
    // Six rows of 40 and one more for every ten letters, not rounded.
    EXPECT_FLOAT_EQ(game.node("mEDLBody").size().height, (16.0f / 10 + 6) * 40);
    game.tap("mEDLReplyBtn");
    game.settle();
    // Typed without tapping the box first: the compose popup brings up its keyboard by itself.
    game.type("Thanks!");
    game.tap("mESLSendBtn");
    game.untilText(text("EEL_ST_EML_SUC_NOTICE"));
    const auto mails = b.send(EmailInfoRequest{});
    // B's mailbox may hold other mails, so the reply is found by its sender's uid.
    const auto reply = std::ranges::find(mails, game.uid(), &MailRecord::fuid);
    ASSERT_NE(reply, mails.end());
    EXPECT_EQ(reply->msg, "Thanks!");
}

TEST_F(Friends, TheRequestsBadgeCountsToEightAndThenSaysN) {
    openFriends();
    // The cases sit on both sides of each change: 0 hides the badge and blocks the button, 8 is
    // the last number shown, and from 9 on an N stands for the count.
    const struct {
        int requests;
        bool shown;
        std::string number;
    } cases[] = {{0, false, ""}, {1, true, "1"}, {8, true, "8"}, {9, true, "N"}, {30, true, "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests);
        auto& asked = use<FriendData>().FRIEND_TABLE_AUTID;
        // The entries are copies of one another because only their number matters here.
        asked.assign(c.requests, FriendEntry{.uid = bUid, .status = FRIEND_FLAG_AUDIT_FRIEND});
        // Leaves and enters the friend screen directly. This entry draws from the table as it
        // stands, so the assigned requests are not replaced by a fetched list.
        switchToScreen({FriendMainLayerExit, FriendMainLayerEnter});
        game.settle();
        const Node* badge = game.find("mFriendLayerAuditBadge");
        EXPECT_EQ(badge && badge->isShown(), c.shown);
        if (c.shown) {
            // Read only in the shown cases; with no requests there may be no badge to read from.
            EXPECT_EQ(game.textOf("mFriendLayerAuditBadgeNum"), c.number);
        }
        EXPECT_EQ(game.canTap("mFriendLayerAuditBtn"), c.shown);
    }
}

TEST_F(Friends, TheCardHoldsTheDaysSendsTheEnergyCeilingAndTheDayBeforeAFriendshipMayEnd) {
    // A copy: the tables of this run end with the relaunch that the edit brings.
    const GameConf conf = gameData().gameconf;
    const Amount ceiling = conf.MAX_ENERGY_REAL + 1000;
    // One send of the day left, and the energy one gift below the ceiling.
    game.editPlayer([&](server::Player& player) {
        // The day's sends are counted by the length of this list, so one made-up uid repeated
        // fills it up to one below the limit.
        player.friends.sentTo.assign(conf.ENERGY_MAX_TIMES_PER_DAY - 1, 900'000'000);
        player.energy = ceiling - conf.ENERGY_ADD_PER_TIME_FRIEND;
    });
    openFriends();
    auto& data = use<FriendData>();
    const std::vector<FriendEntry> friends = data.FRIEND_TABLE;

    // The last send goes, and says that none are left; then the day's sends are used up.
    openCard(friends[0].uid);
    game.tap("mFMLPopup1Btn1");
    // The notice names the sends that remain after this one, hence 0.
    game.untilText(Util::getLan("FRI_ENERGY_P_S_RMD", 0));
    closeNotice();
    EXPECT_FALSE(game.canTap("mFMLPopup1Btn1"));
    game.tap("mFriendInfoCloseBtn");
    openCard(friends[1].uid);
    game.tap("mFMLPopup1Btn1");
    game.expect(text("FRI_ENERGY_P_S_MAX"));
    closeNotice();
    // Still one request, the first: once the limit is reached the client answers by itself and
    // asks the server nothing.
    EXPECT_EQ(game.requests("friend/sendenergy").size(), 1U);
    game.tap("mFriendInfoCloseBtn");

    // A gift that would take the energy past the ceiling is not asked for; one that reaches it is.
    ASSERT_TRUE(hasGift(friends[0]));
    // The refused case comes first, because the granted one uses up the only gift. With a gift g,
    // energy ceiling - g + 1 would end one above the ceiling, while ceiling - g lands exactly on
    // it.
    for (const Amount extra : {1, 0}) {
        // Changes the client's energy only. In the last pass it equals the value written into the
        // save above, so client and server agree again at the end.
        use<PlayerData>().setEnergy(ceiling - conf.ENERGY_ADD_PER_TIME_FRIEND + extra);
        openCard(friends[0].uid);
        game.tap("mFMLPopup1Btn2");
        game.settle();
        // The count runs over both passes: 0 after the refused tap, 1 after the granted one.
        EXPECT_EQ(game.requests("friend/energy").size(), extra == 0 ? 1U : 0U) << extra;
        if (extra) {
            game.expect(text("FRI_ENERGY_P_FUL_STR2"));
        }
        closeNotice();
        game.tap("mFriendInfoCloseBtn");
    }
    EXPECT_EQ(use<PlayerData>().getEnergy(), ceiling);

    // A day less a minute is too young to end; a day exactly is not.
    const EpochSeconds now = use<Clock>().now();
    // The young case keeps a minute's distance from the limit, so the time that passes while the
    // card opens cannot push it over a day. The other case starts on the limit, and passing time
    // only moves it further to the same side.
    for (const auto& [age, notice] : {std::pair{kSecondsPerDay - 60, "FRIEND_POPUP_DEL_NOTICE_LESS24"},
                                      std::pair{kSecondsPerDay, "FRIEND_POPUP_DEL_NOTICE_MORE24"}}) {
        data.findFriend(friends[2].uid)->atime = now - age;
        openCard(friends[2].uid);
        game.tap("mFMLPopup1Btn3");
        game.expect(text(notice));
        // The old friendship's notice is cancelled, since confirming it would really delete the
        // friend; the young one's button may be pressed because it sends nothing.
        game.tapText(text(age < kSecondsPerDay ? "BUTTON_DONE" : "BUTTON_BACK"));
        game.settle();
        game.tap("mFriendInfoCloseBtn");
    }
    EXPECT_TRUE(game.requests("friend/del").empty());
    game.expectSameAsServer();
}

TEST_F(Friends, AnUnknownIdAFriendAndARefusedRequestLeaveTheSearchAsItWas) {
    openFriends();
    // Writes the id into the field without the keyboard, so each call replaces the earlier one.
    const auto search = [&](Id id) {
        game.node("mFMLSearchBox").as<TextField>().setText(std::to_string(id));
        game.tap("mFMLIMESearchBtn");
        game.settle();
    };
    search(999'999'999);
    EXPECT_FALSE(game.canTap("mFMLSearchPopupApplyBtn"));
    // Refusals are shown by a text whose key is "Error_" followed by the numeric code.
    EXPECT_TRUE(game.shows(text("Error_" + std::to_string(static_cast<int>(ErrorCode::noSuchPlayer)))));
    game.tapText(text("BUTTON_OK"));

    // A friend: the toast, and nothing sent.
    search(use<FriendData>().FRIEND_TABLE.front().uid);
    game.tap("mFMLSearchPopupApplyBtn");
    game.settle();
    EXPECT_TRUE(game.shows(text("FML_FRIEND_NOTICE")));
    // The client knows its own friends and so stops this before any request.
    EXPECT_TRUE(game.requests("friend/request").empty());
    EXPECT_TRUE(game.canTap("mFMLSearchPopupApplyBtn"));
    game.tap("mFMLSearchPopupCloseBtn");

    // B has asked already: the server says so, and the popup stays.
    b.send(FriendRequestRequest{game.uid()});
    search(bUid);
    game.tap("mFMLSearchPopupApplyBtn");
    game.settle();
    EXPECT_TRUE(game.shows(text("Error_" + std::to_string(static_cast<int>(ErrorCode::requestPending)))));
    game.tapText(text("BUTTON_OK"));
    EXPECT_TRUE(game.canTap("mFMLSearchPopupApplyBtn"));
}

TEST_F(Friends, AskingARecommendedPlayerHoldsTheScreenUntilTheAnswerAndLeavesTheRestWithoutANewFetch) {
    openFriends();
    const std::string before = game.textOf("mFriendLayerFriendCount");
    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mRecommendList");
    // A copy, since each player asked is taken out of the live table.
    const auto players = use<FriendData>().FRIEND_TABLE_SURVIVAL;
    // With a single player the list would close after the first ask, and the checks on what is
    // left would have nothing to look at.
    ASSERT_GE(players.size(), 2U);
    // The delay keeps the request under way long enough to see that the close button is blocked.
    // It is set back right after, so that the later asks do not wait.
    game.setNetworkDelay(2);
    game.tap(game.node("player" + std::to_string(players[0].uid)).named("mAsk"));
    EXPECT_FALSE(game.canTap("mFMLSurvivalPeopleLayerCloseBtn")) << "the request is on its way";
    game.setNetworkDelay(0);
    game.untilText(text("FRIEND_POPUP_CONTENT_APPLY_S"));
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mRecommendList");
    game.settle();
    EXPECT_EQ(game.find("player" + std::to_string(players[0].uid)), nullptr);
    EXPECT_EQ(use<FriendData>().FRIEND_TABLE_SURVIVAL.size(), players.size() - 1);
    // The shortened list comes from the client's table; one fetch served both showings.
    EXPECT_EQ(game.requests("friend/recommend").size(), 1U);

    // The last one asked, the friend screen comes back as it was.
    for (std::size_t i = 1; i < players.size(); ++i) {
        game.tap(game.node("player" + std::to_string(players[i].uid)).named("mAsk"));
        game.untilText(text("FRIEND_POPUP_CONTENT_APPLY_S"));
        game.tapText(text("BUTTON_DONE"));
        game.settle();
    }
    game.untilShown("mFriendList");
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), before);
    EXPECT_EQ(game.textOf("mFriendLayerAuditBadgeNum"), "2");
}

// Closing the mailbox may clear the dot only if a list was received. Two ways to have none are
// tried: closed before the request goes out, and refused by the server.
TEST_F(Friends, AMailboxWhoseListNeverCameLeavesTheMailDotAsItWas) {
    // As the notification sync does for the welcome mail.
    use<HomeRoutes>().SetEmailNotice(true);
    game.settle();
    // Closed while it pops in: nothing is asked for.
    game.quickTap(game.node("main_mailButton").worldBox().centre());
    // One step opens the box but leaves it popping in; the list is requested only after that.
    game.step();
    ASSERT_TRUE(game.find("mEMLCloseBtn"));
    use<Director>().pressBackKey();
    game.wait(1);
    EXPECT_TRUE(game.requests("email/info").empty());
    EXPECT_TRUE(game.node("emailNotice").isVisible());

    // Refused: the box stays open and empty, and closing it says nothing of the mail.
    fakeRefusal("email/info", static_cast<int>(ErrorCode::noSuchMail));
    game.tap("main_mailButton");
    game.wait(1);
    game.tapText(text("BUTTON_OK"));
    game.tap("mEMLCloseBtn");
    game.settle();
    // The one request is the refused one; the first visit added none.
    EXPECT_EQ(game.requests("email/info").size(), 1U);
    EXPECT_TRUE(game.node("emailNotice").isVisible());
}

TEST_F(Friends, TheOlderEditorTakesTwoHundredLettersSendsAndReturnsWhereItWasToldTo) {
    // Enters the editor with no exit step for the screen before it.
    const auto enter = [&] {
        switchToScreen({nullptr, EmailEditLayerEnter});
        game.settle();
    };
    // Without a receiver nothing goes; origin 1 has no mail to show again, so it leads home.
    setEmailEditOriginalPosition(EEL_ORIGINAL_EMAIL_DETAIL_LAYER);
    enter();
    game.type("Hello");
    game.tap("mEELSendBtn");
    EXPECT_TRUE(game.shows(Util::getLan("ESL_NO_RECEIVER")));
    EXPECT_TRUE(game.requests("email/send").empty());
    game.tap("mEELCloseBtn");
    EXPECT_TRUE(game.canTap("mMainFriend"));

    // Origin 3 is no origin: the editor still goes back home. A full text keeps its 200 letters.
    setEmailEditOriginalPosition(3);
    // The setter ignored the 3 and kept the value set before it.
    EXPECT_EQ(getEmailEditOriginalPosition(), EEL_ORIGINAL_EMAIL_DETAIL_LAYER);
    setEmailEditOriginalPosition(EEL_ORIGINAL_FRIEND_MAIN_LAYER);
    setEmailTargetID(bUid);
    setEmailTargetNameStr("B");
    EXPECT_EQ(std::tuple(getEmailTargetID(), getEmailTargetNameStr()), std::tuple(bUid, "B"));
    enter();
    EXPECT_EQ(game.textOf("mEELReceiverName"), "B");
    // That is 199 letters, an emoji and one letter more, 201 in all. The limit counts characters
    // and not bytes: the emoji takes four bytes in UTF-8 and still passes as the 200th, and only
    // the b is dropped.
    game.type(std::string(199, 'a') + "🙂" + "b");
    EXPECT_EQ(game.node("mEELBox").as<TextField>().text(), std::string(199, 'a') + "🙂");
    game.tap("mEELSendBtn");
    game.untilText(text("EEL_ST_EML_SUC_NOTICE"));
    game.tapText(text("BUTTON_DONE"));
    // The origin was set to the friend screen, so that is where the editor leads after sending.
    game.untilShown("mFriendLayerDoneBtn");
    const auto mails = b.send(EmailInfoRequest{});
    EXPECT_EQ(mails.back().msg, std::string(199, 'a') + "🙂");

    // Left before its keyboard came up, the editor leaves none behind.
    switchToScreen({nullptr, EmailEditLayerEnter});
    game.step();
    switchToScreen({});
    // Gives a keyboard timer that outlived the editor time to fire before the check.
    game.wait(1);
    EXPECT_EQ(use<Keyboard>().field(), nullptr);
}

TEST_F(Friends, ARefusedRequestLeavesTheScreenAndTheListsAsTheyWere) {
    // One refusal code serves for each path, as the test looks only at what the screens and lists
    // keep, not at the wording of the notice.
    const auto refuse = [](std::string path) {
        fakeRefusal(std::move(path), static_cast<int>(ErrorCode::friendListFull));
    };
    const auto dismiss = [&] {
        game.tapText(text("BUTTON_OK"));
        game.settle();
        // Clears the hook, so the next request is answered by the real local server; the repeated
        // gift at the end depends on this.
        use<Network>().intercept = nullptr;
    };
    openFriends();
    // Copies from before the first refusal; the sizes at the end of each step are compared with
    // them.
    const auto friends = use<FriendData>().FRIEND_TABLE;
    const auto asked = use<FriendData>().FRIEND_TABLE_AUTID;

    refuse("friend/recommend");
    game.tap("mFriendLayerSearchBtn");
    game.settle();
    dismiss();
    EXPECT_TRUE(game.canTap("mFriendLayerDoneBtn"));
    EXPECT_TRUE(use<FriendData>().FRIEND_TABLE_SURVIVAL.empty());

    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    refuse("friend/accept");
    game.tap(game.node("request" + std::to_string(asked[0].uid)).named("mAccept"));
    game.settle();
    dismiss();
    // An accept moves an entry from one table to the other, so both sizes are checked: a client
    // that moved it before the answer would fail on one of them.
    EXPECT_EQ(use<FriendData>().FRIEND_TABLE_AUTID.size(), asked.size());
    EXPECT_EQ(use<FriendData>().FRIEND_TABLE.size(), friends.size());
    EXPECT_NE(game.find("request" + std::to_string(asked[0].uid)), nullptr);
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    game.tap("mFriendLayerDoneBtn");
    game.settle();

    // The welcome mail's attachments: nothing is credited, and the mail and its popup stay.
    const Amount gold = use<PlayerData>().getGold();
    // The mailbox opens from home, which is why the friend screens were left just before.
    game.tap("main_mailButton");
    game.untilText(text("MAIL_WELCOME_TITLE"));
    game.tapText(text("MAIL_WELCOME_TITLE"));
    game.untilShown("mEDLFetchBtn");
    refuse("email/gift");
    game.tap("mEDLFetchBtn");
    game.settle();
    dismiss();
    EXPECT_EQ(use<PlayerData>().getGold(), gold);
    EXPECT_TRUE(game.canTap("mEDLFetchBtn"));
    game.tap("mEDLFetchBtn");
    game.settle();
    EXPECT_GT(use<PlayerData>().getGold(), gold) << "the same button takes them once the server agrees";
    game.expectSameAsServer();
}

TEST_F(Friends, MailsOpenedInTurnAreMarkedReadTogetherWhenTheMailboxCloses) {
    // The server gives out the ids, so they are read back later from the list's reply by these
    // texts.
    for (const char* text : {"one", "two", "three"}) b.send(EmailSendRequest{game.uid(), text});
    game.tap("main_mailButton");
    game.untilShown("mEMLCloseBtn");
    game.settle();
    auto ids = mailIds();
    const auto open = [&](const char* text) {
        game.tap(game.node("mail" + std::to_string(ids.at(text))));
        game.untilShown("mEDLReplyBtn");
        game.tapAt({5, 5});  // Beside the panel, which closes it.
        game.settle();
    };
    // Mail "three" is opened twice, but the expected ids name it once, in the order of first
    // opening: three, one, two.
    for (const char* text : {"three", "one", "three", "two"}) open(text);
    EXPECT_TRUE(game.requests("email/status").empty()) << "the marks wait for the closing";
    game.tap("mEMLCloseBtn");
    // Opened again at once, while the last one shrinks.
    game.tap("main_mailButton");
    game.settle();
    EXPECT_THAT(sentField("email/status", "ids"),
                testing::ElementsAre(fmt::format("{},{},{}", ids.at("three"), ids.at("one"), ids.at("two"))));
    // One list request for each opening of the mailbox; the quick second opening must not be lost
    // in the first one's closing animation.
    EXPECT_EQ(game.requests("email/info").size(), 2U);
    EXPECT_NE(game.find("mail" + std::to_string(ids.at("one"))), nullptr);
    // The welcome mail keeps its attachments, so it stays unread, and so does the home screen's dot.
    game.tap("mEMLCloseBtn");
    game.settle();
    EXPECT_TRUE(game.node("emailNotice").isVisible());
}

// This mailbox differs from the newer one in when it reports: a tap on an unread row sends
// "email/status" at once, not on closing.
TEST_F(Friends, TheOlderMailboxMarksAMailReadAtItsTapAndDeletesItOnTheServer) {
    b.send(EmailSendRequest{game.uid(), "Hello from B"});
    use<OpenRoutes>().open("older-mailbox");
    game.untilShown("mEMLMainLayerDoneBtn");
    // The system tab shows first, with the welcome mail as its only entry.
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "1/50");
    // The start of the welcome mail's subject, never of its key.
    EXPECT_TRUE(game.shows(text("MAIL_WELCOME_TITLE").substr(0, 4) + "..."));
    game.tap("mEMLUserEmailBtn");
    // The title is cut to four letters followed by dots.
    EXPECT_TRUE(game.shows("Hell..."));
    const Id id = mailIds().at("Hello from B");
    game.tap(game.node("mail" + std::to_string(id)).named("mRow"));
    game.untilShown("mEDLDeleteBtn");
    EXPECT_THAT(sentField("email/status", "ids"), testing::ElementsAre(std::to_string(id)));
    game.tap("mEDLDeleteBtn");
    game.tapText(text("BUTTON_DEL"));
    game.settle();
    EXPECT_THAT(sentField("email/del", "id"), testing::ElementsAre(std::to_string(id)));
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "0/50");
    EXPECT_EQ(getEmailShowType(), EMAIL_SHOW_TYPE_SYST) << "a tab switch is not remembered";

    // A new visit fetches the list again: the mail is gone on the server.
    use<OpenRoutes>().open("older-mailbox");
    game.settle();
    // One fetch per visit. The second proves the deletion on the server, since an empty tab from
    // the client's own memory would prove nothing.
    ASSERT_EQ(game.requests("email/info").size(), 2U);
    game.tap("mEMLUserEmailBtn");
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "0/50");
}

TEST_F(Friends, TheComposePopupWritesToAPlayerWithoutANameByTheirId) {
    EmailSendLayerEnter();
    setEmailSendLayerTouchPriorityESL(MIDLAYER_PRIORITY - 1000);
    // The receiver is set after the popup is up, and an empty name makes it show the uid.
    setEmailSendLayerInfoESL("", bUid);
    game.settle();
    EXPECT_EQ(game.textOf("mESLPopupSenderName"), std::to_string(bUid));
    // An empty text goes, and the server says what is wrong with it; the popup stays.
    game.tap("mESLSendBtn");
    game.settle();
    EXPECT_TRUE(game.shows(text("Error_" + std::to_string(static_cast<int>(ErrorCode::mailEmpty)))));
    game.tapText(text("BUTTON_OK"));
    EXPECT_TRUE(game.canTap("mESLSendBtn"));
    game.tap("mESLBox");
    game.type("Hi");
    game.tap("mESLSendBtn");
    game.untilText(text("EEL_ST_EML_SUC_NOTICE"));
    // Both sends are recorded, the refused empty one and the one with "Hi", and each named B.
    EXPECT_THAT(sentField("email/send", "id"), testing::ElementsAre(std::to_string(bUid), std::to_string(bUid)));

    // A new popup forgets the receiver, and sends nothing until one is named.
    game.tapText(text("BUTTON_OK"));
    // No receiver is set this time. If the popup kept the old one, the text would go to B and the
    // request count would reach three.
    EmailSendLayerEnter();
    game.settle();
    game.type("Again");
    game.tap("mESLSendBtn");
    game.settle();
    EXPECT_EQ(game.requests("email/send").size(), 2U);
    EXPECT_TRUE(game.shows(Util::getLan("ESL_NO_RECEIVER")));
}

// The notice's button also closes its compose popup. If it outlives that popup, its callback must
// find nothing to close, and above all not the new popup that has taken the same place.
TEST_F(Friends, TheSentNoticeOutlivesItsComposePopupHarmlessly) {
    EmailSendLayerEnter();
    setEmailSendLayerInfoESL("Bee", bUid);
    game.settle();
    game.tap("mESLBox");
    game.type("Hi");
    game.tap("mESLSendBtn");
    game.untilText(text("EEL_ST_EML_SUC_NOTICE"));

    // The popup goes while its notice still stands, and another takes its place.
    EmailSendLayerExit();
    game.wait(1);
    EmailSendLayerEnter();
    setEmailSendLayerInfoESL("Bee", bUid);
    game.settle();
    game.tapText(text("BUTTON_OK"));
    game.settle();
    EXPECT_FALSE(game.shows(text("EEL_ST_EML_SUC_NOTICE")));
    EXPECT_TRUE(game.canTap("mESLSendBtn")) << "the notice closes only the popup that it belongs to";
}

// Buttons that refuse an action are greyed by colour, which is independent of isEnabled.
bool grey(const Node& node) { return node.color() == COLOR_DISABLE; }

TEST_F(Friends, TheRowsAndTheCardShowEachFriendAndTheGiftsLeftCountDown) {
    // B becomes a friend and sends a gift: two friends have one waiting.
    b.send(FriendRequestRequest{game.uid()});
    // The friendship has to exist before B can send a gift, so the accept is made here without
    // going through the screens, and the lists are opened afterwards.
    ASSERT_TRUE(FriendData::requestAccept(bUid));
    game.settle();
    b.send(FriendSendEnergyRequest{game.uid()});
    openFriends();
    const EpochSeconds now = use<Clock>().now();
    const std::vector<FriendEntry> friends = friendsOnScreen();
    ASSERT_EQ(friends.size(), 4U);
    // Holds the previous row's y and is empty for the first row, which has nothing above it to
    // measure from. World y grows upward, so the upper row's value less this one's is 75.
    std::optional<float> above;
    for (const FriendEntry& entry : friends) {
        SCOPED_TRACE(entry.uid);
        Node& row = game.node("friend" + std::to_string(entry.uid));
        EXPECT_EQ(game.textOf(row.named("mLevel")), std::to_string(entry.level));
        EXPECT_EQ(row.named("mLevel").parent()->as<Sprite>().frameName(), "main_interface_lvstar.png");
        EXPECT_EQ(game.textOf(row.named("mName")), entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        EXPECT_EQ(game.textOf(row.named("mLogin")), getLoginIntervalFML(entry.login_time, now));
        EXPECT_EQ(row.named("mGift").isVisible(), hasGift(entry));
        EXPECT_EQ(row.named("mGift").as<Sprite>().frameName(), "notic.png");
        if (above) {
            EXPECT_NEAR(*above - row.worldBox().y, 75, 0.01) << "rows are 75 apart";
        }
        above = row.worldBox().y;
    }
    // The rest of the test relies on this order: the two friends with gifts come first, and the
    // last one has none.
    ASSERT_TRUE(hasGift(friends[0]) && hasGift(friends[1]));
    ASSERT_FALSE(hasGift(friends[3]));
    const GameConf conf = gameData().gameconf;
    const Color searchLook = game.node("mFriendLayerSearchBtn").color();

    // The card: head, level, name and id; the screen beneath takes no touch and looks as it did.
    openCard(friends[0].uid);
    EXPECT_EQ(game.textOf("mFriendInfoHeadIconLevel"), "LV: " + std::to_string(friends[0].level));
    EXPECT_EQ(game.textOf("mFriendInfoUserNameStr"), friends[0].name);
    EXPECT_EQ(game.textOf("mFriendInfoUserName"), "ID: " + std::to_string(friends[0].uid));
    EXPECT_NE(game.node("mFriendInfoHeadIcon").childByTag(100), nullptr) << "the captain's head";
    EXPECT_TRUE(game.find("mFMLReceiveEnergyNotice")) << "a gift waits";
    EXPECT_FALSE(game.canTap("mFriendLayerSearchBtn"));
    EXPECT_EQ(game.node("mFriendLayerSearchBtn").color(), searchLook);

    // A send: the gift's energy and the sends left; the button greys, and the player's energy stays.
    const Amount energy = use<PlayerData>().getEnergy();
    game.tap("mFMLPopup1Btn1");
    game.untilText(Util::getLan("FRI_ENERGY_P_S_RMD", conf.ENERGY_MAX_TIMES_PER_DAY - 1));
    EXPECT_TRUE(game.shows(Util::getLan("FRI_ENERGY_P_S_SUC", conf.ENERGY_ADD_PER_TIME_FRIEND)));
    closeNotice();
    EXPECT_TRUE(grey(game.node("mFMLPopup1Btn1")));
    // A send costs the sender nothing.
    EXPECT_EQ(use<PlayerData>().getEnergy(), energy);

    // Two receives: the second notice has one fewer left.
    for (int received = 0; received < 2; ++received) {
        if (received == 1) openCard(friends[1].uid);
        game.tap("mFMLPopup1Btn2");
        game.untilText(Util::getLan("FRI_ENERGY_P_R_RMD", conf.ENERGY_MAX_TIMES_PER_DAY - 1 - received));
        closeNotice();
        EXPECT_TRUE(grey(game.node("mFMLPopup1Btn2")));
        EXPECT_FALSE(game.find("mFMLReceiveEnergyNotice")) << "the gift's mark is hidden";
        game.tap("mFriendInfoCloseBtn");
    }
    EXPECT_EQ(use<PlayerData>().getEnergy(), energy + 2 * conf.ENERGY_ADD_PER_TIME_FRIEND);
    EXPECT_TRUE(game.canTap("mFriendLayerSearchBtn"));

    // Sent to today, and without a gift: both buttons grey, the gift's mark hidden.
    openCard(friends[0].uid);
    EXPECT_TRUE(grey(game.node("mFMLPopup1Btn1")));
    EXPECT_TRUE(grey(game.node("mFMLPopup1Btn2")));
    EXPECT_FALSE(game.find("mFMLReceiveEnergyNotice")) << "the gift's mark is hidden";
    game.tap("mFriendInfoCloseBtn");
    openCard(friends[3].uid);
    EXPECT_FALSE(grey(game.node("mFMLPopup1Btn1")));
    EXPECT_TRUE(grey(game.node("mFMLPopup1Btn2")));
    EXPECT_FALSE(game.find("mFMLReceiveEnergyNotice")) << "the gift's mark is hidden";
    game.tap("mFriendInfoCloseBtn");
    game.expectSameAsServer();
}

TEST_F(Friends, TheSearchTakesEighteenDigitsAndShowsTheFoundPlayerOverEverything) {
    openFriends();
    game.tap("mFMLIMESearchBtn");
    game.settle();
    EXPECT_TRUE(game.requests("friend/search").empty()) << "an empty box sends nothing";
    game.tap("mFMLSearchBox");
    game.type(std::string(19, '1'));
    // Of nineteen digits typed the last is dropped.
    EXPECT_EQ(game.node("mFMLSearchBox").as<TextField>().text(), std::string(18, '1'));

    game.node("mFMLSearchBox").as<TextField>().setText(std::to_string(bUid));
    game.tap("mFMLIMESearchBtn");
    game.untilShown("mFMLSearchPopupApplyBtn");
    // The expected values come from the server's reply itself, so the popup is compared with what
    // was sent. A missing field turns into -1 or a question mark and shows as a mismatch.
    const Json found = Json::parse(game.requests("friend/search").back().response->body)["data"];
    const std::string level = std::to_string(found["level"].asInteger().value_or(-1));
    EXPECT_EQ(game.textOf("mFMLSearchPopupNameStr"), found["name"].asText().value_or("?"));
    EXPECT_EQ(game.textOf("mFMLSearchPopupLevelStr"), text("FIREND_ITEM_LEVEL") + ":" + level);
    EXPECT_EQ(game.textOf("mFMLSearchPopupCLevelStr"), "LV:" + level);
    // The head is not a child of the icon outlet but of that outlet's parent, under tag 100.
    const Node* head = game.node("mFMLSearchPopupHeroHeadIcon").parent()->childByTag(100);
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->scale(), 0.7f);
    for (const char* beneath : {"mFriendLayerDoneBtn", "mFriendLayerAuditBtn", "mFriendLayerSearchBtn"}) {
        EXPECT_FALSE(game.canTap(beneath)) << beneath;
    }
    game.tap("mFMLSearchPopupCloseBtn");
    EXPECT_TRUE(game.canTap("mFriendLayerDoneBtn"));
}

TEST_F(Friends, TheRequestsShowEachApplicantAndAnsweringThemLeadsBackWithTheNewFriendsLast) {
    openFriends();
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    const std::vector<FriendEntry> asked = use<FriendData>().FRIEND_TABLE_AUTID;
    ASSERT_EQ(asked.size(), 2U);
    // On this screen the count stands for open requests, not for friends.
    EXPECT_EQ(game.textOf("mFriendLayerFriendCount"), "2/50");
    EXPECT_EQ(game.textOf("mFALFriendBtnStr"), text("BUTTON_BACK"));
    for (const FriendEntry& entry : asked) {
        SCOPED_TRACE(entry.uid);
        Node& row = game.node("request" + std::to_string(entry.uid));
        EXPECT_EQ(row.named("mHead").as<Sprite>().frameName(), "change_board01.png");
        EXPECT_FALSE(row.named("mHead").children().empty()) << "the captain's head";
        EXPECT_EQ(game.textOf(row.named("mHeroLevel")), "LV:" + std::to_string(entry.hero_level));
        EXPECT_EQ(game.textOf(row.named("mName")), entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        EXPECT_EQ(game.textOf(row.named("mLevel")), text("FIREND_ITEM_LEVEL") + ":" + std::to_string(entry.level));
        EXPECT_EQ(game.textOf(row.named("mLogin")), getLoginIntervalFML(entry.login_time, use<Clock>().now()));
    }

    // The applicant's popup: another row changes nothing, and its four buttons are grey and do nothing.
    game.tap(game.node("request" + std::to_string(asked[0].uid)).named("mRow"));
    game.untilShown("mFALPopupCloseBtn");
    const std::string shown = game.textOf("mFriendInfoUserName");
    const std::size_t sent = game.requests().size();
    // Touches the bare position, because the other row lies under the popup and is not expected to
    // be tappable.
    game.tapAt(game.node("request" + std::to_string(asked[1].uid)).named("mRow").worldBox().centre());
    EXPECT_EQ(game.textOf("mFriendInfoUserName"), shown);
    for (int i = 1; i <= 4; ++i) {
        Node& button = game.node(fmt::format("mFALPopup1Btn{}", i));
        EXPECT_TRUE(grey(button)) << i;
        game.tapAt(button.worldBox().centre());
    }
    // No request of any kind was added by the four grey buttons or the covered row.
    EXPECT_EQ(game.requests().size(), sent);
    EXPECT_TRUE(game.find("mFALPopupCloseBtn"));
    game.tap("mFALPopupCloseBtn");

    // One accepted: back on the friend screen, the new friend stands last and the badge counts the other.
    game.tap(game.node("request" + std::to_string(asked[0].uid)).named("mAccept"));
    game.untilText(text("FAL_ADD_FRI_SUC"));
    game.tapText(text("BUTTON_DONE"));
    // One request is left, so the requests screen comes back and has to be left by its own button.
    // Further down, where the last request is accepted, the friend screen follows directly.
    game.untilShown("mAuditList");
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    EXPECT_EQ(friendsOnScreen().back().uid, asked[0].uid);
    EXPECT_EQ(game.textOf("mFriendLayerAuditBadgeNum"), "1");

    // Reject all asks first, also for a single request; cancelling sends nothing.
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    game.tap("mFriendAuditLayerRejectAllBtn");
    game.expect(text("FRIEND_POPUP_TITLE_REJECT_APPLY"));
    game.tapText(text("BUTTON_BACK"));
    EXPECT_TRUE(game.requests("friend/reject").empty());
    // Cancelling must keep the row as well as send nothing.
    EXPECT_TRUE(game.find("request" + std::to_string(asked[1].uid)));
    game.tap("mFriendAuditLayerRejectAllBtn");
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mFriendList");
    EXPECT_EQ(game.requests("friend/reject").size(), 1U);
    EXPECT_TRUE(use<FriendData>().FRIEND_TABLE_AUTID.empty());

    // The only request accepted: the friend screen, the friend last, no badge, a grey requests button.
    b.send(FriendRequestRequest{game.uid()});
    // A new request from B arrives with the next "friend/info", so the friend screen is left and
    // entered again.
    game.tap("mFriendLayerDoneBtn");
    openFriends();
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    game.tap(game.node("request" + std::to_string(bUid)).named("mAccept"));
    game.expect(text("FAL_ADD_FRI"));
    game.untilText(text("FAL_ADD_FRI_SUC"));
    game.tapText(text("BUTTON_DONE"));
    game.untilShown("mFriendList");
    EXPECT_EQ(friendsOnScreen().back().uid, bUid);
    const Node* badge = game.find("mFriendLayerAuditBadge");
    EXPECT_TRUE(badge == nullptr || !badge->isVisible());
    EXPECT_TRUE(grey(game.node("mFriendLayerAuditBtn")));
    EXPECT_FALSE(game.canTap("mFriendLayerAuditBtn"));
    game.expectSameAsServer();
}

TEST_F(Friends, TheRecommendationsAreFetchedAnewEachTimeAndARefusedAskLeavesTheRow) {
    openFriends();
    // The server would recommend someone, so the empty list is faked for the first visit; the
    // second gets real players.
    fakeReply("friend/recommend", {HttpResponse::kOk, R"({"ret":0,"data":[]})"});
    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mFMLSurvivalPeopleLayerCloseBtn");
    EXPECT_TRUE(game.shows(text("FRIENDRL_TITLE")));
    EXPECT_TRUE(game.findAll("mAsk").empty()) << "an empty list shows no row";
    game.tap("mFMLSurvivalPeopleLayerCloseBtn");
    game.untilShown("mFriendList");

    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mRecommendList");
    EXPECT_EQ(game.requests("friend/recommend").size(), 2U) << "each time";
    const std::vector<FriendEntry> players = use<FriendData>().FRIEND_TABLE_SURVIVAL;
    ASSERT_FALSE(players.empty());
    for (const FriendEntry& entry : players) {
        Node* row = game.find("player" + std::to_string(entry.uid));
        if (!row) continue;  // Further down the list.
        // These rows show hero_level in the star, whereas the friend rows show level.
        EXPECT_EQ(game.textOf(row->named("mLevel")), std::to_string(entry.hero_level));
        EXPECT_EQ(row->named("mLevel").parent()->as<Sprite>().frameName(), "main_interface_lvstar.png");
        EXPECT_EQ(game.textOf(row->named("mName")), entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        EXPECT_EQ(game.textOf(row->named("mLogin")), getLoginIntervalFML(entry.login_time, use<Clock>().now()));
        EXPECT_EQ(game.textOf(row->named("mAsk")), "OK");
    }

    // A tap beside the button asks nothing; a refused ask leaves the row, whose button works again.
    Node& first = game.node("player" + std::to_string(players[0].uid));
    const Rect box = first.worldBox();
    // Ten units from the left edge lies on the row but well away from the ask button at its right.
    game.tapAt({box.x + 10, box.centre().y});
    EXPECT_TRUE(game.requests("friend/request").empty());
    fakeRefusal("friend/request", static_cast<int>(ErrorCode::requestPending));
    game.tap(first.named("mAsk"));
    game.settle();
    game.tapText(text("BUTTON_OK"));
    EXPECT_TRUE(game.find("player" + std::to_string(players[0].uid)));
    // The row is looked up again, so the test does not lean on the reference from before the
    // refusal.
    game.tap(game.node("player" + std::to_string(players[0].uid)).named("mAsk"));
    game.untilText(text("FRIEND_POPUP_CONTENT_APPLY_S"));
    // The refused ask counts as a request too.
    EXPECT_EQ(game.requests("friend/request").size(), 2U);
    EXPECT_EQ(use<FriendData>().FRIEND_TABLE_SURVIVAL.size(), players.size()) << "emptied at each fetch, not added to";
}

TEST_F(Friends, TheFriendScreensWaysOutRemoveWhatItBuilt) {
    openFriends();
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    EXPECT_FALSE(game.find("mFriendList"));
    EXPECT_FALSE(game.find("mFMLSearchBox"));
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    game.tap("mFriendLayerDoneBtn");
    game.settle();
    // Only one mMainFriend outlet can be tapped, so home has to be free of what the friend screens
    // laid over it.
    EXPECT_TRUE(game.canTap("mMainFriend")) << "back home";
    EXPECT_FALSE(game.find("mFriendList"));
    EXPECT_FALSE(game.find("mFMLSearchBox")) << "nor its search box";
}

/// A reply of "email/info" that lists those mails.
HttpResponse mailList(const std::vector<MailRecord>& mails) { return okReply(encode(mails)); }

TEST_F(Friends, TheMailboxShowsEachMailAndItsDetailOffersWhatItsKindAllows) {
    // An empty list: no rows, and closing hides the dot.
    use<HomeRoutes>().SetEmailNotice(true);
    fakeReply("email/info", mailList({}));
    game.quickTap(game.node("main_mailButton").worldBox().centre());
    // After a single step the panel is still popping in.
    game.step();
    EXPECT_FALSE(game.find("MainLayerScroll")) << "the home base is hidden";
    EXPECT_TRUE(game.requests("email/info").empty()) << "not before the panel has popped in";
    game.settle();
    EXPECT_EQ(game.requests("email/info").size(), 1U);
    // Entering a second time while the mailbox is open must neither stack another box nor ask for
    // the list again.
    EmailLayerEnter();
    game.settle();
    EXPECT_EQ(game.findAll("mEMLCloseBtn").size(), 1U) << "one mailbox";
    EXPECT_EQ(game.requests("email/info").size(), 1U);
    game.tap("mEMLCloseBtn");
    game.settle();
    EXPECT_FALSE(game.find("emailNotice"));

    const EpochSeconds now = use<Clock>().now();
    // One mail of each kind: an unread one from a player without a name or text, a read one with a
    // hundred letters, and a system mail with two attachments.
    const std::vector<MailRecord> mails{
        {.id = 1, .fuid = bUid, .msg = "", .ct = now - kSecondsPerDay},
        {.id = 2, .fuid = bUid, .name = "Bee", .msg = std::string(100, 'x'), .ct = now, .status = EMAIL_STATUS_READED},
        {.id = 3,
         .msg = "MAIL_WELCOME_TITLE|Take these",
         .ct = now,
         .props = {{GOLD_PROP_ID, 100}, {kStrengthenStoneId, 2}}},
    };
    fakeReply("email/info", mailList(mails));
    game.tap("main_mailButton");
    game.untilShown("mail3");
    game.settle();
    for (const MailRecord& mail : mails) {
        SCOPED_TRACE(mail.id);
        // The parts of a row have tags and no names: 3 to 8 are labels, 2 is the mail's icon, and
        // 1 and 10 show only while the mail is unread.
        Node& row = *game.node("mail" + std::to_string(mail.id)).childByTag(1);
        const auto label = [&row, this](int tag) { return game.textOf(*row.childByTag(tag)); };
        EXPECT_EQ(label(4), Util::getLan("Mail_Title"));
        EXPECT_EQ(label(5), mail.isSystem() ? text("MAIL_WELCOME_TITLE") : text("Mail_Title4"));
        EXPECT_EQ(label(6), Util::getLan("Mail_Sender"));
        // The row shows the sender's name as it is, so for the first mail the label is empty; the
        // uid takes its place only in the reply popup.
        EXPECT_EQ(label(7), mail.isSystem() ? text("EMAIL_SYS") : mail.name);
        EXPECT_EQ(label(8), mailDate(mail.ct));
        const bool unread = mail.status == EMAIL_STATUS_UNREAD;
        EXPECT_EQ(row.childByTag(1)->isVisible(), unread);
        EXPECT_EQ(row.childByTag(10)->isVisible(), unread);
        EXPECT_EQ(row.childByTag<Sprite>(2)->frameName(), unread ? "y2_icon.png" : "y1_icon.png");
        EXPECT_EQ(label(3), text(unread ? "EMAIL_UNREAD" : "EMAIL_ALREADY_READ"));
    }

    // A player's mail without a name: delete and reply; the reply writes to the uid.
    game.tap(game.node("mail1"));
    game.untilShown("mEDLReplyBtn");
    EXPECT_EQ(game.textOf("mEDLDeleteBtn"), text("BUTTON_DEL"));
    EXPECT_EQ(game.textOf("mEDLReplyBtn"), text("BUTTON_REP"));
    EXPECT_FALSE(game.find("mEDLFetchBtn"));
    EXPECT_EQ(game.textOf("mEDLDate"), mailDate(mails[0].ct));
    EXPECT_FLOAT_EQ(game.node("mEDLBody").size().height, 240) << "no letters";
    game.tap("mEDLReplyBtn");
    game.untilShown("mESLSendBtn");
    EXPECT_EQ(game.textOf("mESLPopupSenderName"), std::to_string(bUid));
    game.tap("mESLCloseBtn");
    game.settle();
    // Deleting asks first. The cancelled round proves that the question alone sends nothing and
    // that the detail stays usable.
    game.tap("mEDLDeleteBtn");
    game.expect(text("EMAIL_MAIN_TITLE"));
    game.expect(text("EMAIL_POPUP_TITLE"));
    game.tapText(text("BUTTON_CANCEL"));
    EXPECT_TRUE(game.canTap("mEDLDeleteBtn"));
    EXPECT_TRUE(game.requests("email/del").empty());
    game.tap("mEDLDeleteBtn");
    game.tapText(text("BUTTON_DEL"));
    game.settle();
    EXPECT_THAT(sentField("email/del", "id"), testing::ElementsAre("1"));
    EXPECT_FALSE(game.find("mEDLReplyBtn"));
    EXPECT_FALSE(game.find("mail1"));

    // A hundred letters; a touch on the panel keeps the popup, one beside it closes it.
    game.tap(game.node("mail2"));
    game.untilShown("mEDLReplyBtn");
    // A hundred letters add ten rows to the six: 16 × 40 = 640.
    EXPECT_FLOAT_EQ(game.node("mEDLBody").size().height, 640);
    game.tapAt(game.node("mEDLTitle").worldBox().centre());
    EXPECT_TRUE(game.find("mEDLReplyBtn"));
    game.tapAt({5, 5});
    game.settle();
    EXPECT_FALSE(game.find("mEDLReplyBtn"));

    // A system mail's attachments, in order, each on its quality's back.
    game.tap(game.node("mail3"));
    game.untilShown("mEDLFetchBtn");
    EXPECT_EQ(game.textOf("mEDLFetchBtn"), Util::getLan("Desc_Gift15"));
    // The cells sit in the outlet's first child, not in the outlet itself.
    const auto& cells = game.node("mEDLAttachments").children().front()->children();
    ASSERT_EQ(cells.size(), 2U);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ASSERT_FALSE(cells[i]->children().empty());
        Node& back = *cells[i]->children().front();
        EXPECT_EQ(back.as<Sprite>().frameName(), "Hero_quality_back.png");
        EXPECT_FALSE(back.children().empty()) << "its icon and count";
    }
    game.tapAt({5, 5});
    game.settle();
    game.tap("mEMLCloseBtn");
    game.settle();
    // The third mail was opened too, but its attachments were not fetched, so it stays unread and
    // is left out.
    EXPECT_THAT(sentField("email/status", "ids"), testing::ElementsAre("1,2"))
        << "a deleted mail and one read before are named; one with attachments is not";
}

TEST_F(Friends, TheComposePopupDatesItselfTakesFiftyLettersAndEveryTouch) {
    EmailSendLayerEnter();
    setEmailSendLayerTouchPriorityESL(MIDLAYER_PRIORITY - 1000);
    setEmailSendLayerInfoESL("Bee", bUid);
    // A single step, because settling would run past the delay after which the keyboard comes up.
    game.step();
    EXPECT_EQ(use<Keyboard>().field(), nullptr) << "not at once";
    EXPECT_EQ(game.textOf("mESLPopupSenderName"), "Bee");
    EXPECT_EQ(game.textOf("mESLPopupSenderTime"), localTimeText(use<Clock>().now(), "%m/%d/%y"));
    game.wait(0.15);
    ASSERT_NE(use<Keyboard>().field(), nullptr) << "0.1 s later, without a tap";
    // That is 48 letters, two wider characters and a b, 51 in all. The limit of fifty counts
    // characters: the two take seven bytes in UTF-8 but only two places, and the b is dropped.
    game.type(std::string(48, 'a') + "中🙂" + "b");
    EXPECT_EQ(game.node("mESLBox").as<TextField>().text(), std::string(48, 'a') + "中🙂");
    for (const char* beneath : {"mMainFriend", "main_mailButton"}) EXPECT_FALSE(game.canTap(beneath)) << beneath;
    game.tap("mESLCloseBtn");
    game.settle();
    EXPECT_TRUE(game.canTap("mMainFriend"));
    EXPECT_TRUE(game.requests("email/send").empty());

    // Closed before its keyboard came up, it brings none.
    EmailSendLayerEnter();
    game.step();
    EmailSendLayerExit();
    // Half a second is well past the 0.1 s delay, so a timer that survived the popup would have
    // opened the keyboard by now.
    game.wait(0.5);
    EXPECT_EQ(use<Keyboard>().field(), nullptr);
}

TEST_F(Friends, TheOlderMailboxKeepsItsTabsCountsEveryMailAndMarksWhatIsTapped) {
    auto& notices = userData().notification.list;
    // The entry for mails may already be in the list. It is then changed in place, because a
    // second one for the same action would make it unclear which the dot reads.
    if (NotificationEntry* mail = findBy(notices, &NotificationEntry::action, NotificationAction::EMAIL)) {
        mail->value = Json::ofInteger(1);
    } else {
        notices.push_back({.action = NotificationAction::EMAIL, .value = Json::ofInteger(1)});
    }
    ASSERT_TRUE(IsNeedRed(NotificationAction::EMAIL));
    const EpochSeconds now = use<Clock>().now();
    std::vector<MailRecord> mails;
    for (Id id = 1; id <= 53; ++id)
        mails.push_back({.id = id, .msg = "Notice number " + std::to_string(id), .ct = now});
    // Put in second place among the system mails, and given an attachment, to show that the tabs
    // sort by sender and that a player's mail gets no gift badge even so.
    mails.insert(
        mails.begin() + 1,
        MailRecord{.id = 100, .fuid = bUid, .name = "Bee", .msg = "Hi", .ct = now, .props = {{GOLD_PROP_ID, 1}}});
    mails.push_back({.id = 101, .fuid = bUid, .name = "Bee", .msg = "Later", .ct = now, .status = EMAIL_STATUS_READED});
    // Still the mail with id 1, since the insertion above went in behind it.
    mails[0].props = {{GOLD_PROP_ID, 100}};
    fakeReply("email/info", mailList(mails));
    // Set before the entry, which shows the tab that this type names.
    setEmailShowType(EMAIL_SHOW_TYPE_USER);
    use<OpenRoutes>().open("older-mailbox");
    game.untilShown("mEMLMainLayerDoneBtn");
    EXPECT_FALSE(IsNeedRed(NotificationAction::EMAIL)) << "the entry clears the mail notice";
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "2/50") << "the tab that the type names";
    for (const auto& [outlet, key] : {std::pair{"mEMLSYSTEmailBtnStr", "EMAIL_MAIN_TYPE_SYSTEM"},
                                      {"mEMLUSEREmailBtnStr", "EMAIL_MAIN_TYPE_USER"},
                                      {"mEMLDoneBtnStr", "BUTTON_BACK"},
                                      {"mEMLTitleStr", "EMAIL_MAIN_TITLE"}}) {
        EXPECT_EQ(game.textOf(outlet), text(key)) << outlet;
        EXPECT_EQ(game.node(outlet).color(), COLOR_BUTTON_NORMAL) << outlet;
    }
    const auto rowOf = [&](Id id) -> Node& { return game.node("mail" + std::to_string(id)); };
    // World y grows upward, so the later mail of the reply lies lower.
    EXPECT_LT(rowOf(101).worldBox().y, rowOf(100).worldBox().y) << "in reply order";
    // A text of two letters is kept whole and still gets the dots.
    EXPECT_EQ(game.textOf(rowOf(100).named("mTitle")), "Hi...");
    EXPECT_EQ(game.textOf(rowOf(101).named("mTitle")), "Late...");
    EXPECT_EQ(game.textOf(rowOf(100).named("mDate")), localTimeText(now, "%x %X"));
    EXPECT_FALSE(rowOf(100).named("mGift").isVisible()) << "a player's mail never has the badge";
    EXPECT_EQ(rowOf(100).named("mRow").as<Button>().frameName(), "email_messageback_1.png");
    EXPECT_EQ(rowOf(101).named("mRow").as<Button>().frameName(), "email_messageback_2.png");

    // A read row sends nothing; an unread one is redrawn and named to the server.
    game.tap(rowOf(101).named("mRow"));
    game.untilShown("mEDLReplyBtn");
    game.tapAt({5, 5});
    game.settle();
    EXPECT_TRUE(game.requests("email/status").empty());
    game.tap(rowOf(100).named("mRow"));
    game.untilShown("mEDLReplyBtn");
    EXPECT_TRUE(game.find("mEMLEmailCount")) << "the detail lies over this screen";
    game.tapAt({5, 5});
    game.settle();
    EXPECT_THAT(sentField("email/status", "ids"), testing::ElementsAre("100"));
    EXPECT_EQ(rowOf(100).named("mRow").as<Button>().frameName(), "email_messageback_2.png");

    // The other tab is drawn from the list already held. Its count goes past the 50 that it shows
    // as the limit, to 53.
    game.tap("mEMLSystEmailBtn");
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "53/50") << "uncapped";
    EXPECT_TRUE(rowOf(1).named("mGift").isVisible());
    EXPECT_FALSE(rowOf(2).named("mGift").isVisible());
    // The message has no subject of its own in front of a bar, so the title comes from a standard
    // text, cut to four letters.
    EXPECT_EQ(game.textOf(rowOf(1).named("mTitle")), text("Mail_Title1").substr(0, 4) + "...") << "its subject";
    game.tap("mEMLUserEmailBtn");
    game.tap("mEMLSystEmailBtn");
    EXPECT_EQ(getEmailShowType(), EMAIL_SHOW_TYPE_USER) << "a tab switch is not remembered";
    game.tap("mEMLMainLayerDoneBtn");
    game.settle();
    EXPECT_TRUE(game.canTap("mMainFriend")) << "back home";

    // A refused list leaves both tabs empty, and the next entry shows the tab that the type names.
    ASSERT_FALSE(use<MailData>().mails().empty());
    fakeRefusal("email/info", static_cast<int>(ErrorCode::serverFault));
    use<OpenRoutes>().open("older-mailbox");
    game.settle();
    if (game.shows(text("BUTTON_OK"))) game.tapText(text("BUTTON_OK"));
    game.untilShown("mEMLMainLayerDoneBtn");
    EXPECT_TRUE(use<MailData>().mails().empty()) << "the model that the newer mailbox reads keeps no list either";
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "0/50");
    EXPECT_FALSE(game.canTap("mEMLUserEmailBtn")) << "the players' tab shows";
    game.tap("mEMLSystEmailBtn");
    EXPECT_EQ(game.textOf("mEMLEmailCount"), "0/50");
}

TEST_F(Friends, AGiftToAFriendCountsTheOpenNeighbourQuestOnBothSides) {
    const Id quest = GetTaskIdByType(TASK_TYPE_FRIEND_ENERG);
    ASSERT_NE(quest, 0) << "the veteran has the quest open";
    // The client's progress on the quest, or -1 if it is not in the list. Should it be missing,
    // the sum expected below would be 0 while the value stayed at -1, so the test fails and does
    // not pass by chance.
    const auto onClient = [quest] {
        for (const TaskInfoPtr& task : use<TaskData>().UserTaskInfo) {
            if (task->staticData->id == quest) return task->num;
        }
        return std::int64_t{-1};
    };
    // The same count as read from the server's save, under the server's own field names.
    const auto onServer = [quest, this] {
        for (const TaskPtr& record : game.savedPlayer().quest) {
            if (record->id == quest) return record->count;
        }
        return std::int64_t{-1};
    };
    // Both counts are taken before the gift and compared each with itself, so they need not start
    // at the same number.
    const auto counted = onClient();
    const auto saved = onServer();
    openFriends();
    game.tap(game.node("friend" + std::to_string(friendsOnScreen().front().uid)).named("mRow"));
    game.tap("mFMLPopup1Btn1");
    game.untilText(text("BUTTON_OK"));
    // The request names the quest that it counts for, and exactly one request goes out.
    EXPECT_THAT(sentField("friend/sendenergy", "qid"), testing::ElementsAre(std::to_string(quest)));
    EXPECT_EQ(onClient(), counted + 1);
    EXPECT_EQ(onServer(), saved + 1);
}

TEST_F(Friends, ALogoutLeavesNoFriendOrMailScreenBehind) {
    // Each row holds a screen's entry function and an outlet that exists only while that screen is
    // up.
    const struct {
        const char* name;
        void (*enter)();
        const char* outlet;
    } screens[] = {
        {"friends", FriendMainLayerEnter, "mFriendLayerDoneBtn"},
        {"requests", FriendAuditLayerEnter, "mFriendAuditLayerBackBtn"},
        {"recommendations", FriendRecommendLayerEnter, "mFMLSurvivalPeopleLayerCloseBtn"},
        {"older mailbox", EmailMainLayerEnter, "mEMLMainLayerDoneBtn"},
        {"older editor", EmailEditLayerEnter, "mEELSendBtn"},
    };
    for (const auto& [name, enter, outlet] : screens) {
        SCOPED_TRACE(name);
        // Each screen is entered directly, without the taps that lead to it, so one loop covers
        // them.
        switchToScreen({nullptr, enter});
        game.untilShown(outlet);
        use<SessionRoutes>().logoutFromUserCenter("0");
        // Long enough for the logout to replace the screen and for the editor's keyboard timer to
        // run out, had it been left behind.
        game.wait(3);
        EXPECT_FALSE(game.find(outlet));
        EXPECT_EQ(use<Keyboard>().field(), nullptr) << "no timer of it brings a keyboard";
        // The next pass needs a signed-in player again, and reaching home proves that the removed
        // screen does not block it.
        game.signIn();
        EXPECT_TRUE(game.canTap("mMainFriend"));
    }
}

}  // namespace
}  // namespace velmora
