#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/api/mail.h"
#include "server/player.h"

namespace velmora::server {

class KeptWorld;

enum class Board { level, power, arena, stars };

/// What the leaderboards know of a player, without loading the rest.
struct Standing {
    Id uid = 0;
    std::string name;
    int vip = 0;
    Id captain = 0;
    int level = 0;
    Amount power = 0;
    Amount arenaScore = 0;
    int stars = 0;

    Amount valueOn(Board board) const;
};

struct RaidScore {
    Id uid = 0;
    std::string name;
    Amount score = 0;
};

/// A player's line on an activity's board.
struct BoardScore {
    Id uid = 0;
    std::string name;
    int vip = 0;
    Id captain = 0;
    Amount score = 0;
};

struct Account {
    std::string salt;
    std::string hash;
    Id uid = 0;
};

/// A signed-in player, and their last numbered request that was applied.
struct Session {
    Id uid = 0;
    std::int64_t requestNum = 0;
    std::string requestDigest;
};

/// One arena fight, for the battle logs of both its players.
struct ArenaLog {
    Id attacker = 0;
    Id defender = 0;
    bool attackerWon = false;
    EpochSeconds time = 0;
    std::string log;
    /// What the winner gained, and a beaten defender lost.
    Amount points = 0;
    Id id = 0;
};

/// One trade of a payment service. Its order belongs to no other trade.
struct Payment {
    std::string trade;
    std::string edition;
    std::string order;
    /// 0 when the report named nobody known.
    Id uid = 0;
    Id pack = 0;
    Amount amount = 0;
    std::string openid;
    /// "paid", "cancelled", or "refused" for a report that was signed but did not hold.
    std::string state;
    int credited = 0;
    /// What the player was given for it: the pack's diamonds and its bonus.
    Amount cash = 0;
    /// 0 until the game has been told of it; 1 by an answer about this payment, which tells it again when asked; 2
    /// within the sum of a balance check.
    int confirmed = 0;
    EpochSeconds time = 0;
};

/// One side of a friendship, kept by `uid`; or a request of `fuid` to `uid`, kept by the player asked.
struct FriendLink {
    Id uid = 0;
    Id fuid = 0;
    int status = 0;
    /// When the friendship began, or the request was made.
    EpochSeconds atime = 0;
    /// A gift of `fuid` waits for `uid`.
    bool gift = false;
};

/// What the friend lists show of another player, read without loading the rest of them.
struct PlayerCard {
    Id uid = 0;
    std::string name;
    int level = 0;
    Id captain = 0;
    /// 0 when the captain is not among the player's heroes.
    int captainLevel = 0;
    /// 0 for a player who has never sent a request.
    EpochSeconds lastSeen = 0;
};

/// The save. Not for two threads at once.
class Store {
public:
    /// Throws an Error when the folder is in use, or its save is damaged or too new. A folder without a save begins
    /// with the one that `kept` holds for it, if any.
    Store(const std::filesystem::path& folder, bool flushToDisk, const KeptWorld* kept = nullptr);
    ~Store();

    /// Whether the save was made by this store, rather than opened or copied from a kept one.
    bool isNew() const;
    /// Of how many players the state is kept parsed, as the last request read or wrote it; at most 64.
    std::size_t statesKept() const;
    /// Writes a copy of the save, as of the last transaction, to a file that must not exist yet.
    void copyTo(const std::filesystem::path& file);

    /// Keeps all that `work` wrote, or, when it throws, none of it.
    void transact(const std::function<void()>& work);

    bool hasPlayers();
    Id nextUid();
    std::optional<Player> findPlayer(Id uid);
    void savePlayer(const Player& player, const Standing& standing);
    /// Of a name with the same key (rules/names.h).
    std::optional<Id> ownerOfName(std::string_view name);

    /// An identity is anything that a player signs in with.
    std::optional<Id> ownerOfIdentity(std::string_view identity);
    void addIdentity(std::string_view identity, Id uid);
    std::optional<Account> findAccount(std::string_view name);
    void addAccount(std::string_view name, const Account& account);

    /// Ends the player's earlier session.
    void openSession(Id uid, std::string_view key);
    std::optional<Session> findSession(std::string_view key);
    void recordReply(const Session& session, std::string_view reply);
    std::string recordedReply(Id uid);

    /// Only an attacker's latest fights are kept.
    void addArenaLog(const ArenaLog& fight);
    /// The fights in which the player attacked or defended, newest first.
    std::vector<ArenaLog> arenaLogsOf(Id uid, int count = 100);
    std::optional<ArenaLog> findArenaLog(Id id);

    // Players whose value is 0 are not on a board. Of two with the same value the older stands higher.
    std::optional<Standing> findStanding(Id uid);
    std::vector<Standing> top(Board board, int count);
    /// From 1; 0 for a player who is not on the board.
    int rankOn(Board board, const Standing& standing);
    /// The other players nearest to that value: up to `count` above it and as many at or below it, best first.
    std::vector<Standing> around(Board board, Amount value, int count, Id except);

    /// The players whom nobody can sign in as, kept apart since they were made.
    void addMadeUpPlayer(Id uid);

    void addPayment(const Payment& payment);
    std::optional<Payment> findPaymentByTrade(std::string_view trade);
    std::optional<Payment> findPaymentByOrder(std::string_view order);
    void markPayment(std::string_view trade, int credited, Amount cash, int confirmed);
    std::vector<Payment> paymentsOf(Id uid);
    /// The paid trades of that edition and account whose diamonds are still owed, oldest first.
    std::vector<Payment> owedPayments(std::string_view edition, std::string_view openid);

    /// The players whom nobody can sign in as.
    std::vector<Standing> madeUpPlayers();
    /// Keeps the better of this score and the player's earlier one of that day.
    void recordRaidScore(std::int64_t day, Id uid, Amount score);
    /// The best of that day, best first; of two with one score the older.
    std::vector<RaidScore> topRaidScores(std::int64_t day, int count);
    std::optional<Amount> raidScoreOf(std::int64_t day, Id uid);
    /// Those who stand above that score on that day.
    int raidScoresAhead(std::int64_t day, Amount score, Id uid);

    // The turntable's board, by the start of its window.
    void recordTurntablePay(EpochSeconds start, Id uid, Amount pay);
    /// The most first; of two with one figure the older.
    std::vector<RaidScore> topTurntablePays(EpochSeconds start, int count);
    int turntablePaysAhead(EpochSeconds start, Amount pay, Id uid);

    // The boards of the timed activities that rank their players, by type and the start of the window.
    void recordActivityScore(int type, EpochSeconds start, Id uid, Amount score);
    /// The most first; of two with one figure the older.
    std::vector<BoardScore> topActivityScores(int type, EpochSeconds start, int count);
    int activityScoresAhead(int type, EpochSeconds start, Amount score, Id uid);

    // Friends. A friendship is two links, one for each side.
    std::vector<FriendLink> linksOf(Id uid);
    /// The player's links, each with the other player's card; links to players who are gone are left out.
    std::vector<std::pair<FriendLink, PlayerCard>> cardsOf(Id uid);
    std::optional<PlayerCard> findCard(Id uid);
    /// Everyone whom `uid` is linked with either way: friends, those who asked and those asked.
    std::vector<Id> linkedWith(Id uid);
    std::optional<FriendLink> findLink(Id uid, Id fuid);
    void saveLink(const FriendLink& link);
    void removeLink(Id uid, Id fuid);
    int friendCount(Id uid);
    /// The players whom `uid` has asked and who have not answered yet.
    std::vector<Id> askedBy(Id uid);
    bool isMadeUp(Id uid);

    // Mail, oldest first.
    Id addMail(Id uid, const MailRecord& mail);
    std::vector<MailRecord> mailsOf(Id uid);
    std::optional<MailRecord> findMail(Id uid, Id id);
    /// Ids that are not the player's are passed over.
    void setMailStatus(Id uid, const std::vector<Id>& ids, int status);
    void removeMail(Id uid, Id id);
    int mailCount(Id uid);
    /// Null when the player holds only system mail.
    std::optional<Id> oldestPlayerMail(Id uid);
    bool hasUnreadMail(Id uid);

private:
    struct Connection;
    std::unique_ptr<Connection> _connection;
};

}  // namespace velmora::server
