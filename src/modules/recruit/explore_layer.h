#pragma once

#include <vector>

#include "core/screen.h"
#include "modules/recruit/explore_game.h"

namespace velmora {

/// Where one reward of a bomb has landed: what the overlay's name label and light are made from.
struct RewardSlot {
    Id PropID = 0;
    int PosX = 0;
    int PosY = 0;
    Amount Count = 0;
};
inline constexpr Notification<RewardSlot> showRotateBgImgAndNameEL{"showRotateBgImgAndNameEL"};

/// The explore game: a field of undead dragged under a fixed reticle, shot with shells or burnt by a flash bomb.
/// The controls are in explore_screen.cpp; the field, its undead and the bomb's show in
/// explore_field.cpp and explore_bomb.cpp.
class ExploreLayer final : public DrevokUIBase {
public:
    ExploreLayer();

    // The field.
    Point reticleCentre() const;
    void createNewDrevokEL(const DrevokEntry& entry, std::optional<std::int64_t> countdown);
    void UpdateEL();
    void DecCountDownTimerEL();
    void playShootDeadAnimationEL(Id id);
    void playPropJumpOutAnimationEL(Id propId, Amount count);

    // The controls.
    /// A shot at that undead, or at nobody with 0, whose strike shows on this field when its reply comes.
    bool shootAt(Id targetId);
    void setAllBtnEnableEL(bool enabled);
    void setNewIntroAllBtnEnableEL(bool enabled);
    void updateBulletNum();

    // The bomb and its rewards.
    void startBombShow(const BombReply& reply);
    void playTenRewardEffect();
    void stopRayDial();

    Node& field() const { return getChild("mExploreLayerBg"); }
    Node& touchLayer() const { return getChild("mExploreLayerTouchLayer"); }

private:
    void _addListeners() override;
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    void ExploreLayerInit();
    void buildEffectsAhead();
    void createTitleMapBatchEL();
    void registerTipsEL();
    void onTouchMovedEL(const Touch& touch);
    void setReticleZoomEL(bool on);
    void setCompassDirection();
    void showBossNotice();

    void onShoot();
    void ShootDrevokEL();
    void ShootColdDownEffectEL();
    void ShootBulletParticleEffectEL();
    void onRay();
    void launchBomb();
    void rayColdDownEffectEL();
    void openBulletBoard();
    void onHelp();

    void drevokGatherEL();
    void bombJumpActionEL();
    /// The flash of a bomb, waiting where it landed.
    void playExplodeAnimationEL(Sprite& blast);
    void shakeScreenEL();
    void explodeAllDrevok();
    void createNewBatchDrevok();
    void setTenRewardLayerVisible(bool visible);
    void cleanAllTenRewardResourceEL();
    void showRewardSlot(const RewardSlot& slot);
    void revealBombHero(const BombHero& hero, double afterSeconds);

    ExploreGame& _game;
    std::vector<Point> _bracketsOpen;
    Point _beginPos;
    Handle<> _fieldCross;
    /// Dials still running: the controls wait for them all.
    int _dials = 0;
    Handle<> _rayDial;
    std::vector<Handle<>> _rewardNodes;
    /// The heroes of bombs whose reveal has not come yet. Leaving enrols them.
    std::vector<BombHero> _unrevealed;
};

/// The light that turns behind an item from blue up; null below.
Ref<Sprite> getRotateBgColorImageByPropQuality(int quality);
Color getFontColorByPropQuality(int quality);
/// Starts the walk animation in that direction, facing its way.
void faceAndWalk(Sprite& sprite, const DrevokKind& kind, int direction);

/// The live game, or null.
ExploreLayer* liveExplore();

}  // namespace velmora
