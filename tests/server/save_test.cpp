/*
 * Checks that a save comes through whatever happens to its server: kills in the middle of a
 * request, a second server on the folder, damaged or newer files, openings that fail or are
 * abandoned, an older schema, and rollbacks. Some tests run the server as a process of its own,
 * some as an object in this process, and others open the store or the database file directly.
 * Those that need the folder or the file to themselves first drop the fixture's server.
 */
#include <SQLiteCpp/Database.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

#include "base/crypto.h"
#include "base/error.h"
#include "rules/api/prop.h"
#include "rules/api/session.h"
#include "server/save/save_file.h"
#include "server/save/store.h"
#include "server/server_fixture.h"
#include "server/server_process.h"
#include "support/files.h"
#include "support/waiting.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Each answered request must be in the save after a kill. The one that was cut off may be there or
// not, but only as a whole, which the cards and the gold show together.
TEST_F(ServerTest, AKillLosesNoAnsweredRequestAndHalfAppliesNone) {
    constexpr Id kWallet = 240001;
    constexpr Amount kWallets = 100'000;
    const Form use = toForm(UseGoldCardRequest{give(kWallet, kWallets), 1});
    const std::string_view path = UseGoldCardRequest::kPath;
    const Amount goldBefore = saved().gold;

    Amount answered = 0;
    // Kept from one round to the next. It is sent again unchanged, so that the server can tell it
    // from a new use of a card.
    Form pending = client.prepare(path, use);
    for (int round = 0; round < 12; ++round) {
        // The process cannot open the folder while the server of the fixture holds it.
        server.reset();
        ServerProcess process(folder.path());
        client.setPort(process.port());
        // Declared after the process that it stops, and so joined before that is destroyed.
        std::jthread killer;
        // The request that the last kill cut off is sent again first, as the game would.
        for (int i = 0; i < 5000 && client.post(path, formText(pending)); ++i) {
            ++answered;
            pending = client.prepare(path, use);
            // Only the first answer of a round starts the killer, so each kill hits a server that
            // is already serving.
            if (i > 0) continue;
            killer = std::jthread([&] {
                // From 3000 microseconds in the first round to 18070 in the last, so that the
                // kills fall at different moments of a request.
                std::this_thread::sleep_for(std::chrono::microseconds(3000 + 1370 * round));
                process.stop(SIGKILL);
            });
        }
        // Fails when the round had no answer at all, since nothing was then killed.
        ASSERT_TRUE(killer.joinable());
        killer.join();

        restart();
        const Amount used = kWallets - owned(kWallet);
        // One more than was answered when the kill came between the write and the reply. With 40
        // answered and 41 used, sending the last request again brings an answer but uses no card,
        // and the two counts meet at 41.
        EXPECT_THAT(used, testing::AnyOf(answered, answered + 1));
        EXPECT_EQ(saved().gold, goldBefore + used * tables->requireProp(kWallet).value);
    }
}

TEST_F(ServerTest, ASecondServerOnTheSameFolderSaysSoAndExits) {
    // The fixture's server still holds the folder at this point.
    ServerProcess second(folder.path());
    ASSERT_THAT(second.firstLine, HasSubstr("already using the data folder"));
    EXPECT_EQ(second.stop(0), 1);
    // The first server must go on answering, undisturbed by the second.
    client.send(UserInfoRequest{});

    server.reset();
    ServerProcess alone(folder.path());
    EXPECT_THAT(alone.firstLine, HasSubstr("Serving at"));
    EXPECT_EQ(alone.stop(SIGTERM), 0);
}

TEST_F(ServerTest, ATakenPortIsReported) {
    const TemporaryFolder other;
    // The folders differ from that of the running server, so only the port can be in the way: once
    // the one for the game, once the one for the chat.
    for (const ServerOptions& taken : {ServerOptions{.dataFolder = other.path(), .port = server->port()},
                                       ServerOptions{.dataFolder = other.path(), .chatPort = server->chatPort()}}) {
        EXPECT_THAT([&] { LocalServer(taken, settings, content, clock, log); },
                    ThrowsMessage<Error>(HasSubstr("cannot listen")));
    }
}

TEST_F(ServerTest, ADamagedOrNewerSaveIsReportedAndLeftUntouched) {
    server.reset();
    const fs::path path = savePath(folder.path());
    const std::string sound = readFile(path);
    const int current = SQLite::Database(path.string()).execAndGet("PRAGMA user_version").getInt();
    // Sets the version in the file and gives back the bytes of the whole file, so each case holds
    // a copy of its own, whatever the later ones change.
    const auto withVersion = [&](int version) {
        SQLite::Database(path.string(), SQLite::OPEN_READWRITE).exec(fmt::format("PRAGMA user_version = {}", version));
        return readFile(path);
    };
    // Version 0 on a file that has tables must not pass for a new, empty save. The last case
    // spoils 8192 bytes from offset 4096 on, so the start of the file still looks like a sound
    // database.
    const std::pair<std::string, const char*> cases[] = {
        {withVersion(current + 1), "newer version"},
        {withVersion(99), "newer version"},
        {withVersion(0), "left as it is"},
        {std::string(5000, 'x'), "left as it is"},
        {sound.substr(0, sound.size() / 2), "left as it is"},
        {std::string(sound).replace(4096, 8192, 8192, '\xFF'), "left as it is"},
    };
    for (const auto& [bytes, message] : cases) {
        writeFixture(path, bytes);
        EXPECT_THAT([&] { restart(); }, ThrowsMessage<Error>(HasSubstr(message)));
        // Compared as a plain truth, since a failed comparison of the texts would print the whole
        // file.
        EXPECT_TRUE(readFile(path) == bytes) << message;
    }
}

/// The made-up players of the folder's save, as saved, by id. Compared whole, since a failure would print them all.
std::vector<std::string> madeUpPlayers(const fs::path& folder) {
    SQLite::Database save(savePath(folder).string());
    // Ordered by id, so that two worlds can be compared player by player.
    SQLite::Statement row(save,
                          "SELECT state FROM players WHERE uid IN (SELECT uid FROM made_up_players) ORDER BY uid");
    std::vector<std::string> players;
    while (row.executeStep()) players.push_back(row.getColumn(0).getString());
    return players;
}

TEST_F(ServerTest, AServerThatOpensLaterServesItsPortsAtOnceAndSaysWhyItCannotOpen) {
    ServerOptions later = options;
    later.openLater = true;
    later.keptWorlds.clear();  // it opens while it makes its new save
    const TemporaryFolder fresh;
    later.dataFolder = fresh.path();
    {
        // Nothing opens it but the first request, which waits for the made-up players of its new save.
        const LocalServer opening(later, settings, content, clock, log);
        // The port can be asked for before the save is open, and the sign-in waits until it is.
        WireClient player{opening.port(), settings.text("signature_key")};
        player.signIn("a device of its own");
        opening.checkOpening();
        EXPECT_FALSE(madeUpPlayers(fresh.path()).empty());
    }

    const TemporaryFolder broken;
    // An opening bracket alone is unfinished JSON. This folder comes first in the list below, so
    // its file is found before the sound one, while the real folders supply the rest.
    writeFixture(broken.path() / "server" / "week.json", "[");
    const Content damaged(
        {broken.path(), content.locate("settings.json").parent_path(), content.locate("jsonconf.txt").parent_path()});
    const auto unreadable = ThrowsMessage<Error>(HasSubstr("week.json"));
    const TemporaryFolder other;
    later.dataFolder = other.path();
    LocalServer failing(later, settings, damaged, clock, log);
    failing.openInBackground();
    EXPECT_TRUE(toldInTime([&] { failing.checkOpening(); }, "week.json"))
        << "the server that could not open in the background never said so";
    // The failure is kept: whoever asks later gets the same reason as the check above, and a
    // client that signs in is refused as well.
    EXPECT_THAT([&] { failing.playerOfDevice(kDevice); }, unreadable);
    WireClient player{failing.port(), settings.text("signature_key")};
    EXPECT_THROW(player.signIn(kDevice), Error);
    // Told to open at once, it does not start.
    const TemporaryFolder third;
    // Without openLater the save is opened in the constructor, so the reason comes out of that.
    EXPECT_THAT([&] { LocalServer({.dataFolder = third.path()}, settings, damaged, clock, log); }, unreadable);
}

TEST_F(ServerTest, AnOpeningThatFailsInTheBackgroundIsLoggedOnceWhetherOrNotAnyoneAsks) {
    // A game that quits on its logo never looks at its server again: the reason must still reach the log, and a game
    // that was given it, and says so itself, gets no second line of it.
    const TemporaryFolder broken;
    writeFixture(broken.path() / "server" / "week.json", "[");
    const Content damaged(
        {broken.path(), content.locate("settings.json").parent_path(), content.locate("jsonconf.txt").parent_path()});
    std::mutex mutex;
    std::vector<std::string> lines;
    // The opening runs on another thread and may log from there, hence the lock.
    const Log logged(LogLevel::info, [&](LogLevel, std::string_view line) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(line);
    });
    ServerOptions later = options;
    later.openLater = true;
    const auto reason = testing::AllOf(HasSubstr("could not open"), HasSubstr("week.json"));
    {
        const TemporaryFolder data;
        later.dataFolder = data.path();
        LocalServer quitting(later, settings, damaged, clock, logged);
        // Nobody asks this server anything. It goes at the end of the block, and by then the
        // reason must have been logged.
        quitting.openInBackground();
    }
    EXPECT_THAT(lines, testing::ElementsAre(reason));
    lines.clear();
    {
        const TemporaryFolder data;
        later.dataFolder = data.path();
        LocalServer told(later, settings, damaged, clock, logged);
        told.openInBackground();
        // The caller gets the reason as an exception, and so the log must not repeat it.
        EXPECT_THROW(told.playerOfDevice(kDevice), Error);
    }
    EXPECT_THAT(lines, testing::Not(testing::Contains(reason)));
}

TEST_F(ServerTest, AServerCanGoWhileItIsStillOpeningInTheBackground) {
    // A game that quits on its logo drops its server while that opens, or fails to; the reason that the opening leaves
    // must still have somewhere to go (the sanitized build sees it leak, or read once freed, when it has not).
    const TemporaryFolder broken;
    writeFixture(broken.path() / "server" / "week.json", "[");
    const Content damaged(
        {broken.path(), content.locate("settings.json").parent_path(), content.locate("jsonconf.txt").parent_path()});
    ServerOptions later = options;
    later.openLater = true;
    later.keptWorlds.clear();  // it goes while it makes its new save
    // Once with sound content, where the opening is still at work, and once with content that
    // makes it fail. There is nothing to compare: the test passes when each server can be
    // destroyed without a crash or a hang.
    for (const Content* files : {&content, &damaged}) {
        for (int run = 0; run < 5; ++run) {
            const TemporaryFolder data;
            later.dataFolder = data.path();
            LocalServer leaving(later, settings, *files, clock, log);
            leaving.openInBackground();
        }
    }
}

TEST_F(ServerTest, ANewSaveBeginsAsTheKeptOneOfTheSameMakingAndADamagedOneIsMadeAgain) {
    // The fixture's own world, made with the same seed, is the measure for those started below.
    const std::vector<std::string> made = madeUpPlayers(folder.path());
    ASSERT_FALSE(made.empty());
    const TemporaryFolder kept;
    const auto keptFiles = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kept.path())) files.push_back(entry.path());
        return files;
    };
    // Each server on a folder of its own, as the tests start theirs.
    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    // Starts a server on a new folder with the given seed and the shared folder of kept worlds,
    // and gives back the made-up players that it began with. The folders stay until the end of the
    // test.
    const auto start = [&](std::uint64_t seed) {
        folders.push_back(std::make_unique<TemporaryFolder>());
        ServerOptions fresh = options;
        fresh.dataFolder = folders.back()->path();
        fresh.seed = seed;
        fresh.keptWorlds = kept.path();
        const LocalServer started(fresh, settings, content, clock, log);
        return madeUpPlayers(folders.back()->path());
    };

    // Nothing is kept yet, so this one makes its world and leaves one file behind.
    EXPECT_TRUE(start(options.seed) == made);
    ASSERT_EQ(keptFiles().size(), 1U);
    const fs::path file = keptFiles().front();
    const std::string sound = readFile(file);

    // What is kept is what a new save begins with.
    const std::string bytes = sound.substr(0, sound.size() - 64);
    const fs::path draft = writeFixture(kept.path() / "draft", bytes);
    SQLite::Database(draft.string(), SQLite::OPEN_READWRITE)
        .exec(
            "UPDATE players SET state = 'planted' WHERE uid = "
            "(SELECT min(uid) FROM made_up_players)");
    const std::string planted = readFile(draft);
    // Removed, since it lies in the folder whose files are counted below.
    fs::remove(draft);
    // Sealed with the sum of the changed bytes. With the old sum it would count as damaged and be
    // made again, and the planted state would never show.
    writeFixture(file, planted + sha256Hex(planted));
    EXPECT_EQ(start(options.seed).front(), "planted");

    // Another seed makes another world, and keeps it beside the first.
    EXPECT_FALSE(start(options.seed + 1) == made);
    EXPECT_EQ(keptFiles().size(), 2U);

    // One that is damaged, cut short or not a save is made again, as sound as before.
    const std::string damaged[] = {std::string(sound).replace(sound.size() / 2, 1, 1, sound[sound.size() / 2] ^ 1),
                                   sound.substr(0, sound.size() / 2), "", bytes + sha256Hex(bytes).replace(0, 1, "g"),
                                   std::string(5000, 'x') + sha256Hex(std::string(5000, 'x'))};
    for (const std::string& text : damaged) {
        writeFixture(file, text);
        EXPECT_TRUE(start(options.seed) == made);
        // The first start replaces the damaged file, and the second reads what the first has left.
        EXPECT_TRUE(start(options.seed) == made);
        EXPECT_EQ(keptFiles().size(), 2U);
    }

    // The folder holds the 64 last kept or read: older builds' go first.
    for (int i = 0; i < 63; ++i) {
        const fs::path older = writeFixture(kept.path() / fmt::format("older-{}.sqlite", i), "an older build's");
        fs::last_write_time(older, fs::file_time_type::clock::now() - std::chrono::hours(1 + i));
    }
    start(options.seed);  // Read, and so the last to go.
    // A third world makes 66 files, two over the limit, so 62 and 61 go and 60 stays.
    start(options.seed + 2);
    EXPECT_EQ(keptFiles().size(), 64U);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(kept.path() / "older-62.sqlite"));
    EXPECT_FALSE(fs::exists(kept.path() / "older-61.sqlite"));
    EXPECT_TRUE(fs::exists(kept.path() / "older-60.sqlite"));
}

TEST_F(ServerTest, ASaveFromBeforeNameKeysAndTheListOfMadeUpPlayersIsBroughtUpToDate) {
    // The name hides a zero-width space. Looking up DAVE below must find it all the same, so its
    // key has to leave out both the case and the invisible character.
    edit([](Player& player) { player.name = "Da\u200Bve"; });
    server.reset();
    std::size_t madeUp = 0;
    {
        // Counts the made-up players while their list still exists. The block closes the store
        // before the file is changed underneath it.
        Store store(folder.path(), false);
        madeUp = store.madeUpPlayers().size();
    }
    // The schema as it stood before.
    SQLite::Database(savePath(folder.path()).string(), SQLite::OPEN_READWRITE).exec(R"(
        DROP TABLE payments;
        DROP TABLE made_up_players;
        DROP INDEX players_by_name_key;
        ALTER TABLE players DROP COLUMN name_key;
        CREATE INDEX players_by_name ON players (name);
        DROP INDEX players_by_level; CREATE INDEX players_by_level ON players (level DESC);
        DROP INDEX players_by_power; CREATE INDEX players_by_power ON players (power DESC);
        DROP INDEX players_by_arena_score; CREATE INDEX players_by_arena_score ON players (arena_score DESC);
        DROP INDEX players_by_stars; CREATE INDEX players_by_stars ON players (stars DESC);
        DROP INDEX raid_scores_by_score;
        DROP INDEX arena_logs_by_defender;
        ALTER TABLE arena_logs DROP COLUMN points;
        DROP TABLE friends;
        DROP TABLE mails;
        ALTER TABLE players DROP COLUMN captain_level;
        ALTER TABLE players DROP COLUMN last_seen;
        DROP TABLE turntable_pays;
        DROP TABLE activity_scores;
        PRAGMA user_version = 3;)");

    // Opening the store is what brings the old file up to date.
    Store store(folder.path(), false);
    const auto rivals = store.madeUpPlayers();
    // Makes sure that the comparison below is not between two empty lists.
    EXPECT_GT(madeUp, 5U);
    EXPECT_EQ(rivals.size(), madeUp);
    // The list of made-up players was dropped, so the upgrade has to rebuild it without taking the
    // real player for one of them.
    EXPECT_FALSE(std::ranges::any_of(rivals, [&](const Standing& rival) { return rival.uid == uid; }));
    EXPECT_EQ(store.ownerOfName("DAVE"), uid);
    const Player player = store.findPlayer(uid).value();
    // Both values stand in columns that were dropped above, so they must have been filled again
    // from the player's saved state.
    const PlayerCard card = store.findCard(uid).value();
    EXPECT_EQ(card.captainLevel, findBy(player.hero, &HeroRecord::hero_id, player.captain)->level);
    EXPECT_EQ(card.lastSeen, player.friends.lastSeen);
    EXPECT_GT(card.lastSeen, 0);
}

TEST_F(ServerTest, OnlyASaveThatSomeoneCanSignInToHoldsAPlayer) {
    server.reset();
    EXPECT_TRUE(holdsPlayer(folder.path()));
    const TemporaryFolder other;
    EXPECT_FALSE(holdsPlayer(other.path()));
    const fs::path path = savePath(other.path());
    // The same world with none but the players that the server made up, then an empty file and a foreign one.
    fs::copy_file(savePath(folder.path()), path);
    // The made-up players stay in the table, but with no account left nobody can sign in. Having
    // players is therefore not enough to count.
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE)
        .exec("DELETE FROM sessions; DELETE FROM identities; DELETE FROM accounts");
    EXPECT_FALSE(holdsPlayer(other.path()));
    for (const std::string& bytes : {std::string(), std::string(5000, 'x')}) {
        writeFixture(path, bytes);
        EXPECT_FALSE(holdsPlayer(other.path())) << bytes.size();
    }
}

TEST_F(ServerTest, AStateRolledBackOrWrittenByAnotherConnectionIsReadAsSaved) {
    server.reset();
    Store store(folder.path(), false);
    Player player = store.findPlayer(uid).value();
    const Amount gold = player.gold;
    player.gold = gold + 1;
    // Inside the transaction the store must read its own write, and after the rollback the old
    // state. A parsed state kept from inside would show the wrong gold.
    EXPECT_THROW(store.transact([&] {
        store.savePlayer(player, {.uid = uid, .name = player.name});
        EXPECT_EQ(store.findPlayer(uid)->gold, gold + 1) << "inside the transaction";
        throw Error("after the write");
    }),
                 Error);
    EXPECT_EQ(store.findPlayer(uid)->gold, gold) << "rolled back";

    // Written past the store, which keeps parsed states. It must notice the change and not answer
    // from what it read before.
    SQLite::Database(savePath(folder.path()).string(), SQLite::OPEN_READWRITE)
        .exec(fmt::format("UPDATE players SET state = json_set(state, '$.record.gold', 7) WHERE uid = {}", uid));
    EXPECT_EQ(store.findPlayer(uid)->gold, 7);
}

TEST_F(ServerTest, OnlyTheStatesThatRequestsReadAreKeptParsed) {
    server.reset();
    Store store(folder.path(), false);
    EXPECT_EQ(store.statesKept(), 0u) << "the made-up players of the new save";
    Player player = store.findPlayer(uid).value();
    // The first read keeps the state of this player, and only that one.
    ASSERT_EQ(store.statesKept(), 1u);

    // Written and never read, as the players made up for a new save are.
    Player newcomer = player;
    newcomer.uid = store.nextUid();
    store.savePlayer(newcomer, {.uid = newcomer.uid, .name = "Newcomer"});
    // Saving alone keeps nothing, or a new save with its many made-up players would hold every one
    // of them in memory.
    EXPECT_EQ(store.statesKept(), 1u);
    EXPECT_EQ(store.findPlayer(newcomer.uid)->gold, player.gold);
    EXPECT_EQ(store.statesKept(), 2u);

    player.gold += 1;
    store.savePlayer(player, {.uid = uid, .name = player.name});
    // Saving a state that is already kept adds none, but the next read must still show the new
    // gold.
    EXPECT_EQ(store.statesKept(), 2u);
    EXPECT_EQ(store.findPlayer(uid)->gold, player.gold);
}

/// A save is written straight to text, as its value would dump: plain items in short, improved ones whole.
TEST_F(VeteranTest, AStateIsWrittenAsItsValueWouldDump) {
    // One item is improved and at least one more stands beside it, so the text is checked on more
    // than a lone item.
    edit([](Player& player) { player.prop.front()->strengthen = 3; });
    const Player player = saved();
    ASSERT_GT(player.prop.size(), 1u);
    EXPECT_EQ(jsonText(player), encode(player).dump());
}

TEST_F(ServerTest, AnUnreadablePlayerIsReportedAndNotOverwritten) {
    SQLite::Database database(savePath(folder.path()).string(), SQLite::OPEN_READWRITE);
    const std::string thisPlayer = " WHERE uid = " + std::to_string(uid);
    // The first is no JSON at all, and the second is sound JSON without anything that a player
    // needs.
    for (const std::string state : {"{broken", "{}"}) {
        database.exec("UPDATE players SET state = '" + state + "'" + thisPlayer);
        const Json reply = client.exchange(UserInfoRequest::kPath, client.prepare(UserInfoRequest::kPath, {}));
        EXPECT_EQ(decode<ErrorCode>(reply["ret"]), ErrorCode::serverFault);
        // The state must still be there as it was, so that it is not lost to a blank player
        // written over it.
        EXPECT_EQ(database.execAndGet("SELECT state FROM players" + thisPlayer).getString(), state);
    }
    EXPECT_THAT(logged(), HasSubstr("is damaged"));
}

}  // namespace
}  // namespace velmora::server
