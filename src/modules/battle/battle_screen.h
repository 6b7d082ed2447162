#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen.h"
#include "modules/battle/finish_overlay.h"
#include "modules/battle/hero_slots.h"
#include "rules/squads.h"

namespace velmora {

/// The display over a battlefield, as far as stages and fights between squads share it: hero slots, skill cut-ins,
/// the clock, the banner, sounds, speed and pause. When it ends, so do the fight and all that it had changed.
class BattleScreen : public DrevokUIBase {
protected:
    /// The name is that of the layout, and after an "m" it starts the names of the outlets that differ between the
    /// screens.
    BattleScreen(const std::string& name, ExitFunc exit, int& rememberedSpeed);

    void _initUI() override;
    void _onDestroy() override;

    virtual HeroLook lookOf(Id heroId) const = 0;
    virtual void onBattleStart() = 0;
    virtual void battleWin(int stars) = 0;
    virtual void battleLost() = 0;
    virtual void onSkillReady(Button& /*button*/) {}
    virtual void onHeroDead() {}
    /// Those that a pause and the end of the fight switch off.
    virtual std::vector<std::string_view> functionButtons() const = 0;

    static HeroLook ownedLook(Id heroId, int squadType);
    static BattlePositions positionsOf(const std::vector<StationedHero>& squad);
    static void playBattleMusic(Id cityId);
    static void castSkill(const Button& button);
    static void moveHeroesIn();
    void moveHeroesInSoon();

    /// Has a hero say one of the lines for that event.
    static void talk(std::string_view event);
    /// Slides a text across the window.
    void showBanner(std::string_view key) const;
    /// At ten seconds a banner, and from then on a tick each second. False when that time is on show already.
    bool showClock(int seconds) const;

    void applySpeed(int speed);
    void cycleSpeed();
    void setBattleFuncBtn(bool on) const;
    /// The pause panel.
    void setBattleStatusBtn(bool shown) const;
    /// Pauses or resumes, without the panel.
    virtual void onBattleLayerStatusChange(bool paused);
    void pause();
    void resume();

    /// Closes the fight. A screen does so once.
    FinishOverlay& battleFinishLayerCreate(std::function<void()> finishStep);
    bool isOver() const { return _overlay.has_value(); }

    HeroSlots _slots;
    std::optional<FinishOverlay> _overlay;

private:
    template <class T = Node>
    T& own(std::string_view outlet) const {
        return getChild<T>("m" + getName() + std::string(outlet));
    }
    void observeFight();
    void start();
    void slideTopBar(float seconds, float direction) const;
    void showCutIn(const SkillCutIn& cutIn) const;
    void watchPause();

    int& _rememberedSpeed;
    int _speed = 1;
    bool _paused = false;
};

/// Empties the battlefield and the screen, and gives the game its own speed back. Harmless without a battle.
void clearBattle();

/// That screen, or the home screen when it is not available, so that a finished fight can always be left.
ScreenRecord orHome(const ScreenRecord& screen);

/// Leaves the fight whose screen has that exit for that screen, over the home screen, to which going back leads.
/// A screen that is not available changes nothing, as with `popupUI`.
void pushOverHome(ExitFunc battleExit, const ScreenRecord& screen);

}  // namespace velmora
