/*
 * Offers the hero draws and hands their results to a GiftPanel. The main and the repeat buttons
 * all end in draw, whose reply refreshes the offers and then starts the panel. The offers are also
 * refreshed on each tick of the free draw, so prices and notices follow its countdown. During the
 * guide, playGuideStep points at the buttons and moves the guide's index on, which GiftPanel reads
 * to choose what it presents.
 */
#include "modules/recruit/recruit_screen.h"

#include "components/new_hero_reveal.h"
#include "core/routes/open.h"
#include "core/routes/recruit.h"
#include "core/system_timer.h"
#include "data/activities/recruit_discount_model.h"
#include "data/recruit_data.h"
#include "data/red_notice_manager.h"
#include "modules/common/guide_cues.h"
#include "modules/recruit/explore_screen.h"
#include "modules/recruit/gift_panel.h"

namespace velmora {
namespace {

constexpr Id kCardDrawDialogue = 2003;
constexpr Id kDiamondDrawDialogue = 2004;
constexpr Id kFarewellDialogue = 2005;

/// Offers the card draw, the diamond draw and the diamond ten-draw.
class RaffleLayer final : public DrevokUIBase {
public:
    RaffleLayer() : DrevokUIBase("RaffleLayer", {.ccbiPath = "ccb/RaffleLayer.ccbi", .exit = RaffleLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onRaffleLeftBtnClicked", [this] { onRaffleBtnClicked(RAFFLE_GOLD_SINGLE); });
        addListener("onRaffleMiddleBtnClicked", [this] { onRaffleBtnClicked(RAFFLE_DIAM_SINGLE); });
        addListener("onRaffleRightBtnClicked", [this] { onRaffleBtnClicked(RAFFLE_DIAM_MULTIP); });
        addListener("onRaffleExitBtnClicked", [] { use<DialogManager>().returnPre(); });
        // Closing the panel also puts heroes not yet revealed on the roster.
        addListener("onRaffleGoldSureBtnClicked", [this] { _gifts.resetGiftLayerRAL(); });
        addListener("onRaffleGoldAgainBtnClicked", [this] { drawAgain(_currentDraw); });
        // Asks for the ten-draw by cards whatever the last main button was, and leaves
        // _currentDraw as it is.
        addListener("onRafflePropAgainBtnClicked", [this] { drawAgain(RAFFLE_PROP_TEN); });
    }

    void _initUI() override {
        setText("mCast31Str", Util::getLan("RAF_BUY_HIG_MED") + "x10");
        setText("mRALFullPriceLabel", DIAM_CNT_ONCE);
        setText("mRALTenPriceLabel", DIAM_CNT_TEN);
        setText("mRALTenAgainLabel", DIAM_CNT_TEN);
        // Fills the offers now, so that they do not stay blank until the first tick.
        showOffers();
    }

    void _initComplete() override {
        observe(use<FreeDraw>(), FreeDraw::ticked, [this] { showOffers(); });
        use<GuideRoutes>().watchGuide(owner(), GUIDE_THREE_4, [this](int step) {
            // The flag tells whether the latest step was one of this screen's, so a step that
            // belongs elsewhere clears it.
            use<NewHeroReveals>().NEW_PLAYER_RAFFLE = playGuideStep(step);
        });
    }

    void _onDestroy() override {
        // Leaving while gifts are still flying must not lose the heroes among them.
        _gifts.resetGiftLayerRAL();
        // The flag lives outside the screen and would otherwise stay set after it has gone.
        use<NewHeroReveals>().NEW_PLAYER_RAFFLE = false;
    }

    void onRaffleBtnClicked(RaffleKind kind) {
        _currentDraw = kind;
        draw(kind);
    }

    void drawAgain(RaffleKind kind) {
        // The old result is closed before the request goes out, so the panel stays hidden until a
        // new reply arrives.
        _gifts.resetGiftLayerRAL();
        draw(kind);
    }

    void draw(RaffleKind kind) {
        // Keeps the kind that was asked for and not _currentDraw, which differs for the ten-draw
        // by cards.
        const auto show = [this, kind](const DrawReply& reply) {
            showOffers();
            _gifts.show(kind, reply);
        };
        RecruitData::requestDraw(kind, {owner(), show});
    }

    void showOffers() const {
        setLang("mRALLeftNoticeLabel", "RAFFE_REMAIN_COUNT", RecruitData::recruitCardsHeld());
        setLang("mRaffLayerExchangeLabel", "RAFFE_REMAIN_COUNT", RecruitData::recruitCardsHeld());
        showSingleDrawOffer();
        getChild("redNotice1").setVisible(RedNoticeManager::summonHero1Notice());
        getChild("redNotice2").setVisible(RedNoticeManager::summonHero2Notice());
    }

    void showSingleDrawOffer() const {
        const FreeDraw& freeDraw = use<FreeDraw>();
        // A free draw that is ready goes before the discount. With three discounted draws left,
        // the count is 0 while the free draw waits, so the button has its ordinary wording and no
        // discount line; once the free draw is used, it is 3 and both change.
        const Amount halfPriceDraws = freeDraw.isReady() ? 0 : RecruitDiscountModel::getTotalDiscountTimes();
        setText("mRALMiddleNoticeLabel", freeDraw.noticeText());
        getChild<Label>("mRALMiddleNoticeLabel").setFontSize(freeDraw.isReady() ? 34 : 18);
        // The price is hidden while the draw costs nothing.
        getChild("mRALMiddlePrice").setVisible(!freeDraw.isReady());
        setText("mRALDiamondCountLabel", RecruitData::paidSingleDrawPrice());
        setText("mRALSingleAgainLabel", RecruitData::paidSingleDrawPrice());
        setLang("mRaffleMiddleBtn", halfPriceDraws > 0 ? "DISCOUNT_BUY_TIMES" : "RAL_BUY_ONE", halfPriceDraws);
        setDiscountLabelVisible(halfPriceDraws > 0);
    }

    void setDiscountLabelVisible(bool visible) const {
        getChild("mRALMiddleDiscountLine").setVisible(visible);
        getChild("mRALMiddleDiscountLabel").setVisible(visible);
    }

    /// Whether the step is one of this screen's.
    bool playGuideStep(int step) const {
        const auto& guide = use<GuideRoutes>();
        switch (step) {
            case GUIDE_SECOND_3: introduceDraw(kCardDrawDialogue); break;
            case GUIDE_SECOND_4: pointGuideAt(getChild<Button>("mRaffleLeftBtn")); break;
            case GUIDE_SECOND_7:
                pointGuideAt(getChild<Button>("mRaffleSureBtn"));
                // From this index on GiftPanel shows items as what they are; until then it
                // presents the guide's hero in their place.
                guide.setCurGuideIndexGL(GUIDE_THREE);
                break;
            case GUIDE_THREE_1: introduceDraw(kDiamondDrawDialogue); break;
            case GUIDE_THREE_2: pointGuideAt(getChild<Button>("mRaffleMiddleBtn")); break;
            case GUIDE_THREE_8:
                pointGuideAt(getChild<Button>("mRaffleSureBtn"));
                guide.incCurGuideIndexGL(1);
                break;
            case GUIDE_THREE_3: playGuideDialogue(kFarewellDialogue); break;
            case GUIDE_THREE_4:
                pointGuideAt(getChild<Button>("mRaffleExitBtn"), PointerSide::below);
                // The index moves on as the pointer goes to the exit button, without waiting for
                // the press.
                guide.setCurGuideIndexGL(GUIDE_FOUR);
                break;
            // Other steps change nothing here, and the caller learns from the result that they
            // were not this screen's.
            default: return false;
        }
        return true;
    }

    /// From here on only the guide's pointer closes the result panel.
    void introduceDraw(Id dialogueId) const {
        playGuideDialogue(dialogueId);
        getChild("mRaffleSureBtn").setTouchEnabled(false);
        getChild<Button>("mRaffleAgainBtn").setEnabled(false);
        getChild<Button>("mRafflePropAgainBtn").setEnabled(false);
    }

    /// Of the main button that was pressed last.
    RaffleKind _currentDraw = RAFFLE_GOLD_SINGLE;
    // Holds a reference to this screen, so it has to be a part of it and not outlive it.
    GiftPanel _gifts{*this};
};

}  // namespace

void RaffleLayerEnter() { openScreen<RaffleLayer>(); }

void RaffleLayerExit() { closeScreen<RaffleLayer>(); }

void wireRecruitRoutes() {
    auto& routes = use<RecruitRoutes>();
    // Exit comes before enter in each pair, the same order that openExplore passes to
    // switchToScreen.
    routes.RaffleLayer = {RaffleLayerExit, RaffleLayerEnter};
    routes.ExploreLayer = {ExploreLayerExit, ExploreLayerEnter};
    routes.openExplore = openExplore;
    // Uses openExplore and not the bare pair above, because ExploreLayerEnter only opens the
    // screen and does not load the field it is built from.
    use<OpenRoutes>().add("explore", openExplore);
}

}  // namespace velmora
