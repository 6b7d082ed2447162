/*
 * Opens the friend lists, the mailbox and a mail's detail in the driven game and compares their
 * nodes with expected geometry. Each test walks to its screen by taps, waits until a node or text
 * shows, and passes expectFigures rows that start with name, position and size and end with anchor
 * and scale. The mail tests also let the screen settle first, because a panel that is still
 * popping in has not reached its final scale. Row positions are written as sums, so a wrong pitch
 * or height can be traced to its term.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "drive/fake_replies.h"
#include "host/net/network.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "rules/api/mail.h"
#include "support/figures.h"

namespace velmora {
namespace {

// A row's lower edge is the content height, less the distance to the row's centre, less half the
// row. For the first request that is 280 - 70 - 65 = 145, and for the first recommendation 375 -
// 37.5 - 36 = 301.5, where 375 is five pitches of 75.
TEST(FriendFigures, EachListsViewIsCentredOnItsHolder) {
    Driver game;
    game.tap("mMainFriend");
    game.untilShown("mFriendList");
    expectFigures(game, {
                            {"mFriendLayerScrollLayer", 450, 6, 860, 430, 0, {0.5F, 0}, 1},
                            {"mFriendList", 430, 215, 960, 430, 0, kMiddle, 1},
                        });
    game.tap("mFriendLayerAuditBtn");
    game.untilShown("mAuditList");
    // Each row centred in its own pitch of 140 (of 75 for the recommendations), the first at the top.
    expectFigures(game, {
                            {"mAuditList", 460, 228, 960, 430, 0, kMiddle, 1},
                            {"request100100029", 30, 280 - 70 - 65, 900, 130, 0, kLowerLeft, 1},
                            {"request100100030", 30, 280 - 210 - 65, 900, 130, 0, kLowerLeft, 1},
                            {"mHead", 24, 65, 88, 88, 0, {0, 0.5F}, 0.76F},
                            {"mAccept", 884, 65, 115, 115, 0, {1, 0.5F}, 1},
                        });
    // Scales multiply down the tree: the frame is drawn at 0.76, so the head inside it needs about
    // 0.947 of its own to appear at 0.72.
    EXPECT_FLOAT_EQ(game.node("mHead").children().front()->scale() * 0.76F, 0.72F);
    game.tap("mFriendAuditLayerBackBtn");
    game.untilShown("mFriendList");
    game.tap("mFriendLayerSearchBtn");
    game.untilShown("mRecommendList");
    expectFigures(game, {
                            {"mRecommendList", 430, 280, 960, 560, 0, kMiddle, 1},
                            {"player100100028", 50, 375 - 37.5F - 36, 860, 72, 0, kLowerLeft, 1},
                            {"mAsk", 846, 35, 179, 67, 0, {1, 0.5F}, 1},
                        });
}

TEST(FriendFigures, TheMailboxsTitleComesDownOntoThePanelsTopEdgeAndItsMailsStandInCells) {
    Driver game;
    game.tap("main_mailButton");
    game.untilText("Welcome to the Watch");
    game.settle();
    expectFigures(game, {
                            {"mEMLLayer", 480, 320, 640, 540, 0, kMiddle, 1},
                            {"mEMLTitleImg", 320, 540, 320, 56, 0, kMiddle, 1},
                            {"mail1", 43, 450 - 64 - 62.5F, 500, 125, 0, kLowerLeft, 1},
                        });
}

TEST(FriendFigures, AMailsTextTakesTheRoomOfTheAttachmentsItHasNot) {
    Driver game;
    // No props are set, so the mail has no attachments and its text gets their room.
    const MailRecord notice{.id = 77, .msg = "FRIEND_MAIN_TITLE|Hello", .ct = use<Clock>().now()};
    fakeReply("email/info", okReply(encode(std::vector<MailRecord>{notice})));
    game.tap("main_mailButton");
    game.untilShown("mail77");
    game.settle();
    game.tap(game.node("mail77"));
    game.untilShown("mEDLFetchBtn");
    // Grown by the strip's height over the back's: 260 × (1 + 64 / 280).
    // The panel at the smaller of 960 × 0.5 / 400 and 640 × 0.8 / 470.
    expectFigures(game, {
                            {"mMainLayer", 480, 320, 620, 560, 0, kMiddle, 640 * 0.8F / 470},
                            {"mEDLText", 282, 176, 536, 319.43F, 0, kMiddle, 1},
                        });
}

TEST(FriendFigures, AnAttachmentsIconAndCountStandOnABackAsHighAsTheStrip) {
    Driver game;
    game.tap("main_mailButton");
    game.untilText("Welcome to the Watch");
    game.tapText("Welcome to the Watch");
    game.untilShown("mEDLFetchBtn");
    game.settle();
    // The back is 100 high, so a scale of 0.64 gives the strip's 64.
    expectFigures(game, {{"mEDLAttachment", 0, 0, 100, 100, 0, kLowerLeft, 0.64F}});
    const Node& back = game.node("mEDLAttachment");
    ASSERT_FALSE(back.children().empty());
    const Node& icon = *back.children().front();
    EXPECT_FLOAT_EQ(icon.scale(), 1.2F);
    // Both points are in the back's own space, so its 0.64 does not enter.
    EXPECT_EQ(icon.boundingBox().centre(), back.size().centre());
    const Label* count = nullptr;
    for (const Ref<Node>& part : icon.children()) {
        if (const auto* label = dynamic_cast<const Label*>(part.get())) count = label;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->style().size, 20);
    EXPECT_EQ(count->anchor(), (Point{1, 0}));
    EXPECT_EQ(count->position(), (Point{icon.size().width * 0.9F, icon.size().height * 0.1F}));
}

}  // namespace
}  // namespace velmora
