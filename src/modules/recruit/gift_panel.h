#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "rules/api/recruit.h"

namespace velmora {

/// The recruitment screen's result panel: a box shakes, the gifts fly out one after another, and then the buttons
/// appear. A hero holds up the rest for as long as the reveal lasts.
class GiftPanel {
public:
    explicit GiftPanel(const DrevokUIBase& screen) : _screen(screen) {}

    void show(RaffleKind kind, const DrawReply& reply);
    /// Hides the panel. Heroes who have not been revealed yet join the roster now.
    void resetGiftLayerRAL();

private:
    void showSingleGiftLayerRAL();
    void showGiftRAL();
    void showHeroGift(Id heroId, Amount count);
    void showItemGift(Id propId, Amount count);
    void showGiftActionRAL(const Layout& image, std::function<void()> finish);
    void finishCBRAL();
    void setGiftLayerBtnVisible(bool visible) const;
    /// Empty for a hero who was owned before, or has been shown already.
    std::vector<HeroRecord> getAndRemoveHero(Id heroId);

    const DrevokUIBase& _screen;
    RaffleKind _kind = RAFFLE_GOLD_SINGLE;
    std::vector<DrawDisplayEntry> _gifts;
    std::vector<HeroRecord> _newHeroes;
    std::size_t _shown = 0;
};

}  // namespace velmora
