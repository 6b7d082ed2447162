/*
 * Plays friendship, energy gifts and mail between two accounts on one server, the usual client and
 * B. What one side sends is checked in the other side's list, mailbox or saved player. Several
 * tests start from befriendB, where the client asks and B accepts. Daily limits and the age of a
 * friendship follow the server's clock, so tests advance it by a day, while counters and energy
 * close to a limit are written straight into the saved player.
 */
#include "rules/api/friends.h"
#include "rules/api/mail.h"
#include "server/server_fixture.h"

namespace velmora::server {
namespace {

/// The player, and B: a second account on the same server.
class FriendsTest : public ServerTest {
protected:
    FriendsTest() : other(newClient()) {
        other.signIn("device-b");
        b = server->playerOfDevice("device-b");
    }

    const FriendEntry* entryOf(WireClient& someone, Id whom) {
        // Static, so that the returned pointer into the list outlives the call. The next call
        // overwrites it, whichever client is asked about, so a result must be used before calling
        // again. The result is null if whom is not listed.
        static FriendInfoRequest::Reply info;
        info = someone.send(FriendInfoRequest{});
        return findBy(info.list, &FriendEntry::uid, whom);
    }

    void befriendB() {
        client.send(FriendRequestRequest{b});
        other.send(FriendAcceptRequest{uid});
    }

    WireClient other;
    Id b = 0;
};

TEST_F(FriendsTest, TheFirstVisitFindsMadeUpFriendsAndRequests) {
    const auto info = client.send(FriendInfoRequest{});
    const auto count = [&](int status) { return std::ranges::count(info.list, status, &FriendEntry::status); };
    EXPECT_EQ(count(FRIEND_FLAG_BEEND_FRIEND), 3);
    EXPECT_EQ(count(FRIEND_FLAG_AUDIT_FRIEND), 2);
    // An entry without a gift field and one with 0 both count as having no gift.
    EXPECT_EQ(std::ranges::count_if(info.list, [](const FriendEntry& e) { return e.gift.value_or(0) != 0; }), 1);
    // A second visit meets nobody new.
    EXPECT_EQ(client.send(FriendInfoRequest{}).list.size(), info.list.size());
}

TEST_F(FriendsTest, ARequestAcceptedMakesFriendsOnBothSides) {
    client.send(FriendRequestRequest{b});
    const FriendEntry* asked = entryOf(other, uid);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->status, FRIEND_FLAG_AUDIT_FRIEND);
    // The first request still waits for B's answer, so a second one is turned away.
    expectRefused(FriendRequestRequest{b}, ErrorCode::requestPending);
    other.send(FriendAcceptRequest{uid});
    ASSERT_NE(entryOf(client, b), nullptr);
    EXPECT_EQ(entryOf(client, b)->status, FRIEND_FLAG_BEEND_FRIEND);
    EXPECT_EQ(entryOf(other, uid)->status, FRIEND_FLAG_BEEND_FRIEND);
}

TEST_F(FriendsTest, TheServerRefusesWhatIsOutOfTurn) {
    expectRefused(FriendRequestRequest{uid}, ErrorCode::ownId);
    expectRefused(FriendRequestRequest{999'999'999}, ErrorCode::noSuchPlayer);
    expectRefused(FriendAcceptRequest{b}, ErrorCode::noSuchRequest);
    expectRefused(FriendSendEnergyRequest{b}, ErrorCode::noSuchFriend);
    expectRefused(FriendEnergyRequest{b}, ErrorCode::noSuchFriend);
    expectRefused(FriendDeleteRequest{b}, ErrorCode::noSuchFriend);
    // The same pair gets different refusals from here on: the friendship exists, but no gift
    // waits.
    befriendB();
    expectRefused(FriendRequestRequest{b}, ErrorCode::alreadyFriends);
    expectRefused(FriendEnergyRequest{b}, ErrorCode::noGiftWaiting);
    // The friendship is new on the server's clock.
    expectRefused(FriendDeleteRequest{b}, ErrorCode::friendTooNew);
}

TEST_F(FriendsTest, EnergyGoesOnceADayAndAddsTheGiftsAmount) {
    befriendB();
    client.send(FriendSendEnergyRequest{b});
    expectRefused(FriendSendEnergyRequest{b}, ErrorCode::energySentToday);
    EXPECT_NE(entryOf(other, uid)->gift.value_or(0), 0);
    // Read just before the gift is taken, so the difference is the gift alone.
    const Amount before = server->readPlayer(b).energy;
    other.send(FriendEnergyRequest{uid});
    EXPECT_EQ(server->readPlayer(b).energy, before + tables->gameconf.ENERGY_ADD_PER_TIME_FRIEND);
    // The fallback of 1 makes an absent gift fail: the field must be there and hold 0.
    EXPECT_EQ(entryOf(other, uid)->gift.value_or(1), 0);
    // A new server day lets the gift go again.
    clock.advance(kSecondsPerDay);
    client.send(FriendSendEnergyRequest{b});
}

TEST_F(FriendsTest, AGiftAboveTheCeilingIsRefused) {
    befriendB();
    other.send(FriendSendEnergyRequest{uid});
    const GameConf& conf = tables->gameconf;
    // The gift would end one above the ceiling of MAX_ENERGY_REAL + 1000. If that maximum were 200
    // and a gift 5, 1196 + 5 = 1201 is refused, while 1195 + 5 = 1200 below just fits. The refused
    // gift must stay waiting, since the second request takes it.
    edit([&](Player& player) { player.energy = conf.MAX_ENERGY_REAL + 1000 - conf.ENERGY_ADD_PER_TIME_FRIEND + 1; });
    expectRefused(FriendEnergyRequest{b}, ErrorCode::energyCeiling);
    edit([&](Player& player) { player.energy = conf.MAX_ENERGY_REAL + 1000 - conf.ENERGY_ADD_PER_TIME_FRIEND; });
    client.send(FriendEnergyRequest{b});
}

TEST_F(FriendsTest, AFriendOfADayCanBeRemovedFromBothLists) {
    befriendB();
    // A friendship younger than a day could not be removed.
    clock.advance(kSecondsPerDay);
    client.send(FriendSendEnergyRequest{b});
    client.send(FriendDeleteRequest{b});
    EXPECT_EQ(entryOf(client, b), nullptr);
    EXPECT_EQ(entryOf(other, uid), nullptr);
    // The gift still counts among the day's sends.
    EXPECT_THAT(client.send(FriendInfoRequest{}).send_gift_id, testing::Contains(b));
}

TEST_F(FriendsTest, TheListsShowTheCaptainsLevelAndTheLatestRequest) {
    befriendB();
    // Read after B's accept, which is B's last request here. The requests that follow come from
    // the client and leave B's lastSeen alone.
    const Player theirs = server->readPlayer(b);
    const HeroPtr captain = findBy(theirs.hero, &HeroRecord::hero_id, theirs.captain);
    ASSERT_NE(captain, nullptr);
    const FriendEntry* listed = entryOf(client, b);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->name, theirs.name);
    EXPECT_EQ(listed->level, theirs.level);
    EXPECT_EQ(listed->captain, theirs.captain);
    EXPECT_EQ(listed->hero_level, captain->level);
    EXPECT_EQ(listed->login_time, theirs.friends.lastSeen);
    const auto found = client.send(FriendSearchRequest{b});
    EXPECT_EQ(found.login_time, theirs.friends.lastSeen);
    EXPECT_EQ(found.captain, theirs.captain);
}

TEST_F(FriendsTest, TheDaysGiftsAndAFullListAreHeldOnTheServer) {
    befriendB();
    const int most = tables->gameconf.ENERGY_MAX_TIMES_PER_DAY;
    edit([&](Player& player) {
        // Invented ids use up the day's sends. B is not among them, so the refusal is for the
        // number sent and not for a second gift to the same friend.
        for (int i = 0; i < most; ++i) player.friends.sentTo.push_back(900'000'000 + i);
    });
    expectRefused(FriendSendEnergyRequest{b}, ErrorCode::giftsSentUp);
    // A real gift has to wait first, or the refusal would be noGiftWaiting instead of the day's
    // limit.
    other.send(FriendSendEnergyRequest{uid});
    edit([&](Player& player) { player.friends.received = most; });
    expectRefused(FriendEnergyRequest{b}, ErrorCode::giftsReceivedUp);
}

TEST_F(FriendsTest, NeitherSideGoesPastFiftyFriends) {
    // B asks while its list still has room. Once that list is full, the player's accept must fail
    // although the player's own list is nearly empty.
    other.send(FriendRequestRequest{uid});
    // Signs in a new account that asks whom, and lets them accept. Both arguments must belong to
    // the same account.
    const auto befriendNew = [&](int i, Id whom, WireClient& them) {
        const std::string device = "friend-" + std::to_string(i);
        const Id theirs = server->playerOfDevice(device);
        WireClient someone = newClient();
        someone.signIn(device);
        someone.send(FriendRequestRequest{whom});
        them.send(FriendAcceptRequest{theirs});
    };
    // B never looks at its list here, so it has no made-up friends and needs all FRIEND_COUNT_MAX.
    for (int i = 0; i < FRIEND_COUNT_MAX; ++i) befriendNew(i, b, other);
    expectRefused(FriendAcceptRequest{b}, ErrorCode::friendListFull);

    // This look gives the player some made-up friends, so only the rest are added: with 3 at the
    // start, 47 more make 50.
    const int mine = static_cast<int>(
        std::ranges::count(client.send(FriendInfoRequest{}).list, FRIEND_FLAG_BEEND_FRIEND, &FriendEntry::status));
    // Numbering from 100 keeps these devices apart from those already befriended with B.
    for (int i = mine; i < FRIEND_COUNT_MAX; ++i) befriendNew(100 + i, uid, client);
    expectRefused(FriendRequestRequest{server->playerOfDevice("stranger")}, ErrorCode::friendListFull);
}

TEST_F(FriendsTest, RecommendationsLeaveOutThePlayerFriendsAndThePending) {
    const auto info = client.send(FriendInfoRequest{});
    // The list was read before this request, so B is not in it and gets a check of its own below.
    client.send(FriendRequestRequest{b});
    const auto players = client.send(FriendRecommendRequest{});
    EXPECT_LE(players.size(), 5U);
    EXPECT_FALSE(players.empty());
    for (const FriendEntry& player : players) {
        EXPECT_NE(player.uid, uid);
        EXPECT_NE(player.uid, b);
        EXPECT_EQ(findBy(info.list, &FriendEntry::uid, player.uid), nullptr) << player.uid;
    }
}

TEST_F(FriendsTest, AMailReachesItsReceiverUnderTheSendersName) {
    // The text holds a bar, braces and a percent sign, and must arrive unchanged, not read as a
    // separator or a placeholder.
    client.send(EmailSendRequest{b, "Error_2009|{1}%s"});
    const auto mails = other.send(EmailInfoRequest{});
    const auto mine = std::ranges::find(mails, uid, &MailRecord::fuid);
    ASSERT_NE(mine, mails.end());
    EXPECT_EQ(mine->msg, "Error_2009|{1}%s");
    EXPECT_EQ(mine->name, saved().name);
    EXPECT_EQ(mine->status, EMAIL_STATUS_UNREAD);
}

TEST_F(FriendsTest, BadMailIsRefused) {
    // Each row breaks a different rule, so the code tells which check refused it.
    const struct {
        Id to;
        std::string msg;
        ErrorCode code;
    } cases[] = {
        {b, "", ErrorCode::mailEmpty},
        {b, std::string(201, 'a'), ErrorCode::mailTooLong},
        {b, "one\ntwo", ErrorCode::mailUnprintable},
        {uid, "me", ErrorCode::mailToSelf},
        {999'999'999, "nobody", ErrorCode::noSuchPlayer},
    };
    for (const auto& bad : cases) expectRefused(EmailSendRequest{bad.to, bad.msg}, bad.code);
    // The longest text that goes through; one character more is refused above.
    client.send(EmailSendRequest{b, std::string(200, 'a')});
}

TEST_F(FriendsTest, TheWelcomeMailPaysOnceAndLeaves) {
    const auto mails = client.send(EmailInfoRequest{});
    ASSERT_EQ(mails.size(), 1U);
    // Refers to the reply held here, so it can still be read after the server has removed the
    // mail.
    const MailRecord& welcome = mails.front();
    EXPECT_TRUE(welcome.isSystem());
    ASSERT_FALSE(welcome.props.empty());
    const Amount gold = saved().gold;
    const auto paid = client.send(EmailGiftRequest{welcome.id});
    EXPECT_EQ(paid.size(), welcome.props.size());
    EXPECT_EQ(saved().gold, gold + findBy(welcome.props, &PropAmount::prop_id, GOLD_PROP_ID)->amount);
    EXPECT_TRUE(client.send(EmailInfoRequest{}).empty());
    // Taking the gift removes the mail, so a second try finds none and cannot pay twice.
    expectRefused(EmailGiftRequest{welcome.id}, ErrorCode::noSuchMail);
}

TEST_F(FriendsTest, MailIdsOfOthersArePassedOver) {
    const Id theirs = other.send(EmailInfoRequest{}).at(0).id;
    // Marking and deleting someone else's mail succeed without any effect, while taking its gift
    // is refused. B's mail must still be there and unread afterwards.
    client.send(EmailStatusRequest{{theirs}});
    client.send(EmailDeleteRequest{theirs});
    expectRefused(EmailGiftRequest{theirs}, ErrorCode::noSuchMail);
    EXPECT_EQ(other.send(EmailInfoRequest{}).at(0).status, EMAIL_STATUS_UNREAD);
}

TEST_F(FriendsTest, MailIdsAreReadStrictly) {
    // Sends the form text itself, because a typed request holds numbers and cannot express a
    // malformed list.
    const auto sendIds = [&](const std::string& ids, ErrorCode code) {
        expectRefused(EmailStatusRequest::kPath, formText(client.prepare(EmailStatusRequest::kPath, {{"ids", ids}})),
                      code);
    };
    // Covers letters, empty parts, a space, a sign, a fraction, hexadecimal and a number too long
    // for 64 bits.
    for (const char* bad : {"1,x", "1,,2", ",1", "1,", " 1", "+1", "1.5", "0x10", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        sendIds(bad, ErrorCode::badRequest);
    }
    // 501 well-formed ids, so only their number can be the reason for refusal.
    std::string many = "1";
    for (int id = 2; id <= 501; ++id) many += "," + std::to_string(id);
    sendIds(many, ErrorCode::tooManyIds);
}

TEST_F(FriendsTest, AFullBoxLosesItsOldestPlayerMailNeverASystemOne) {
    // With the welcome mail these make 501 for a box of 500, so one has to go. The welcome mail is
    // older but stays in front; the mail "0" is dropped, which leaves "1" in second place.
    for (int i = 0; i < 500; ++i) other.send(EmailSendRequest{uid, std::to_string(i)});
    const auto mails = client.send(EmailInfoRequest{});
    EXPECT_EQ(mails.size(), 500U);
    EXPECT_TRUE(mails.front().isSystem());
    EXPECT_EQ(mails.at(1).msg, "1");
}

}  // namespace
}  // namespace velmora::server
