/*
 * Checks the model behind the chest popup: which keys fit which chests, the counts it shows, the
 * events it raises and the purchase of keys. Each test puts props into the user's bag or scripts
 * the shop's replies, then reads the result back through the same model. Replies land when the
 * test calls game.settle(), so assertions about a purchase come after it.
 */
#include "data/activities/chest_model.h"
#include "core/user_data.h"
#include "data/lookups.h"
#include "data/model_fixture.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

class Chests : public ModelFixture {
protected:
    ChestModel& chests = use<ChestModel>();
};

TEST_F(Chests, TheDotNeedsAChestWithItsOwnKey) {
    // Keys pair with chests three ids up: 260005 opens with 260008, 260006 with 260009, 260007
    // with 260010. The third row holds a copper chest and a silver key, which do not fit; the last
    // holds every key but no chest.
    const std::pair<std::vector<PropCount>, bool> cases[] = {
        {{}, false},
        {{{260005, 1}}, false},
        {{{260005, 1}, {260009, 1}}, false},
        {{{260006, 1}, {260009, 1}}, true},
        {{{260007, 1}, {260010, 2}}, true},
        {{{260008, 3}, {260009, 3}, {260010, 3}}, false},
    };
    for (const auto& [owned, dot] : cases) {
        // Without this the props of an earlier row would still be in the bag and could light the
        // dot for a later one.
        userData().prop.clear();
        UpdateUserProp();
        for (const auto& [propId, count] : owned) give(propId, count);
        EXPECT_EQ(chests.hasNotice(), dot) << owned.size();
    }
}

TEST_F(Chests, CountsComeCopperSilverGold) {
    give(260005, 3);
    give(260008, 5);
    give(260010, 1);
    const auto counts = chests.getChestList();
    EXPECT_EQ(counts[0].propId, 260005);
    EXPECT_EQ(counts[0].boxCount, 3);
    EXPECT_EQ(counts[0].keyCount, 5);
    EXPECT_EQ(counts[1].propId, 260006);
    EXPECT_EQ(counts[1].boxCount + counts[1].keyCount, 0);
    EXPECT_EQ(counts[2].boxCount, 0);
    EXPECT_EQ(counts[2].keyCount, 1);
}

TEST_F(Chests, OnlyTheCopperChestHasNoGoods) {
    for (const auto& [propId, goods] : {std::pair<Id, std::optional<Id>>{260005, std::nullopt},
                                        {260006, 1002},
                                        {260007, 1004},
                                        {260008, 1001},
                                        {260009, 1003},
                                        {260010, 1005},
                                        {200001, std::nullopt}}) {
        EXPECT_EQ(ChestModel::PROPID_TO_ITEMID(propId), goods) << propId;
    }
}

TEST_F(Chests, WarehouseChangesReachThePopupOnceHoweverOftenTheHomeScreenSubscribes) {
    auto& warehouse = use<WareHouseData>();
    const auto add = [&warehouse](Id owned, Id propId) {
        warehouse.updateUserProps_v1({{.prop_id = propId, .num = 1, .obj = PropRecord{owned, propId, 1}}});
    };
    listen(chests, ChestModel::prop_changed);
    chests.initObservers();
    add(901, 260005);
    // Reading the events also empties the record, so the next reading holds the second change
    // alone. A subscription doubled by the second initObservers() would make that reading longer
    // than this one.
    const Texts once = heard();
    EXPECT_FALSE(once.empty());
    chests.initObservers();
    add(902, 260006);
    EXPECT_EQ(heard(), once);
    chests.removeObservers();
    add(903, 260007);
    EXPECT_TRUE(heard().empty());
}

TEST_F(Chests, APurchaseAddsTheKeyAndTakesTheDiamonds) {
    listen(chests, ChestModel::buy_completed);
    refuse("shop/newbuy");
    answer("shop/newbuy",
           R"({"prop": [{"prop_id": 260009, "num": 2, "obj": {"id": 903, "prop_id": 260009, "amount": 2}}],
              "use": {"cash": 100}, "buytimes_info": {"idx": 1003, "buytimes": 2}})");
    // Taken before both purchases, so the final difference of 100 also shows that the refused one
    // cost nothing.
    const Amount cash = userData().cash;
    ASSERT_TRUE(chests.buyItem(1003, 6, 2));
    game.settle();
    EXPECT_EQ(chests.getChestList()[1].keyCount, 0) << "refused";
    EXPECT_TRUE(heard().empty());

    ASSERT_TRUE(chests.buyItem(1003, 6, 2));
    game.settle();
    // Index 1 is the second request, since the refused one was recorded as well.
    const Form sent = sentTo("shop/newbuy").at(1);
    EXPECT_EQ(sent.at("idx"), "1003");
    EXPECT_EQ(sent.at("shop"), "6");
    EXPECT_EQ(sent.at("buy_num"), "2");
    EXPECT_EQ(chests.getChestList()[1].keyCount, 2);
    EXPECT_EQ(userData().cash, cash - 100);
    EXPECT_EQ(heard(), Texts{"buy_completed"});
}

}  // namespace
}  // namespace velmora
