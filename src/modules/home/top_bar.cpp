/*
 * Copies the player record into the labels, portrait and experience bar of the home screen's top
 * bar. Binding attaches the touch areas and the energy display once, then registers one refresh
 * for the player events and the global stale event, and runs it a first time. Each refresh reads
 * the whole set again from the record, so no event needs to say what changed.
 */
#include "modules/home/top_bar.h"

#include <fmt/core.h>

#include "components/energy_display.h"
#include "components/head_effect.h"
#include "core/game_tables.h"
#include "core/global_events.h"
#include "core/layout_parts.h"
#include "core/routes/session.h"
#include "core/util.h"
#include "data/player_data.h"
#include "host/scene/label.h"
#include "modules/home/screen_entries.h"

namespace velmora {
namespace {

/// Where the VIP frame stands on its carrier, which the layout places so that the frame rings the portrait.
constexpr Point kHubFrameOffset{-24, -24};

void show(Node& bar, std::string_view outlet, const TextValue& value) {
    layoutPart<Label>(bar, outlet).setText(value.text);
}

void changeMainLayerHeadIcon(Node& bar) {
    // A captain without a table row leaves the old picture standing.
    if (const HeroConfig* captain = gameData().findHero(userData().captain)) {
        layoutPart<Sprite>(bar, "headSprite").setFrame(captain->name + "_head_y.png");
    }
    Node& carrier = layoutPart(bar, "mHeadEffectLayer");
    // Refreshes come again and again, so the frame is made only while the carrier is empty;
    // otherwise frames would pile up.
    if (CanAddHeadEffect() && carrier.children().empty()) CreateHeadEffect(carrier, kHubFrameOffset);
}

void showExperience(Node& bar) {
    const PlayerRecord& player = userData();
    const UserExpConfig* row = gameData().findUserExp(player.level);
    // A level without a row counts as needing 0, so 30 experience reads "30/0"; with a row of 120
    // it reads "30/120".
    const Amount needed = row ? row->exp : 0;
    show(bar, "mLabelBMFontLevel", player.level);
    show(bar, "mLabelTTFExperience", fmt::format("{}/{}", player.exp, needed));
    layoutPart<ProgressBar>(bar, "ProgressBarYellow").setPercentage(percent(player.exp, needed));
}

void MainLayerTopInfoInit(Node& bar) {
    const PlayerRecord& player = userData();
    changeMainLayerHeadIcon(bar);
    showExperience(bar);
    show(bar, "mLabelTTFUserName", player.name);
    show(bar, "mMainVipLevelLabel", userVipData().vip);
    show(bar, "mLabelTTFMoney", player.gold);
    show(bar, "mLabelTTFDiamond", player.cash);
}

/// The area answers as soon as a finger lands on it.
void onTouchDown(Node& area, void (*action)()) {
    area.setTouchHandler({.swallow = false, .began = [action](const Touch&) { action(); }});
}

}  // namespace

void bindTopBar(Node& bar) {
    onTouchDown(layoutPart(bar, "headClickLayer"), use<SessionRoutes>().ConfigLayerEnter);
    onTouchDown(layoutPart(bar, "mMainVipClickLayer"), onDimondAddClicked);
    CreateEnergyTime(layoutPart(bar, "mMainLayerEnergeTimeLayer"), layoutPart<ProgressBar>(bar, "EnergyProgressBar"));

    // The bar is held by reference, so the observers are registered with the bar itself as their
    // owner.
    const auto refresh = [&bar] { MainLayerTopInfoInit(bar); };
    const auto follow = [&](auto... events) { (use<PlayerData>().addObserver(bar, events, refresh), ...); };
    follow(PlayerData::cash_changed, PlayerData::gold_changed, PlayerData::level_changed, PlayerData::head_icon_changed,
           PlayerData::vip_changed, PlayerData::name_changed);
    globalDispatcher().addObserver(bar, top_bar_stale, refresh);
    refresh();
}

}  // namespace velmora
