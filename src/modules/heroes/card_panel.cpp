/*
 * Shows the selected hero's looks, stars and card count, and offers the unlock or the next star.
 * getStateInfo works out the card count and price afresh on each call, and the bar, the button and
 * the tap handler all decide from it. A tap leads to a question about the cost when there are
 * enough cards, and to the list of card sources when there are not. The observers refresh just the
 * part that their event concerns.
 */
#include "modules/heroes/card_panel.h"

#include "components/icon_decorations.h"
#include "core/dialogs.h"
#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/node_util.h"
#include "data/hero_data.h"
#include "data/ware_house_data.h"
#include "modules/heroes/card_sources.h"

namespace velmora {
namespace {

constexpr int kFirstOrangeStep = 10;
constexpr float kQuestionSize = 26;
constexpr std::string_view kNameEffect = "ccb/name.ccbi";

void askToSpendCards(const HeroConfig& row, const CardPrice& price, bool owned) {
    const std::string question =
        Util::getLan(owned ? "Desc_SureUpgradeHero" : "Desc_SureCallHero", Util::getLan(row.name));
    const auto cost = CommonCreatLabelSpriteLabel(Util::getLan("Desc_NeedCost"), "main_interface_money.png",
                                                  std::to_string(price.gold));
    // Both requests take the id, the gold and the cards, so one pointer to a member function
    // serves the unlock and the star.
    const auto request = owned ? &HeroData::requestUpgradeStar : &HeroData::requestUnlockHero;
    // The id and the price are copied into the handler, so the request carries the price that the
    // question showed.
    createPopupExt7(Util::getLan(owned ? "Desc_HeroUpgrade" : "Desc_HeroCall"),
                    CreateMultiLayer({cost, makeLabel(question, kQuestionSize)}), {}, [request, id = row.id, price] {
                        CommonPopupBack();
                        (use<HeroData>().*request)(id, price.gold, price.cards);
                    });
}

}  // namespace

HeroMidLayer::HeroMidLayer(HeroLayer& heroLayer, Node& view) : HeroPageBase("HeroMidLayer", heroLayer, view) {
    getChild<Button>("mRoleHeroMedalNameBack").onClick([this] { upgradeStarHandler(); });
    getChild<Button>("mBtnStar").onClick([this] { upgradeStarHandler(); });

    // A sweep can bring in cards, which changes the count, the bar and what the button offers.
    observe(globalDispatcher(), sweep_success, [this] { fillHeroCard(); });
    observe(globalDispatcher(), hero_adv_panel_closed, [this](const HeroPtr& hero) {
        if (hero == getUHero()) setEffect(getChild("mRoleHeroName"), kNameEffect, true);
    });
    observe(globalDispatcher(), hero_star_panel_closed, [this](const HeroPtr& hero) {
        // A hero other than the selected one gives null here, so its closed panel starts no effect
        // on this column.
        Node* star = hero == getUHero() ? findLayoutPart(*_starColumn, hero->star) : nullptr;
        if (star) setEffect(*star, "ccb/xing.ccbi", true);
    });
    // Refills the button alone, since its title may show the hero's fighting power.
    observe(use<HeroData>(), HeroData::hero_attr_changed, [this](const HeroPtr& hero) {
        if (hero == getUHero()) fillNameButton();
    });
}

void HeroMidLayer::showHero() {
    // Clears an effect that may still be there from the hero shown before.
    setEffect(getChild("mRoleHeroName"), kNameEffect, false);
    fillHeroCard();
}

HeroMidLayer::StateInfo HeroMidLayer::getStateInfo() const {
    const Amount count = use<WareHouseData>().getUserPropCount(getHeroCfg().material);
    // A hero not yet owned is tested first, because the lines below read its star. The price is
    // then that of the unlock.
    if (!getUHero()) return {.count = count, .price = unlockPrice(gameData(), getHeroCfg())};
    // At the top star the price keeps its defaults, so readers must check bMax before they use it.
    if (getUHero()->star >= maxStar(getHeroCfg())) return {.bMax = true, .count = count};
    return {.count = count, .price = starUpPrice(gameData(), getUHero()->star)};
}

void HeroMidLayer::fillHeroCard() {
    fillLooks();
    fillNameButton();
    const StateInfo state = getStateInfo();
    // Also guards the division below: a price of 0 cards always counts as enough, so the bar is
    // set to 100 without dividing. Otherwise 15 cards of 60 give 25, and 70 of 60 stop at 100.
    const bool full = state.bMax || state.isEnough();
    getChild<Sprite>("mRoleHeroCard").setFrame(propIconFrame(getHeroCfg().material));
    getChild<ProgressBar>("mRoleHeroUpgradeExp")
        .setPercentage(full ? 100 : 100 * static_cast<float>(state.count) / static_cast<float>(state.price.cards));
    setText("mRoleHeroUpgradeExpLabel", state.bMax ? Util::getLan("Desc_HeroStarMax")
                                                   : Util::substitute("{1}/{2}", {state.count, state.price.cards}));
    getChild("mBtnStar").setVisible(!state.bMax);
    setEffect(getChild("mRoleHeroMedalNameBack"), "ccb/dianjishengxing.ccbi", state.isEnough());
}

void HeroMidLayer::fillLooks() {
    const HeroConfig& row = getHeroCfg();
    const HeroPtr& hero = getUHero();
    const int quality = hero ? hero->quality : 0;
    // A locked hero is drawn with one star and quality 0.
    _starColumn = AddHeroStarLayer(getChild("mHeroStarLayer"), hero ? hero->star : 1, kNoTag, maxStar(row));
    setText("mRoleHeroName", GetFinalHeroName(row.name, quality));
    getChild("mRoleHeroName").setColor(GetFinalHeroQualityColor(quality));
    getChild("mQualityGlow").setColor(GetFinalHeroQualityColor(quality));
    getChild("orangeBG").setVisible(quality >= kFirstOrangeStep);
    auto& shade = getChild<Sprite>("mRoleHeroShadow");
    shade.setFrame(row.name + "_head_l.png");
    // The shade covers a hero that is not owned yet.
    shade.setVisible(!hero);
}

void HeroMidLayer::fillNameButton() const {
    const bool enough = getStateInfo().isEnough();
    auto& button = getChild<Button>("mRoleHeroMedalNameBack");
    // Without enough cards the button is just a label, with the fighting power of an owned hero or
    // a call to collect cards for a locked one.
    button.setEnabled(enough);
    if (enough) {
        button.setTitle(Util::getLan(getUHero() ? "Desc_ClickUpgradeHero" : "Desc_ClickCallHero"));
    } else if (getUHero()) {
        const double power = use<HeroData>().getFightingValById(getHeroCfg().id);
        button.setTitle(Util::getLan("Desc_FightNum") + " " + numberText(power));
    } else {
        button.setTitle(Util::getLan("Desc_CollectCard"));
    }
}

void HeroMidLayer::upgradeStarHandler() const {
    const StateInfo state = getStateInfo();
    if (state.isEnough()) {
        askToSpendCards(getHeroCfg(), state.price, getUHero() != nullptr);
    } else if (!state.bMax) {
        // Reached from the star button, which stays enabled when cards are lacking, unlike the
        // name button.
        HeroEquipSourceLayerEntry(getHeroCfg(), state.price.cards);
    }
}

}  // namespace velmora
