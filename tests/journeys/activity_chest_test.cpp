/*
 * Plays the chest popup as a veteran would: opening a chest with its key, being offered what is
 * missing, and being turned away when it cannot be bought. Each test first calls own() to fix the
 * player's items on the server, then open(), and then taps a chest. Results are read from the
 * popup's counts, the dot on the icon, the requests sent and a comparison with the server.
 */
#include <gtest/gtest.h>

#include <functional>

#include "chests.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/prop_info.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "server/player.h"

namespace velmora {
namespace {

// The shop's number for the silver key, which daily limits are counted under; it is not the item
// id kSilverKey.
constexpr Id kSilverKeyGoods = 1003;
constexpr int kSilverKeysADay = 10;
// A point near the screen's corner, outside the popup, where a tap closes it.
constexpr Point kBeside{4, 4};

// The dot stays a child of its icon even when there is nothing to announce, so its visibility is
// what counts.
bool hasDot(Driver& game, std::string_view icon) { return game.node(icon).childByTag(1)->isVisible(); }

/// A veteran who owns nothing but what a test gives, on the home screen.
class ChestJourney : public testing::Test {
protected:
    void own(const std::vector<PropCount>& items, const std::function<void(server::Player&)>& edit = {}) {
        game.editPlayer([&](server::Player& player) {
            // The edit comes before the items are cleared, so it suits other fields, such as
            // limits; items it added would be lost.
            if (edit) edit(player);
            player.prop.clear();
            for (const PropCount& item : items) {
                player.prop.push_back(
                    std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, item.prop_id, item.num}));
            }
        });
    }
    void open() {
        game.tap("mChestIcon");
        game.wait(1);
    }
    // Both numbers are looked up by the chest's id, the keys too. "1 2" reads as one chest and two
    // keys.
    std::string counts(Id chest) {
        return game.textOf("mChestCount" + std::to_string(chest)) + " " +
               game.textOf("mKeyCount" + std::to_string(chest));
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(ChestJourney, AChestOpensWithItsKeyThroughTheUsePopupAndTheShow) {
    own({{kCopperChest, 1}, {kCopperKey, 1}});
    EXPECT_TRUE(hasDot(game, "mChestIcon"));
    EXPECT_TRUE(game.find("warehouseNotice"));
    open();
    EXPECT_EQ(counts(kCopperChest), "1 1");
    game.tap("mChest" + std::to_string(kCopperChest));
    game.tap("mMaxButton");
    EXPECT_EQ(game.textOf("mCount"), "1");
    game.tap("mSureButton");
    game.until([&] { return game.canTap("mChestClose"); }, "the chest show");
    game.tap("mChestClose");
    EXPECT_EQ(counts(kCopperChest), "0 0");
    // A tap beside the popup closes it. With the last chest and key used up, both notices must
    // then be gone.
    game.tapAt(kBeside);
    game.wait(1);
    EXPECT_FALSE(game.find("mChest260005"));
    EXPECT_FALSE(game.find("warehouseNotice"));
    EXPECT_FALSE(hasDot(game, "mChestIcon"));
    game.expectSameAsServer();
}

TEST_F(ChestJourney, TheUsePopupAllowsNoMoreThanTheKeys) {
    own({{kCopperChest, 3}, {kCopperKey, 5}});
    open();
    game.tap("mChest" + std::to_string(kCopperChest));
    game.tap("mMaxButton");
    // Three chests and five keys give 3: the smaller number sets the limit, which here is that of
    // the chests.
    EXPECT_EQ(game.textOf("mCount"), "3");
}

TEST_F(ChestJourney, AMissingCopperChestCannotBeBought) {
    own({});
    open();
    game.tap("mChest" + std::to_string(kCopperChest));
    game.expect(Util::getLan("Desc_OpenChest_Needed", propName(kCopperChest)));
    // The message names the missing chest, but there is no second button to buy it with.
    EXPECT_FALSE(game.canTap("alertButton2"));
}

TEST_F(ChestJourney, AMissingGoldChestIsOfferedWhateverKeysAreHeld) {
    constexpr Id kGoldChest = 260007;
    constexpr Id kGoldKey = 260010;
    own({{kGoldKey, 2}});
    open();
    game.tap("mChest" + std::to_string(kGoldChest));
    game.expect(Util::getLan("Desc_OpenChest_Buy", propName(kGoldChest)));
    game.tap("alertButton2");
    game.tap("mSureButton");
    game.wait(1);
    ASSERT_EQ(game.requests("shop/newbuy").size(), 1U);
    EXPECT_EQ(game.requests("shop/newbuy").back().request.form->at("idx"), "1004");
    // One chest was bought and the two keys are untouched, since buying does not open the chest.
    EXPECT_EQ(counts(kGoldChest), "1 2");
    game.expectSameAsServer();
}

TEST_F(ChestJourney, AMissingKeyIsBoughtAndTheIconLightsWhileThePopupIsOpen) {
    own({{kSilverChest, 1}});
    open();
    // A chest without its key cannot be opened, so the icon stays dark until the key arrives.
    EXPECT_FALSE(hasDot(game, "mChestIcon"));
    game.tap("mChest" + std::to_string(kSilverChest));
    game.expect(Util::getLan("Desc_OpenChest_Buy", propName(kSilverKey)));
    // Read before the purchase, so that the check below can show that exactly one key was paid
    // for.
    const Amount cash = userData().cash;
    game.tap("alertButton2");
    game.tap("mSureButton");
    game.wait(1);
    EXPECT_EQ(counts(kSilverChest), "1 1");
    EXPECT_EQ(userData().cash, cash - kSilverKeyPrice);
    // The popup is still open at this point, so the dot has to follow the purchase and not the
    // closing.
    EXPECT_TRUE(hasDot(game, "mChestIcon"));
    game.expectSameAsServer();
}

TEST_F(ChestJourney, AKeySoldOutForTheDayOpensNoPurchase) {
    own({{kSilverChest, 1}}, [](server::Player& player) {
        // Records ten keys bought out of ten a day, which leaves none for today.
        player.limit.shopnew.push_back({kSilverKeyGoods, kSilverKeysADay});
    });
    open();
    game.tap("mChest" + std::to_string(kSilverChest));
    game.tap("alertButton2");
    EXPECT_TRUE(game.shows(Util::getLan("MALL_SOLD_OUT")));
    // The tap must end at the sold-out message: no purchase popup opens and no request reaches the
    // shop.
    EXPECT_FALSE(game.find("mSureButton"));
    EXPECT_TRUE(game.requests("shop/newbuy").empty());
}

}  // namespace
}  // namespace velmora
