#include "data/models.h"

#include <fmt/format.h>

#include "core/user_data.h"
#include "data/hero_data.h"
#include "data/ware_house_data.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "rules/books.h"
#include "rules/heroes.h"
#include "rules/squads.h"

namespace velmora {
namespace {

constexpr int kHeroes = 24;
constexpr int kSamples = 200;

PropRecord own(std::vector<PropPtr>& items, const PropConfig& row, int pos) {
    const PropRecord record{.id = std::ssize(items) + 1,
                            .prop_id = row.id,
                            .amount = 1,
                            .strengthen = 50,
                            .refine = {.attr = {{1, 10}, {5, 10}}},
                            .obj = pos};
    items.push_back(std::make_shared<PropRecord>(record));
    return record;
}

/// Only six can stand in a real squad; here every hero has a full position, which is the most work possible.
void equipEveryHero() {
    SquadList positions;
    std::vector<PropPtr> items;
    for (int i = 0; i < kHeroes; ++i) {
        const HeroConfig& row = gameData().hero[i % gameData().hero.size()];
        HeroRecord hero{.hero_id = row.id, .level = 80, .quality = 9, .star = 5, .skill_level = {80, 80, 80, 80}};
        SquadRecord position{i + 1, {{row.id, kCampaignSquad}}, std::vector<PropRecord>{}, std::vector<PropRecord>{}};
        for (int slot = 1; slot <= kAdvanceSlots; ++slot) hero.items.push_back({slot, advanceItem(row, 8, slot)});
        for (int slot = 0; slot < kEquipSlots; ++slot) {
            position.equip->push_back(
                own(items, *gameData().propsOfType(GoodsTypeConstants::PROP_TYPE_3)[slot], i + 1));
        }
        for (const BookSlot& slot : kBookSlots) {
            position.book->push_back(
                own(items, *gameData().propsOfType(GoodsTypeConstants::PROP_TYPE_11)[slot.id], i + 1));
        }
        use<HeroData>().addHero(hero);
        positions.push_back(std::make_shared<SquadRecord>(position));
    }
    takeSquadsAndItems(positions, items);
}

void measureModels() {
    const Driver game(Start::bare);
    equipEveryHero();
    const auto attributes = sampleMilliseconds(kSamples, [] { use<HeroData>().initHeroAttr(); });
    reportFigure("attributes_of_24_heroes_ms", percentile(attributes, 50));

    for (const int count : {5'000, 50'000}) {
        auto& items = userData().prop;
        while (std::ssize(items) < count) own(items, gameData().prop[items.size() % gameData().prop.size()], 0);
        const auto indexing = sampleMilliseconds(kSamples / 10, [] { use<WareHouseData>().initWareHouseData(); });
        reportFigure(fmt::format("index_{}_items_ms", count), percentile(indexing, 50));
    }
}

const Benchmark models("models", measureModels);

}  // namespace
}  // namespace velmora
