/*
 * Opens a folder's SQLite save and brings its schema up to the present version, or looks at a save
 * without changing it. The schema's version is kept in the file's `user_version`, which doubles as
 * the index of the next migration to run. `openSave` inspects an existing file read-only before it
 * opens it for writing, so a damaged, foreign or newer save is refused before anything touches it;
 * only then are the connection's settings made and the missing migrations run.
 */
#include "server/save/save_file.h"

#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>

#include "base/error.h"
#include "base/files.h"

namespace velmora::server {
namespace {

namespace fs = std::filesystem;

/// Step N takes a save from version N to N + 1. A step that has been released never changes.
constexpr std::array kMigrations = {
    R"(
    -- `state` is the whole player; the other columns repeat what the leaderboards need.
    CREATE TABLE players (
        uid INTEGER PRIMARY KEY, name TEXT NOT NULL COLLATE NOCASE, vip INTEGER NOT NULL, captain INTEGER NOT NULL,
        level INTEGER NOT NULL, power INTEGER NOT NULL, arena_score INTEGER NOT NULL, stars INTEGER NOT NULL,
        state TEXT NOT NULL);
    CREATE INDEX players_by_name ON players (name);
    CREATE INDEX players_by_level ON players (level DESC);
    CREATE INDEX players_by_power ON players (power DESC);
    CREATE INDEX players_by_arena_score ON players (arena_score DESC);
    CREATE INDEX players_by_stars ON players (stars DESC);

    -- Whoever knows a device id, an account id or a session key can play, so only their digests are kept.
    CREATE TABLE identities (digest TEXT PRIMARY KEY, uid INTEGER NOT NULL REFERENCES players) WITHOUT ROWID;
    CREATE TABLE accounts (
        name TEXT PRIMARY KEY COLLATE NOCASE, salt TEXT NOT NULL, hash TEXT NOT NULL,
        uid INTEGER NOT NULL REFERENCES players) WITHOUT ROWID;
    CREATE TABLE sessions (
        uid INTEGER PRIMARY KEY REFERENCES players, digest TEXT NOT NULL UNIQUE,
        request_num INTEGER NOT NULL DEFAULT 0, request_digest TEXT NOT NULL DEFAULT '',
        reply TEXT NOT NULL DEFAULT '');
    )",
    R"(
    CREATE TABLE arena_logs (
        id INTEGER PRIMARY KEY, attacker INTEGER NOT NULL REFERENCES players,
        defender INTEGER NOT NULL REFERENCES players, won INTEGER NOT NULL, time INTEGER NOT NULL, log TEXT NOT NULL);
    CREATE INDEX arena_logs_by_attacker ON arena_logs (attacker);
    )",
    R"(
    -- The best score of each player on each evening of the score battle.
    CREATE TABLE raid_scores (
        day INTEGER NOT NULL, uid INTEGER NOT NULL REFERENCES players, score INTEGER NOT NULL,
        PRIMARY KEY (day, uid)) WITHOUT ROWID;
    )",
    R"(
    -- Names are told apart by what shows of them; the store fills in the keys of names saved before.
    ALTER TABLE players ADD COLUMN name_key TEXT NOT NULL DEFAULT '';
    DROP INDEX players_by_name;
    CREATE INDEX players_by_name_key ON players (name_key);

    -- The boards are read in order, and of two with the same value the older stands higher.
    DROP INDEX players_by_level;
    DROP INDEX players_by_power;
    DROP INDEX players_by_arena_score;
    DROP INDEX players_by_stars;
    CREATE INDEX players_by_level ON players (level DESC, uid);
    CREATE INDEX players_by_power ON players (power DESC, uid);
    CREATE INDEX players_by_arena_score ON players (arena_score DESC, uid);
    CREATE INDEX players_by_stars ON players (stars DESC, uid);
    CREATE INDEX raid_scores_by_score ON raid_scores (day, score DESC, uid);

    -- The players whom nobody can sign in as.
    CREATE TABLE made_up_players (uid INTEGER PRIMARY KEY REFERENCES players);
    INSERT INTO made_up_players
        SELECT uid FROM players WHERE uid NOT IN (SELECT uid FROM identities UNION SELECT uid FROM accounts);
    )",
    R"(
    -- What the payment services reported, one row for each of their trades. `credited` is 1 once the diamonds are
    -- the player's, and `confirmed` 1 once the game has been told.
    CREATE TABLE payments (
        trade TEXT PRIMARY KEY, edition TEXT NOT NULL, order_id TEXT NOT NULL UNIQUE, uid INTEGER NOT NULL,
        pack INTEGER NOT NULL, amount INTEGER NOT NULL, openid TEXT NOT NULL, state TEXT NOT NULL,
        credited INTEGER NOT NULL DEFAULT 0, cash INTEGER NOT NULL DEFAULT 0, confirmed INTEGER NOT NULL DEFAULT 0,
        time INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX payments_owed ON payments (openid) WHERE credited = 0 AND state = 'paid';
    )",
    R"(
    -- The points of each fight, for the battle logs of both sides, which the defenders read too.
    ALTER TABLE arena_logs ADD COLUMN points INTEGER NOT NULL DEFAULT 0;
    CREATE INDEX arena_logs_by_defender ON arena_logs (defender);
    )",
    R"(
    -- Both sides of a friendship (status 1), and each request (status 0), kept by the player asked.
    CREATE TABLE friends (
        uid INTEGER NOT NULL REFERENCES players, fuid INTEGER NOT NULL REFERENCES players, status INTEGER NOT NULL,
        atime INTEGER NOT NULL, gift INTEGER NOT NULL, PRIMARY KEY (uid, fuid)) WITHOUT ROWID;
    CREATE INDEX friends_by_fuid ON friends (fuid);
    -- Attachments are a JSON list. A sender of 0 is the game.
    CREATE TABLE mails (
        id INTEGER PRIMARY KEY, uid INTEGER NOT NULL REFERENCES players, fuid INTEGER NOT NULL, name TEXT NOT NULL,
        msg TEXT NOT NULL, ct INTEGER NOT NULL, status INTEGER NOT NULL, props TEXT NOT NULL);
    CREATE INDEX mails_by_uid ON mails (uid, id);
    )",
    R"(
    -- What the friend lists show of a player besides the leaderboards' columns.
    ALTER TABLE players ADD COLUMN captain_level INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE players ADD COLUMN last_seen INTEGER NOT NULL DEFAULT 0;
    UPDATE players SET
        captain_level = coalesce((SELECT json_extract(h.value, '$.level') FROM json_each(state, '$.record.hero') h
                                  WHERE json_extract(h.value, '$.hero_id') = captain LIMIT 1), 0),
        last_seen = coalesce(json_extract(state, '$.friends.lastSeen'), 0);
    )",
    R"(
    -- What each player recharged in each window of the turntable, for its board.
    CREATE TABLE turntable_pays (
        start INTEGER NOT NULL, uid INTEGER NOT NULL REFERENCES players, pay INTEGER NOT NULL,
        PRIMARY KEY (start, uid)) WITHOUT ROWID;
    CREATE INDEX turntable_pays_by_pay ON turntable_pays (start, pay DESC, uid);
    )",
    R"(
    -- What each player scored in each window of the activities that rank their players, for their boards.
    CREATE TABLE activity_scores (
        type INTEGER NOT NULL, start INTEGER NOT NULL, uid INTEGER NOT NULL REFERENCES players,
        score INTEGER NOT NULL, PRIMARY KEY (type, start, uid)) WITHOUT ROWID;
    CREATE INDEX activity_scores_by_score ON activity_scores (type, start, score DESC, uid);
    )",
};

// The version that a fully migrated save has: with ten steps, the last one, at index 9, takes a
// save from 9 to 10. A step added at the end raises it, and one put in between would shift what
// the saved numbers mean.
constexpr int kVersion = kMigrations.size();

int versionOf(SQLite::Database& database) { return database.execAndGet("PRAGMA user_version").getInt(); }

/// Looks without writing.
void inspect(const fs::path& path) {
    // Opened read-only, so a missing file is an exception here and is not created.
    SQLite::Database database(path.string(), SQLite::OPEN_READONLY);
    const int version = versionOf(database);
    if (version > kVersion) {
        throw Error(fmt::format("the save {} was made by a newer version of the game", path.string()));
    }
    // SQLite gives a new file the version 0, so 0 alone does not tell an empty database from
    // another program's. A file of version 0 without tables passes and is filled by `migrate`; one
    // that has tables already is not a save of this game.
    const bool foreign =
        version < 0 || (version == 0 && database.execAndGet("SELECT count(*) FROM sqlite_schema").getInt() > 0);
    // The argument 1 stops the check at the first problem found. A sound file gives the single row
    // "ok", and a foreign one is refused without being read through.
    if (foreign || database.execAndGet("PRAGMA quick_check(1)").getString() != "ok") {
        throw SQLite::Exception("it is damaged");
    }
}

// Runs the steps from the save's version up: a save of version 7 gets the steps at 7, 8 and 9.
// Each step has a transaction of its own, so a failure at step 8 leaves a whole save of version 8,
// and the next opening goes on from there.
void migrate(SQLite::Database& database) {
    for (int version = versionOf(database); version < kVersion; ++version) {
        SQLite::Transaction transaction(database);
        database.exec(kMigrations[version]);
        database.exec(fmt::format("PRAGMA user_version = {}", version + 1));
        transaction.commit();
    }
}

}  // namespace

fs::path savePath(const fs::path& folder) { return folder / "save.sqlite"; }

// Damage arrives as an SQLite::Exception and a newer version as an Error, since the rewording is
// done in `openSave` alone. A caller must be ready for both.
void checkSave(const fs::path& file) { inspect(file); }

SQLite::Database openSave(const fs::path& folder, bool flushToDisk, bool checked) {
    const fs::path path = savePath(folder);
    try {
        // A file that does not exist yet has nothing to inspect, and the read-only opening would
        // throw for it.
        if (!checked && fs::exists(path)) inspect(path);
        SQLite::Database database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // SQLite gives the `-wal` and `-shm` files the permissions of the main file, so these are
        // narrowed before the next lines switch to WAL and create them.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        // With FULL each commit waits until the log is on the disk. With OFF SQLite leaves the
        // writing to the system: a crash of the process loses nothing that was committed, but a
        // power cut can lose or damage the save.
        database.exec(flushToDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
        // The journal mode stays in the file, but foreign keys are a setting of the connection and
        // must be turned on at each opening. Neither can be changed inside a transaction, so this
        // comes before `migrate`.
        database.exec("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
        migrate(database);
        return database;
    } catch (const SQLite::Exception& error) {
        // Only SQLite's own exceptions are reworded, among them the one that `inspect` throws for
        // damage. The Error for a newer version goes through with its own message.
        throw Error(fmt::format("the save {} cannot be read and was left as it is: {}", path.string(), error.what()));
    }
}

// Signing in takes a row in `identities` or `accounts`, and both tables exist from the first
// migration on, so older saves answer too without being migrated. EXISTS stops at the first row
// found.
bool holdsPlayer(const fs::path& folder) {
    const fs::path path = savePath(folder);
    try {
        if (!fs::is_regular_file(path)) return false;
        SQLite::Database database(path.string(), SQLite::OPEN_READONLY);
        return database.execAndGet("SELECT EXISTS (SELECT 1 FROM identities UNION ALL SELECT 1 FROM accounts)")
                   .getInt() != 0;
    } catch (const std::exception&) {
        // A file that is no database, or one without these tables, ends here as well and counts as
        // holding nobody.
        return false;
    }
}

}  // namespace velmora::server
