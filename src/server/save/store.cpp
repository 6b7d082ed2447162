/*
 * Reads and writes what the server saves, through one SQLite connection that also holds the
 * folder's lock, the ranks in memory and the statements compiled for reuse. Opening settles which
 * file is used, migrates it, fills in missing name keys and reads the ranks. `savePlayer` is what
 * moves a rank afterwards: at once outside a transaction, or through `changed`, which `transact`
 * passes on after the commit. A standing written to `players` in another way would leave the ranks
 * behind the table. Parsed player states are remembered as well, each recognised by its exact
 * text.
 */
#include "server/save/store.h"

#include <SQLiteCpp/Transaction.h>
#include <fmt/core.h>

#include <algorithm>

#include "base/crypto.h"
#include "base/error.h"
#include "base/files.h"
#include "rules/lists.h"
#include "rules/names.h"
#include "server/save/kept_world.h"
#include "server/save/rank_index.h"
#include "server/save/save_file.h"

namespace velmora::server {
namespace {

/// The name that the game suggests to a new player ends in the id's digits from the sixth on, so ids have nine.
constexpr Id kUidBase = 100'100'000;
// Counted for each attacker. `addArenaLog` deletes the attacker's older fights, which then vanish
// from the defenders' lists too.
constexpr int kArenaLogsKept = 20;
// These two numbers are stored in `friends.status`, so changing them would change the meaning of
// rows already saved.
constexpr int FRIEND_LINK_REQUEST = 0;
constexpr int FRIEND_LINK_FRIEND = 1;
// `getColumns` fills a Standing by position, so the order and number of these columns must follow
// its members.
constexpr std::string_view kSelectStanding =
    "SELECT uid, name, vip, captain, level, power, arena_score, stars FROM players";

// A column's name cannot be bound as a value, so it is formatted into the SQL; only these literals
// go there. The choice must agree with `Standing::valueOn`, or `top` and `rankOn` would order a
// board by different values.
const char* columnOf(Board board) {
    switch (board) {
        case Board::level: return "level";
        case Board::power: return "power";
        case Board::arena: return "arena_score";
        case Board::stars: break;
    }
    return "stars";
}

Standing readStanding(SQLite::Statement& row) { return row.getColumns<Standing, 8>(); }

// With `*` the columns come in the order of the table, which must be the order of Payment's
// members. A migration that adds a column must also change `addPayment`, which gives a value for
// each column, and the counts of 12 where payments are read.
constexpr std::string_view kSelectPayment = "SELECT * FROM payments";

/// A folder without a save begins with the kept one, when there is one and it opens.
SQLite::Database openNew(const std::filesystem::path& folder, bool flushToDisk, const KeptWorld* kept, bool& copied) {
    copied = kept && kept->restore(savePath(folder));
    if (!copied) return openSave(folder, flushToDisk);
    try {
        // The kept save was looked over as it was kept, and its digest held.
        return openSave(folder, flushToDisk, true);
    } catch (const Error&) {
        copied = false;
        // Left in the folder, the same kept save would fail for the next new save too.
        kept->forget();
        // SQLite would take a leftover `-wal` or `-shm` as belonging to the new file of the same
        // name. Removing a file that is not there is no error.
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(savePath(folder).string() + end);
        return openSave(folder, flushToDisk);
    }
}

}  // namespace

// The members are set up in the order of their declaration, and the work depends on it: the lock
// is taken first, then the folder is looked at for a save, and only then is the database opened.
// So no other server can make a save between the look and the opening.
struct Store::Connection {
    Connection(const std::filesystem::path& folder, bool flushToDisk, const KeptWorld* kept)
        : lock(folder, kSaveLock),
          missing(!std::filesystem::exists(savePath(folder))),
          database(openNew(folder, flushToDisk, missing ? kept : nullptr, copied)) {}

    // Binds the values to the placeholders from 1 on, in the order given. Texts are copied, so a
    // temporary string may be passed. A placeholder that gets no value stays NULL, and a value
    // without a placeholder throws.
    template <class... Values>
    SQLite::Statement prepare(const std::string& sql, const Values&... values) {
        SQLite::Statement statement(database, sql);
        [[maybe_unused]] int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }

    template <class... Values>
    void run(const std::string& sql, const Values&... values) {
        // For statements that return nothing: `exec` throws when a row comes back.
        prepare(sql, values...).exec();
    }

    /// The first column of the first row.
    template <class... Values>
    std::optional<std::int64_t> number(const std::string& sql, const Values&... values) {
        auto row = prepare(sql, values...);
        // No row gives nullopt, but a NULL in a row reads as 0. A query such as `min` over no rows
        // still returns one row, so it must drop that row itself, as `oldestPlayerMail` does.
        return row.executeStep() ? std::optional(row.getColumn(0).getInt64()) : std::nullopt;
    }

    /// Every row of a query, each read as a `Row` of its first `Columns` columns.
    template <class Row, int Columns, class... Values>
    std::vector<Row> rowsOf(const std::string& sql, const Values&... values) {
        auto row = prepare(sql, values...);
        std::vector<Row> rows;
        while (row.executeStep()) rows.push_back(row.template getColumns<Row, Columns>());
        return rows;
    }

    /// The best of one board of a score table: the higher score first, the older player first on the same score.
    std::vector<RaidScore> topScores(std::string_view table, std::string_view board, std::string_view score,
                                     std::int64_t boardValue, int count) {
        // The table and column names become part of the SQL and must be fixed names from the code,
        // while the board's value and the count are bound. For raid scores the condition becomes
        // `WHERE day = ?` and the order `score DESC, uid`.
        return rowsOf<RaidScore, 3>(
            fmt::format("SELECT uid, name, {2} FROM {0} JOIN players USING (uid) WHERE {1} = ? ORDER BY {2} DESC, uid "
                        "LIMIT ?",
                        table, board, score),
            boardValue, count);
    }

    template <class... Values>
    std::vector<Standing> standings(std::string_view condition, const Values&... values) {
        // The condition follows the SELECT as it is, so it brings its own WHERE and ORDER BY; an
        // empty one reads every player.
        auto row = prepare(fmt::format("{} {}", kSelectStanding, condition), values...);
        std::vector<Standing> rows;
        while (row.executeStep()) rows.push_back(readStanding(row));
        return rows;
    }

    /// Names saved before names had keys.
    void fillNameKeys() {
        // The migration that adds `name_key` leaves it empty in older rows, since SQL cannot
        // compute `nameKey`. One transaction for all of them spares a commit per player.
        SQLite::Transaction transaction(database);
        auto row = prepare("SELECT uid, name FROM players WHERE name_key = ''");
        while (row.executeStep()) {
            run("UPDATE players SET name_key = ? WHERE uid = ?", nameKey(row.getColumn(1).getString()),
                row.getColumn(0).getInt64());
        }
        transaction.commit();
    }

    // Fills the index from the table, once, at opening. From then on it is kept up by `savePlayer`
    // and `transact`.
    void readRanks() {
        for (const Standing& standing : standings("")) ranks.put(standing);
    }

    /// A statement of the few that every request runs, or that reads a long list. It is compiled once; each use binds
    /// it afresh and leaves it reset, so that no read stays open.
    class Reused {
    public:
        explicit Reused(SQLite::Statement& statement) : _statement(statement) {}
        // A copy would reset the statement when it goes, while the other is still reading. `reuse`
        // can return one all the same, because the returned object is built in place.
        Reused(const Reused&) = delete;
        Reused& operator=(const Reused&) = delete;
        // `reset` can throw, which a destructor must not do; `tryReset` only returns a code.
        ~Reused() { _statement.tryReset(); }
        SQLite::Statement* operator->() { return &_statement; }
        SQLite::Statement& operator*() { return _statement; }

    private:
        SQLite::Statement& _statement;
    };

    /// A text bound as it lies, not copied: it must last until the statement has run.
    struct Unowned {
        const std::string& text;
    };

    // The text of the SQL is the key, held as a view, so it must outlast the connection, as a
    // literal does. Two uses of the same text share one statement: a second begun while the first
    // still reads would restart it, so a reading must end first.
    template <class... Values>
    Reused reuse(const char* sql, const Values&... values) {
        std::unique_ptr<SQLite::Statement>& statement = compiled[sql];
        if (!statement) statement = std::make_unique<SQLite::Statement>(database, sql);
        // SQLite refuses to bind a statement that is in the middle of its rows, so the reset comes
        // first. Clearing then drops the last use's values, among them any pointer to a text that
        // was not copied.
        statement->reset();
        statement->clearBindings();
        [[maybe_unused]] int index = 0;
        (bindTo(*statement, ++index, values), ...);
        return Reused(*statement);
    }

    template <class Value>
    static void bindTo(SQLite::Statement& statement, int index, const Value& value) {
        statement.bind(index, value);
    }
    // An `Unowned` matches the template equally well, and the overload that is no template wins.
    static void bindTo(SQLite::Statement& statement, int index, const Unowned& value) {
        statement.bindNoCopy(index, value.text);
    }

    /// The player's state as saved, parsed: from the last reading of the same text, or from the last writing.
    const Json& stateOf(Id uid, std::string_view text) {
        const auto kept = known.find(uid);
        if (kept != known.end() && kept->second.text == text) return kept->second.json;
        // Text that cannot be parsed is remembered as a default Json and does not throw here. The
        // reference returned lasts until a later `remember` replaces or clears the entry, so it
        // should be used at once.
        return remember(uid, std::string(text), Json::tryParse(text).value_or(Json()));
    }

    bool knows(Id uid, std::string_view text) const {
        const auto kept = known.find(uid);
        return kept != known.end() && kept->second.text == text;
    }

    const Json& remember(Id uid, std::string text, Json json) {
        // When 64 states are known and a 65th player comes, all are dropped and only the new one
        // remains. A player already known is replaced without that, so steady use by up to 64
        // players drops nothing.
        if (known.size() >= kStatesKnown && !known.contains(uid)) known.clear();
        KnownState& state = known[uid];
        state = {std::move(text), std::move(json)};
        return state.json;
    }

    // Declared first, so that it is released last, after the database has closed.
    FolderLock lock;
    /// The folder had no save.
    bool missing;
    // Must stand before `database`: opening that writes to this flag, and a later declaration
    // would set it back to false.
    bool copied = false;
    SQLite::Database database;
    RankIndex ranks;
    /// The standings that the open transaction has saved, for the ranks to see before they are committed.
    std::unordered_map<Id, Standing> changed;
    // Tells `savePlayer` whether a standing may go to the ranks at once or must wait in `changed`
    // for the commit.
    bool inTransaction = false;
    /// After the database, so that they are finalized before it closes.
    std::unordered_map<std::string_view, std::unique_ptr<SQLite::Statement>> compiled;

    /// Parsing a player's state costs more than the rest of most requests, and the next request of a player mostly
    /// finds the state that the last one left. A state is known by its whole text, so a write that was rolled back,
    /// or any other change, only costs a parse.
    struct KnownState {
        std::string text;
        Json json;
    };
    // At some 100 KB a state, 64 texts come to about 6.4 MB, with the parsed form of each beside
    // them.
    static constexpr std::size_t kStatesKnown = 64;
    std::unordered_map<Id, KnownState> known;
    /// Room for the text of the player being saved, kept from one save to the next: a state runs to some 100 KB,
    /// which a string grown from nothing would reach through a dozen copies.
    std::string savedText;
};

Amount Standing::valueOn(Board board) const {
    switch (board) {
        case Board::level: return level;
        case Board::power: return power;
        case Board::arena: return arenaScore;
        case Board::stars: break;
    }
    return stars;
}

Store::Store(const std::filesystem::path& folder, bool flushToDisk, const KeptWorld* kept)
    : _connection(std::make_unique<Connection>(folder, flushToDisk, kept)) {
    _connection->fillNameKeys();
    _connection->readRanks();
}

Store::~Store() = default;

std::size_t Store::statesKept() const { return _connection->known.size(); }

// A folder that began as a copy of a kept save is not new in this sense, since it has its players
// already.
bool Store::isNew() const { return _connection->missing && !_connection->copied; }

// Writes a compact copy of the database as one file. SQLite refuses this inside a transaction, and
// when the target exists and is not empty.
void Store::copyTo(const std::filesystem::path& file) { _connection->run("VACUUM INTO ?", file.string()); }

// Commits everything that `work` wrote, or nothing: when it throws, the transaction's destructor
// rolls back and the exception goes on to the caller. Calls cannot be nested, since SQLite has no
// second BEGIN inside the first.
void Store::transact(const std::function<void()>& work) {
    Connection& connection = *_connection;
    // Declared before the transaction and so destroyed after it: the rollback is done by the time
    // the flag falls and the changes are forgotten. It runs on success and on failure alike.
    struct Ending {
        Connection& connection;
        ~Ending() {
            connection.changed.clear();
            connection.inTransaction = false;
        }
    } ending{connection};
    connection.inTransaction = true;
    SQLite::Transaction transaction(connection.database);
    work();
    transaction.commit();
    // Only after the commit, so that standings which were rolled back never reach the ranks.
    for (const auto& [uid, standing] : connection.changed) connection.ranks.put(standing);
}

bool Store::hasPlayers() { return _connection->number("SELECT 1 FROM players LIMIT 1").has_value(); }

// The first player of an empty save gets 100100001; after 100100007 comes 100100008. The id is not
// reserved, so the player must be saved before the next call, or both get the same one. The
// aggregate gives a row even for an empty table, so there is a value to take.
Id Store::nextUid() { return _connection->number("SELECT coalesce(max(uid), ?) + 1 FROM players", kUidBase).value(); }

std::optional<Player> Store::findPlayer(Id uid) {
    auto row = _connection->reuse("SELECT state FROM players WHERE uid = ?", uid);
    if (!row->executeStep()) return std::nullopt;
    const SQLite::Column state = row->getColumn(0);
    // The view points into the memory of the current row, which lasts while `row` is neither
    // stepped nor reset. `stateOf` copies the text when it has to remember it.
    auto player = decode<Player>(_connection->stateOf(uid, std::string_view(state.getText(), state.getBytes())));
    // The state repeats the uid of its row, so a text that decoded to something else is noticed
    // here and is not played on.
    if (player.uid != uid) throw Error(fmt::format("the saved state of player {} is damaged", uid));
    return player;
}

// `standing` must describe the same player: its uid becomes the key of the row, and `findPlayer`
// throws when the state holds another. The update's condition leaves out `captain_level` and
// `last_seen`, which both come from `player`, whose whole text is compared as `state`.
void Store::savePlayer(const Player& player, const Standing& standing) {
    const HeroPtr captain = findBy(player.hero, &HeroRecord::hero_id, player.captain);
    // A captain who is not among the heroes gives 0, as in the migration that added the column.
    const int captainLevel = captain ? captain->level : 0;
    std::string& text = _connection->savedText;
    text.clear();
    appendJsonText(player, text);
    // Most requests only read; leaving their row as it is keeps the log short and its checkpoints rare.
    _connection
        ->reuse(
            "INSERT INTO players (uid, name, vip, captain, level, power, arena_score, stars, state, name_key, "
            "captain_level, last_seen) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) ON CONFLICT DO "
            "UPDATE "
            "SET name = ?2, vip = ?3, captain = ?4, level = ?5, power = ?6, arena_score = ?7, stars = ?8, state = ?9, "
            "name_key = ?10, captain_level = ?11, last_seen = ?12 "
            "WHERE (name, vip, captain, level, power, arena_score, stars, state, name_key) "
            "IS NOT (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
            standing.uid, standing.name, standing.vip, standing.captain, standing.level, standing.power,
            standing.arenaScore, standing.stars, Connection::Unowned{text}, nameKey(standing.name), captainLevel,
            player.friends.lastSeen)
        ->exec();
    // Most requests change nothing, and the state that was read stays the one to read next. Only a state that a
    // request read is kept: the players made up for a new save are written once, each with a state of some 100 KB,
    // and few of them are read again.
    if (_connection->known.contains(standing.uid) && !_connection->knows(standing.uid, text)) {
        // The text is copied here and not moved, so that `savedText` keeps its room for the next
        // save.
        _connection->remember(standing.uid, text, encode(player));
    }
    // Outside `transact` the statement above has already committed by itself. Inside, a player
    // saved twice leaves only the last standing to pass on.
    if (_connection->inTransaction) {
        _connection->changed.insert_or_assign(standing.uid, standing);
    } else {
        _connection->ranks.put(standing);
    }
}

// Looks by the same `nameKey` that `savePlayer` stores, so two names with one key count as the
// same name. The index is not unique, so nothing in the table stops a second owner: ask here
// before a name is saved.
std::optional<Id> Store::ownerOfName(std::string_view name) {
    return _connection->number("SELECT uid FROM players WHERE name_key = ?", nameKey(name));
}

std::optional<Id> Store::ownerOfIdentity(std::string_view identity) {
    return _connection->number("SELECT uid FROM identities WHERE digest = ?", sha256Hex(identity));
}

// The player must be saved first, because the row refers to `players`. An identity that is already
// there throws and is not moved to the new player.
void Store::addIdentity(std::string_view identity, Id uid) {
    _connection->run("INSERT INTO identities VALUES (?, ?)", sha256Hex(identity), uid);
}

// The column ignores the case of ASCII letters, so "Fox" finds the account "fox", and adding both
// fails.
std::optional<Account> Store::findAccount(std::string_view name) {
    auto row = _connection->prepare("SELECT salt, hash, uid FROM accounts WHERE name = ?", std::string(name));
    return row.executeStep() ? std::optional(row.getColumns<Account, 3>()) : std::nullopt;
}

void Store::addAccount(std::string_view name, const Account& account) {
    _connection->run("INSERT INTO accounts VALUES (?, ?, ?, ?)", std::string(name), account.salt, account.hash,
                     account.uid);
}

// REPLACE removes the player's earlier row, so a player has one session and the old key no longer
// finds it. The columns not named here go back to their defaults, which forgets the last request
// and its reply.
void Store::openSession(Id uid, std::string_view key) {
    _connection->run("REPLACE INTO sessions (uid, digest) VALUES (?, ?)", uid, sha256Hex(key));
}

// Leaves out the reply, which can be long and is read by `recordedReply` when it is wanted.
std::optional<Session> Store::findSession(std::string_view key) {
    auto row =
        _connection->reuse("SELECT uid, request_num, request_digest FROM sessions WHERE digest = ?", sha256Hex(key));
    return row->executeStep() ? std::optional(row->getColumns<Session, 3>()) : std::nullopt;
}

void Store::recordReply(const Session& session, std::string_view reply) {
    // Number, digest and reply change in one statement, so a reply is not stored beside the number
    // of another request.
    _connection
        ->reuse("UPDATE sessions SET request_num = ?, request_digest = ?, reply = ? WHERE uid = ?", session.requestNum,
                session.requestDigest, std::string(reply), session.uid)
        ->exec();
}

std::string Store::recordedReply(Id uid) {
    auto row = _connection->prepare("SELECT reply FROM sessions WHERE uid = ?", uid);
    return row.executeStep() ? row.getColumn(0).getString() : "";
}

void Store::addArenaLog(const ArenaLog& fight) {
    _connection->run("INSERT INTO arena_logs (attacker, defender, won, time, log, points) VALUES (?, ?, ?, ?, ?, ?)",
                     fight.attacker, fight.defender, int{fight.attackerWon}, fight.time, fight.log, fight.points);
    // The newest 20 are skipped and the rest deleted; LIMIT -1 means no limit, which SQLite needs
    // written before an OFFSET. With a 21st fight the oldest goes.
    _connection->run(
        "DELETE FROM arena_logs WHERE id IN "
        "(SELECT id FROM arena_logs WHERE attacker = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        fight.attacker, kArenaLogsKept);
}

namespace {

constexpr std::string_view kSelectArenaLog = "SELECT attacker, defender, won, time, log, points, id FROM arena_logs";

// Reads by position, so it must change together with the list of columns above.
ArenaLog readArenaLog(SQLite::Statement& row) {
    return {row.getColumn(0).getInt64(), row.getColumn(1).getInt64(),  row.getColumn(2).getInt() != 0,
            row.getColumn(3).getInt64(), row.getColumn(4).getString(), row.getColumn(5).getInt64(),
            row.getColumn(6).getInt64()};
}

}  // namespace

// A fight of a player against himself would match both halves; `attacker <> ?` keeps it out of the
// second, so that it is listed once.
std::vector<ArenaLog> Store::arenaLogsOf(Id uid, int count) {
    // Two halves, so that each reads its own index.
    auto row =
        _connection->prepare(fmt::format("SELECT * FROM ({0} WHERE attacker = ? UNION ALL {0} WHERE defender = ? "
                                         "AND attacker <> ?) ORDER BY id DESC LIMIT ?",
                                         kSelectArenaLog),
                             uid, uid, uid, count);
    std::vector<ArenaLog> fights;
    while (row.executeStep()) fights.push_back(readArenaLog(row));
    return fights;
}

std::optional<ArenaLog> Store::findArenaLog(Id id) {
    auto row = _connection->prepare(fmt::format("{} WHERE id = ?", kSelectArenaLog), id);
    return row.executeStep() ? std::optional(readArenaLog(row)) : std::nullopt;
}

std::optional<Standing> Store::findStanding(Id uid) {
    auto rows = _connection->standings("WHERE uid = ?", uid);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

// A value of 0 is not on a board, as in the ranks. Equal values are ordered by uid here and in
// `RankIndex`, so a player's place in this list agrees with `rankOn`.
std::vector<Standing> Store::top(Board board, int count) {
    return _connection->standings(fmt::format("WHERE {0} > 0 ORDER BY {0} DESC, uid LIMIT ?", columnOf(board)), count);
}

// Ranks begin at 1, and 0 means not on the board. With two players ahead the rank is 3. Standings
// saved in the open transaction are counted through `changed`.
int Store::rankOn(Board board, const Standing& standing) {
    const Amount value = standing.valueOn(board);
    if (value <= 0) return 0;
    return 1 + _connection->ranks.countAhead(board, value, standing.uid, _connection->changed);
}

// Gives up to `count` players from each side of the value, the best first. For 50 with a count of
// 2, among 90, 70, 60, 50, 40 and 30, the halves are 70, 60 and 50, 40. Another player with
// exactly this value falls in the lower half, whatever the id.
std::vector<Standing> Store::around(Board board, Amount value, int count, Id except) {
    const auto nearest = [&](std::string_view condition) {
        return _connection->standings(fmt::format(fmt::runtime(condition), columnOf(board)), value, except, count);
    };
    auto rows = nearest("WHERE {0} > ? AND uid != ? ORDER BY {0}, uid DESC LIMIT ?");
    // The upper half is read upwards from the value, so that the limit keeps the nearest, and
    // comes as 60, 70. Turned round, it continues into the lower half.
    std::ranges::reverse(rows);
    std::ranges::move(nearest("WHERE {0} BETWEEN 1 AND ? AND uid != ? ORDER BY {0} DESC, uid LIMIT ?"),
                      std::back_inserter(rows));
    return rows;
}

// The player must be saved before this, as the row refers to `players`.
void Store::addMadeUpPlayer(Id uid) { _connection->run("INSERT INTO made_up_players VALUES (?)", uid); }

// Both the trade and the order are unique in the table, so adding a payment that was already
// recorded throws.
void Store::addPayment(const Payment& payment) {
    _connection->run("INSERT INTO payments VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", payment.trade, payment.edition,
                     payment.order, payment.uid, payment.pack, payment.amount, payment.openid, payment.state,
                     payment.credited, payment.cash, payment.confirmed, payment.time);
}

std::optional<Payment> Store::findPaymentByTrade(std::string_view trade) {
    auto row = _connection->prepare(fmt::format("{} WHERE trade = ?", kSelectPayment), std::string(trade));
    return row.executeStep() ? std::optional(row.getColumns<Payment, 12>()) : std::nullopt;
}

std::optional<Payment> Store::findPaymentByOrder(std::string_view order) {
    auto row = _connection->prepare(fmt::format("{} WHERE order_id = ?", kSelectPayment), std::string(order));
    return row.executeStep() ? std::optional(row.getColumns<Payment, 12>()) : std::nullopt;
}

// Sets all three columns, so the caller passes the present value of any that should stay. A trade
// that is not there changes nothing and raises no error.
void Store::markPayment(std::string_view trade, int credited, Amount cash, int confirmed) {
    _connection->run("UPDATE payments SET credited = ?, cash = ?, confirmed = ? WHERE trade = ?", credited, cash,
                     confirmed, std::string(trade));
}

std::vector<Payment> Store::paymentsOf(Id uid) {
    return _connection->rowsOf<Payment, 12>(fmt::format("{} WHERE uid = ? ORDER BY time, trade", kSelectPayment), uid);
}

// `credited = 0 AND state = 'paid'` repeats the condition of the partial index `payments_owed`
// word for word. With bound values in their place SQLite could not tell that the index applies.
std::vector<Payment> Store::owedPayments(std::string_view edition, std::string_view openid) {
    return _connection->rowsOf<Payment, 12>(
        fmt::format("{} WHERE openid = ? AND credited = 0 AND state = 'paid' AND edition = ? ORDER BY time, trade",
                    kSelectPayment),
        std::string(openid), std::string(edition));
}

std::vector<Standing> Store::madeUpPlayers() {
    return _connection->standings("WHERE uid IN (SELECT uid FROM made_up_players) ORDER BY uid");
}

// Keeps the best of the day: after 500, a 300 leaves 500 and a 700 replaces it. In the update
// `score` is the value already in the row.
void Store::recordRaidScore(std::int64_t day, Id uid, Amount score) {
    _connection->run("INSERT INTO raid_scores VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET score = max(score, ?3)",
                     day, uid, score);
}

std::vector<RaidScore> Store::topRaidScores(std::int64_t day, int count) {
    return _connection->topScores("raid_scores", "day", "score", day, count);
}

std::optional<Amount> Store::raidScoreOf(std::int64_t day, Id uid) {
    return _connection->number("SELECT score FROM raid_scores WHERE day = ? AND uid = ?", day, uid);
}

// Higher scores, then equal ones of older players, which is the order of `topRaidScores`. With 90
// of id 5 and 70 of ids 3 and 9, id 9 has 1 + 1 = 2 ahead. Each count reads one range of
// `raid_scores_by_score`.
int Store::raidScoresAhead(std::int64_t day, Amount score, Id uid) {
    const auto higher = _connection->number("SELECT count(*) FROM raid_scores WHERE day = ? AND score > ?", day, score);
    const auto level = _connection->number("SELECT count(*) FROM raid_scores WHERE day = ? AND score = ? AND uid < ?",
                                           day, score, uid);
    return static_cast<int>(higher.value() + level.value());
}

// The new amount replaces the saved one and is not added to it, so `pay` must be the total of the
// window.
void Store::recordTurntablePay(EpochSeconds start, Id uid, Amount pay) {
    _connection->run("INSERT INTO turntable_pays VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET pay = ?3", start, uid,
                     pay);
}

std::vector<RaidScore> Store::topTurntablePays(EpochSeconds start, int count) {
    return _connection->topScores("turntable_pays", "start", "pay", start, count);
}

int Store::turntablePaysAhead(EpochSeconds start, Amount pay, Id uid) {
    const auto ahead = _connection->number(
        "SELECT count(*) FROM turntable_pays WHERE start = ?1 AND (pay > ?2 OR (pay = ?2 AND uid < ?3))", start, pay,
        uid);
    return static_cast<int>(ahead.value());
}

// Unlike a raid score, this one replaces what was saved even when it is lower.
void Store::recordActivityScore(int type, EpochSeconds start, Id uid, Amount score) {
    _connection->run("INSERT INTO activity_scores VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET score = ?4", type,
                     start, uid, score);
}

std::vector<BoardScore> Store::topActivityScores(int type, EpochSeconds start, int count) {
    return _connection->rowsOf<BoardScore, 5>(
        "SELECT uid, name, vip, captain, score FROM activity_scores JOIN players USING (uid) "
        "WHERE type = ? AND start = ? ORDER BY score DESC, uid LIMIT ?",
        type, start, count);
}

int Store::activityScoresAhead(int type, EpochSeconds start, Amount score, Id uid) {
    // Two ranges of the index, which one condition with OR would not be.
    const auto ahead = _connection->number(
        "SELECT (SELECT count(*) FROM activity_scores WHERE type = ?1 AND start = ?2 AND score > ?3) + "
        "(SELECT count(*) FROM activity_scores WHERE type = ?1 AND start = ?2 AND score = ?3 AND uid < ?4)",
        type, start, score, uid);
    return static_cast<int>(ahead.value());
}

namespace {

// Takes columns 0 to 4. `cardsOf` selects the same five first, so its card begins at column 5.
FriendLink readLink(SQLite::Statement& row) {
    return {row.getColumn(0).getInt64(), row.getColumn(1).getInt64(), row.getColumn(2).getInt(),
            row.getColumn(3).getInt64(), row.getColumn(4).getInt() != 0};
}

constexpr std::string_view kSelectLink = "SELECT uid, fuid, status, atime, gift FROM friends";
constexpr std::string_view kSelectMail = "SELECT id, fuid, name, msg, ct, status, props FROM mails";
/// How a mail without attachments keeps them.
constexpr std::string_view kNoProps = "[]";

// Names the table `p` for the condition that `findCard` adds. `cardsOf` uses the whole query as a
// subquery, so it must stay valid without a condition.
constexpr std::string_view kSelectCard =
    "SELECT p.uid, p.name, p.level, p.captain, p.captain_level, p.last_seen FROM players p";

// `first` is the column where the card begins: 0 when it is read alone, 5 behind a link.
PlayerCard readCard(SQLite::Statement& row, int first) {
    return {row.getColumn(first).getInt64(),   row.getColumn(first + 1).getString(),
            row.getColumn(first + 2).getInt(), row.getColumn(first + 3).getInt64(),
            row.getColumn(first + 4).getInt(), row.getColumn(first + 5).getInt64()};
}

MailRecord readMail(SQLite::Statement& row) {
    MailRecord mail{.id = row.getColumn(0).getInt64(),
                    .fuid = row.getColumn(1).getInt64(),
                    .name = row.getColumn(2).getString(),
                    .msg = row.getColumn(3).getString(),
                    .ct = row.getColumn(4).getInt64(),
                    .status = row.getColumn(5).getInt()};
    // Letters between players carry nothing, and a full mailbox is mostly letters: their "[]" needs no parsing.
    if (const std::string_view props = row.getColumn(6).getText(); props != kNoProps) {
        mail.props = decode<std::vector<PropAmount>>(Json::tryParse(props).value_or(Json()));
    }
    return mail;
}

}  // namespace

// Requests that the player has received come along with the friends; `status` tells them apart.
std::vector<FriendLink> Store::linksOf(Id uid) {
    auto row = _connection->prepare(fmt::format("{} WHERE uid = ? ORDER BY atime, fuid", kSelectLink), uid);
    std::vector<FriendLink> links;
    while (row.executeStep()) links.push_back(readLink(row));
    return links;
}

std::vector<std::pair<FriendLink, PlayerCard>> Store::cardsOf(Id uid) {
    auto row = _connection->prepare(
        fmt::format("SELECT f.uid, f.fuid, f.status, f.atime, f.gift, c.* FROM friends f JOIN ({}) c ON c.uid = f.fuid "
                    "WHERE f.uid = ? ORDER BY f.atime, f.fuid",
                    kSelectCard),
        uid);
    std::vector<std::pair<FriendLink, PlayerCard>> cards;
    while (row.executeStep()) cards.emplace_back(readLink(row), readCard(row, 5));
    return cards;
}

std::optional<PlayerCard> Store::findCard(Id uid) {
    auto row = _connection->prepare(fmt::format("{} WHERE p.uid = ?", kSelectCard), uid);
    return row.executeStep() ? std::optional(readCard(row, 0)) : std::nullopt;
}

// A friendship has a row on each side, and UNION, unlike UNION ALL, lists that player once.
// Requests in either direction count as links too.
std::vector<Id> Store::linkedWith(Id uid) {
    auto row = _connection->prepare(
        "SELECT fuid FROM friends WHERE uid = ?1 UNION SELECT uid FROM friends WHERE fuid = ?1", uid);
    std::vector<Id> linked;
    while (row.executeStep()) linked.push_back(row.getColumn(0).getInt64());
    return linked;
}

std::optional<FriendLink> Store::findLink(Id uid, Id fuid) {
    auto row = _connection->prepare(fmt::format("{} WHERE uid = ? AND fuid = ?", kSelectLink), uid, fuid);
    return row.executeStep() ? std::optional(readLink(row)) : std::nullopt;
}

// Writes one side only, replacing the row of this pair if there is one. A friendship needs a
// second call with the ids exchanged, and `removeLink` likewise takes away a single direction.
void Store::saveLink(const FriendLink& link) {
    _connection->run("REPLACE INTO friends VALUES (?, ?, ?, ?, ?)", link.uid, link.fuid, link.status, link.atime,
                     int{link.gift});
}

void Store::removeLink(Id uid, Id fuid) {
    _connection->run("DELETE FROM friends WHERE uid = ? AND fuid = ?", uid, fuid);
}

int Store::friendCount(Id uid) {
    return static_cast<int>(
        _connection->number("SELECT count(*) FROM friends WHERE uid = ? AND status = ?", uid, FRIEND_LINK_FRIEND)
            .value());
}

// A request lies with the player asked, so the asker is found in `fuid`: when 3 asks 8, the row
// has uid 8 and fuid 3, and this gives 8 for 3.
std::vector<Id> Store::askedBy(Id uid) {
    auto row = _connection->prepare("SELECT uid FROM friends WHERE fuid = ? AND status = ? ORDER BY atime, uid", uid,
                                    FRIEND_LINK_REQUEST);
    std::vector<Id> asked;
    while (row.executeStep()) asked.push_back(row.getColumn(0).getInt64());
    return asked;
}

bool Store::isMadeUp(Id uid) {
    return _connection->number("SELECT 1 FROM made_up_players WHERE uid = ?", uid).has_value();
}

// SQLite chooses the id, and the one in `mail` is not used.
Id Store::addMail(Id uid, const MailRecord& mail) {
    _connection->run("INSERT INTO mails (uid, fuid, name, msg, ct, status, props) VALUES (?, ?, ?, ?, ?, ?, ?)", uid,
                     mail.fuid, mail.name, mail.msg, mail.ct, mail.status, encode(mail.props).dump());
    // Must follow the insert directly, since any other insert on the connection would change the
    // answer.
    return _connection->database.getLastInsertRowid();
}

// Writes out the columns of `kSelectMail`, because `reuse` needs a text that lasts, which a
// formatted one would not. Both lists must match what `readMail` reads.
std::vector<MailRecord> Store::mailsOf(Id uid) {
    auto row =
        _connection->reuse("SELECT id, fuid, name, msg, ct, status, props FROM mails WHERE uid = ? ORDER BY id", uid);
    std::vector<MailRecord> mails;
    while (row->executeStep()) mails.push_back(readMail(*row));
    return mails;
}

// The uid is part of the condition, so the id of another player's mail finds nothing. Removing a
// mail and setting its status follow the same rule.
std::optional<MailRecord> Store::findMail(Id uid, Id id) {
    auto row = _connection->prepare(fmt::format("{} WHERE uid = ? AND id = ?", kSelectMail), uid, id);
    return row.executeStep() ? std::optional(readMail(row)) : std::nullopt;
}

void Store::setMailStatus(Id uid, const std::vector<Id>& ids, int status) {
    // One statement for all, the ids as a JSON list, and no write where nothing changes.
    _connection->run(
        "UPDATE mails SET status = ?1 WHERE uid = ?2 AND status != ?1 AND id IN (SELECT value FROM json_each(?3))",
        status, uid, encode(ids).dump());
}

void Store::removeMail(Id uid, Id id) { _connection->run("DELETE FROM mails WHERE uid = ? AND id = ?", uid, id); }

int Store::mailCount(Id uid) {
    return static_cast<int>(_connection->number("SELECT count(*) FROM mails WHERE uid = ?", uid).value());
}

// Without the HAVING, `min` over no mails would give one row with NULL, which `number` reads as 0
// and not as nothing. Mails from the game, whose `fuid` is 0, are passed over.
std::optional<Id> Store::oldestPlayerMail(Id uid) {
    return _connection->number("SELECT min(id) FROM mails WHERE uid = ? AND fuid != 0 HAVING count(*) > 0", uid);
}

bool Store::hasUnreadMail(Id uid) {
    return _connection->number("SELECT 1 FROM mails WHERE uid = ? AND status = 0 LIMIT 1", uid).has_value();
}

}  // namespace velmora::server
