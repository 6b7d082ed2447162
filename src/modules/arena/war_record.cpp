/*
 * Fetches the battle log, shows it as a scrolling board and starts replays from its rows.
 * WarRecordLayerEnter asks for the records first and makes a WarRecordLayer only when some came
 * back; the layer is held in the shared WarRecordState. Rows are built through ItemsCreater, and a
 * row's replay button sends a second request for the stored fight. That reply goes to BattleRoutes
 * together with leaveForReplay, which takes the log off the screen when the replay asks for it.
 */
#include "modules/arena/war_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "base/text.h"
#include "components/boards.h"
#include "core/colors.h"
#include "core/items_creater.h"
#include "core/layout_parts.h"
#include "core/logger.h"
#include "core/routes/battle.h"
#include "core/screen_base.h"
#include "core/server_time.h"
#include "core/time_format.h"
#include "core/toast.h"
#include "core/util.h"
#include "host/scene/scroll_view.h"
#include "host/ui.h"
#include "link/requests.h"
#include "rules/api/arena.h"

namespace velmora {
namespace {

// The content height, the place of a row and the choice whether the list scrolls are all worked
// out from this one height.
constexpr float kRowHeight = 80;
constexpr float kViewHeight = kBigPopupListSize.height;

/// How each kind of record is shown, and whether its replay is a win.
struct RecordLook {
    int type;
    const char* key;
    Color color;
    bool won;
    const char* arrow;
};

// A kind of record without an entry here is dropped by the constructor, so a new kind needs its
// entry before it can be shown. An empty arrow also leaves the points blank.
constexpr std::array kLooks{
    RecordLook{ArenaLogRecord::attackWon, "Desc_RobSuccess", COLOR_GREEN, true, "grand_up.png"},
    RecordLook{ArenaLogRecord::attackLost, "Desc_RobFailed", COLOR_RED, false, ""},
    RecordLook{ArenaLogRecord::defenceHeld, "Desc_DefenceSuccess", COLOR_GREEN, true, ""},
    RecordLook{ArenaLogRecord::defenceLost, "Desc_DefenceFailed", COLOR_RED, false, "grand_down.png"},
};

// The pointer leads into the constant table and so stays valid; null means a kind without an
// entry.
const RecordLook* lookOf(int type) {
    const auto look = std::ranges::find(kLooks, type, &RecordLook::type);
    return look == kLooks.end() ? nullptr : &*look;
}

class WarRecordLayer;

/// The log on show, and the arena's wish to go when a replay starts.
struct WarRecordState {
    std::shared_ptr<WarRecordLayer> instance;
};

void leaveForReplay();

/// The battle log: a big board whose rows are made one a tick.
class WarRecordLayer final : public DrevokBase {
public:
    WarRecordLayer(std::vector<ArenaLogRecord> records, WarRecordParam param)
        : DrevokBase("WarRecordLayer"), _records(std::move(records)), _param(std::move(param)) {
        // Unknown kinds go before anything is counted, so the rows have no gaps and createItem may
        // dereference lookOf without a test.
        std::erase_if(_records, [](const ArenaLogRecord& record) {
            if (lookOf(record.type)) return false;
            lwarn("WarRecordLayer leaves out a record of the unknown type ", record.type);
            return true;
        });
        // Cut after the filter, so that dropped records do not use up places; the front of the
        // list is what stays.
        if (_records.size() > ArenaLogRequest::kMaxRecords) _records.resize(ArenaLogRequest::kMaxRecords);
    }

    void showRobWarRecord() {
        const float count = static_cast<float>(_records.size());
        const auto view = makeNode<ScrollView>(Size{kBigPopupListSize.width, kViewHeight});
        // Ten records make a content 10 * 80 = 800 high.
        view->setContentSize({kBigPopupListSize.width, kRowHeight * count});
        view->scrollToTop();
        _content = view->container();
        // The list can be dragged only when its rows are higher than the view; rows that just fill
        // it stay still.
        view->setTouchEnabled(kViewHeight - kRowHeight * count < 0);
        view->setName("warRecordList");
        const auto holder = makeNode<Node>(kBigPopupListSize);
        holder->setName("warRecordHolder");
        holder->setAnchor(kCentreAnchor);
        holder->addChild(view);
        // The callback drops the shared reference to this layer, which may be the last one.
        _closeFunc =
            CreateBigPopup(Util::getLan("Desc_FightRecord"), holder, [] { use<WarRecordState>().instance.reset(); });
        _itemsCreater.emplace(ItemsCreaterParam{.count = static_cast<int>(_records.size()),
                                                .createCallback = [this](int index) { createItem(index); }});
        _itemsCreater->start();
    }

    /// Closes the board; the rows not built yet never are.
    void close() {
        // The creator stops first, so no row is added to a board that is going. Emptying
        // _closeFunc before the call makes a second close, even one from inside the first, do
        // nothing.
        _itemsCreater.reset();
        if (const auto closeFunc = std::exchange(_closeFunc, {})) closeFunc();
    }

    const WarRecordParam& param() const { return _param; }

private:
    void _onDestroy() override { _itemsCreater.reset(); }

    void createItem(int index) {
        if (!_content) return;
        // The creator's indexes count from 1, the records from 0.
        const ArenaLogRecord& record = _records.at(index - 1);
        const RecordLook& look = *lookOf(record.type);
        const Layout row = loadLayout("ccb/WarRecordRow.ccbi");
        const float count = static_cast<float>(_records.size());
        row.root()->setName("warRecordRow");
        row.root()->setAnchor(kCentreAnchor);
        // Heights grow upwards, so the first record gets the highest place. With 3 rows the
        // content is 240 high: row 1 is centred at 80 * 3 - 40 = 200 and row 3 at 80 * 1 - 40 =
        // 40.
        row.root()->setPosition({kBigPopupListSize.width / 2, kRowHeight * (count + 1 - index) - kRowHeight / 2});
        auto& result = layoutPart<Label>(row, "mResult");
        result.setText(Util::getLan(look.key));
        result.setColor(look.color);
        layoutPart(row, "mArrow").setVisible(*look.arrow != 0);
        if (*look.arrow) layoutPart<Sprite>(row, "mArrow").setFrame(look.arrow);
        row.setText("mPoints", *look.arrow ? std::to_string(record.params.score) : "");
        row.setText("mLevel", std::to_string(record.params.level));
        row.setText("mName", record.params.name);
        row.setText("mAge", formatAgo(use<ServerTime>().now() - record.ct));
        auto& replay = layoutPart<Button>(row, "mReplayBtn");
        replay.setVisible(!record.params.log.empty());
        // The handler keeps its own copy of the record and does not rely on the layer's list.
        replay.onClick([this, record, won = look.won] { sendReplayRequest(record, won); });
        _content->addChild(row.root());
    }

    void sendReplayRequest(const ArenaLogRecord& record, bool won) {
        // The id is the server's own text; one that names no stored fight cannot be played.
        const std::optional<std::int64_t> id = parseInteger(record.params.log);
        if (!id) return CommonNote(Util::getLan("Video_Can_Not_Play"), NoteType::unique);
        sendRequestToServerPost(owner(), ArenaReplayRequest{*id}, [record, won](const auto& reply) {
            if (!reply.ok()) return;
            if (reply.data.log.empty()) return CommonNote(Util::getLan("Video_Can_Not_Play"), NoteType::unique);
            // The result comes from the row's look, not from the reply, so a defence that held is
            // replayed as a win.
            const PvpReplayOptions options{.result = won,
                                           .enName = record.params.name,
                                           .enLevel = record.params.level,
                                           .UILayerExit = leaveForReplay};
            // Only a replay that really starts brings the log back afterwards.
            if (use<BattleRoutes>().EntryPvpBattleReplay(reply.data.log, options)) {
                use<WarRecordFlag>().WAR_RECORD_LAYER = true;
            }
        });
    }

    std::vector<ArenaLogRecord> _records;
    WarRecordParam _param;
    // Tested before a row is built, since rows arrive after the board is made.
    Handle<> _content;
    std::optional<ItemsCreater> _itemsCreater;
    // Empty until the board is shown and again once close has run.
    std::function<void()> _closeFunc;
};

void leaveForReplay() {
    auto& state = use<WarRecordState>();
    // Taken out of the shared state first, because closing the board may reset that same slot. The
    // local reference keeps the layer alive to the end of this function, and a second call finds
    // nothing to do.
    const std::shared_ptr<WarRecordLayer> log = std::exchange(state.instance, nullptr);
    if (!log) return;
    log->close();
    // The board goes before the caller's screen, and the layer last, as the callback is still read
    // from it.
    if (log->param().closeCallback) log->param().closeCallback();
    log->destroy();
}

}  // namespace

void WarRecordLayerEnter(WarRecordParam param) {
    sendRequestToServerPost(ArenaLogRequest{}, [param = std::move(param)](const auto& reply) {
        if (!reply.ok()) return;
        if (reply.data.empty()) return CommonNote(Util::getLan("Desc_NoFightRecord"), NoteType::unique);
        auto& state = use<WarRecordState>();
        if (state.instance) state.instance->destroy();
        state.instance = std::make_shared<WarRecordLayer>(reply.data, param);
        state.instance->showRobWarRecord();
    });
}

}  // namespace velmora
