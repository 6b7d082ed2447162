/*
 * Checks the friend lists, the texts for login times and system mails, and the requests for mails,
 * friendships and gifts. List rules are tested by setting a whole friend record at once, and text
 * rules by tables of input and expected words. Requests take queued replies in order, and their
 * effects can be checked after settle(). Expected words come from the localization, so the tests
 * do not depend on the wording.
 */
#include "core/util.h"
#include "data/friend_data.h"
#include "data/mail_data.h"
#include "data/model_fixture.h"
#include "host/native/localization.h"
#include "modules/friends/mail_screens.h"

namespace velmora {
namespace {

using FriendModel = ModelFixture;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

// The gift is optional because an absent gift and a gift of 0 mean different things to hasGift().
FriendEntry entry(Id uid, int level, std::optional<int> gift, int status = FRIEND_FLAG_BEEND_FRIEND) {
    return {.uid = uid, .level = level, .status = status, .gift = gift};
}

TEST_F(FriendModel, FriendsWithAGiftStandFirstEachGroupByLevel) {
    auto& data = use<FriendData>();
    // Ann, Ben and Cal; then a request, and an entry of a status that the lists do not know.
    data.setFriendInfoFML({.list = {entry(1, 30, 0), entry(2, 10, 1), entry(3, 20, 5),
                                    entry(4, 50, std::nullopt, FRIEND_FLAG_AUDIT_FRIEND), entry(5, 60, 0, 2)},
                           .send_gift_id = {2},
                           .get_gift_count = 1});
    std::vector<Id> order;
    for (const FriendEntry& friendEntry : data.FRIEND_TABLE) order.push_back(friendEntry.uid);
    // Entries 3 and 2 have gifts and come first, level 20 before level 10. Entry 1 follows despite
    // its level 30, since its gift is 0. Entry 5 has status 2 and lands in neither list.
    EXPECT_THAT(order, testing::ElementsAre(3, 2, 1));
    ASSERT_EQ(data.FRIEND_TABLE_AUTID.size(), 1U);
    EXPECT_EQ(data.FRIEND_TABLE_AUTID[0].uid, 4);
    EXPECT_EQ(data.MEMBERS_COUNT, 3);
    // An absent gift counts as one; a gift of 0 does not.
    EXPECT_TRUE(hasGift(entry(9, 1, std::nullopt)));
    EXPECT_FALSE(hasGift(entry(9, 1, 0)));
    cleanHelpFlagFML();
    EXPECT_EQ(data.FRIEND_TABLE.size(), 3U) << "no friend lends help, so there is none to reset";

    // An empty record replaces the old one and is not merged, so each list and the count are
    // cleared.
    data.setFriendInfoFML({});
    EXPECT_TRUE(data.FRIEND_TABLE.empty() && data.FRIEND_TABLE_AUTID.empty() && data.FRIEND_SEND_GIFT_TBL.empty());
    EXPECT_EQ(data.MEMBERS_COUNT, 0);
}

TEST_F(FriendModel, TheTimeSinceALoginIsRoundedUpToMinutes) {
    constexpr EpochSeconds kHour = 3600, kDay = 24 * kHour;
    // Seconds round up to minutes, so 61 is shown as 2 minutes. Hours and days then round down:
    // 3601 seconds are 61 minutes, shown as 1 hour. Each upper limit still belongs to the smaller
    // unit, and a login in the future reads as just now.
    const struct {
        EpochSeconds seconds;
        std::string shown;
    } cases[] = {
        {0, text("FML_JUST")},
        {60, text("FML_JUST")},
        {61, "2" + text("FML_MINUTES")},
        {kHour, "60" + text("FML_MINUTES")},
        {kHour + 1, "1" + text("FML_HOURS")},
        {kDay, "24" + text("FML_HOURS")},
        {kDay + 1, "1" + text("FML_DAYS")},
        {30 * kDay, "30" + text("FML_DAYS")},
        {30 * kDay + 1, text("FML_30DAYS")},
        {-5, text("FML_JUST")},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(getLoginIntervalFML(1000, 1000 + seconds), shown) << seconds;
}

TEST_F(FriendModel, ASystemMailsSubjectIsTheKeyBeforeTheFirstBar) {
    // Without a bar the whole text is the body under a default title. An empty key gives an empty
    // subject, a key without a translation stands as written, and later bars stay in the body.
    const struct {
        std::string msg, subject, body;
    } cases[] = {
        {"FRIEND_MAIN_TITLE|Hello", text("FRIEND_MAIN_TITLE"), "Hello"},
        {"Hello", text("Mail_Title1"), "Hello"},
        {"|Hello", "", "Hello"},
        {"Plain words|a|b", "Plain words", "a|b"},
    };
    for (const auto& [msg, subject, body] : cases) {
        EXPECT_EQ(parseEmailContent(msg), std::pair(subject, body)) << msg;
    }
}

TEST_F(FriendModel, OnlyAnUnreadMailCountsAsNewNotOneWhoseAttachmentsWereTaken) {
    const auto listOf = [](std::vector<int> statuses) {
        std::vector<MailRecord> mails;
        for (const int status : statuses) {
            // The id is taken from the size before the mail is added, so ids run from 1.
            mails.push_back({.id = std::ssize(mails) + 1, .fuid = 7, .msg = "hi", .status = status});
        }
        return encode(mails).dump();
    };
    answer("email/info", listOf({EMAIL_STATUS_READED, EMAIL_STATUS_PROP_RECEIVED}));
    // The second reply swaps one read mail for an unread one, which is what has to light the mark.
    answer("email/info", listOf({EMAIL_STATUS_PROP_RECEIVED, EMAIL_STATUS_UNREAD}));
    auto& mail = use<MailData>();
    ASSERT_TRUE(mail.requestMails());
    game.settle();
    ASSERT_EQ(mail.mails().size(), 2U);
    EXPECT_FALSE(mail.hasUnread());
    ASSERT_TRUE(mail.requestMails());
    game.settle();
    EXPECT_TRUE(mail.hasUnread());
}

TEST_F(FriendModel, AnAcceptedRequestJoinsLastAsAFriendOfNow) {
    auto& data = use<FriendData>();
    data.setFriendInfoFML({.list = {entry(1, 30, 0), entry(4, 50, 0, FRIEND_FLAG_AUDIT_FRIEND)}});
    // An old time, so the check for the current time below cannot pass by the request's own value
    // being kept.
    data.FRIEND_TABLE_AUTID[0].atime = 5;
    answer("friend/accept", "{}");
    FriendData::requestAccept(4);
    game.settle();
    ASSERT_EQ(data.FRIEND_TABLE.size(), 2U);
    EXPECT_EQ(data.FRIEND_TABLE.back().uid, 4);
    EXPECT_EQ(data.FRIEND_TABLE.back().status, FRIEND_FLAG_BEEND_FRIEND);
    EXPECT_EQ(data.FRIEND_TABLE.back().atime, use<Clock>().now());
    EXPECT_TRUE(data.FRIEND_TABLE_AUTID.empty());
}

TEST_F(FriendModel, ARefusedGiftChangesNothingAndAGiftNamesNoQuestWhenNoneIsOpen) {
    // Replies are used in order: the first gift is refused, the second accepted.
    refuse("friend/sendenergy");
    answer("friend/sendenergy", "{}");
    ASSERT_TRUE(FriendData::requestSendEnergy(7));
    game.settle();
    EXPECT_TRUE(use<FriendData>().FRIEND_SEND_GIFT_TBL.empty());
    // The refusal leaves a message on the screen, which is closed before the gift is sent again.
    game.tapText(text("BUTTON_OK"));
    ASSERT_TRUE(FriendData::requestSendEnergy(7));
    game.settle();
    EXPECT_THAT(use<FriendData>().FRIEND_SEND_GIFT_TBL, testing::ElementsAre(7));
    // Both forms are checked, the refused one too.
    for (const Form& sent : sentTo("friend/sendenergy")) EXPECT_FALSE(sent.contains("qid"));
}

}  // namespace
}  // namespace velmora
