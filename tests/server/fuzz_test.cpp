// Fuzzed requests to every route that the server has, and kills in the middle of bursts of them. The routes and
// their fields are read from the server itself, so that a route added later is fuzzed without being named here.
#include <SQLiteCpp/Database.h>
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "rules/api/session.h"
#include "rules/signature.h"
#include "server/call.h"
#include "server/routes.h"
#include "server/save/save_file.h"
#include "server/server_fixture.h"
#include "server/server_process.h"
#include "support/mutate.h"
#include "wire/damage.h"

namespace velmora::server {
namespace {

/// CI sets VELMORA_FUZZ_REQUESTS to send many more.
int fuzzedRequests(int byDefault) {
    const char* set = std::getenv("VELMORA_FUZZ_REQUESTS");
    return set ? std::stoi(set) : byDefault;
}

/// Writes requests from what the player owns and what the server has said: most are well formed and name real
/// heroes, items, goods, friends and tiers, so that they get past the reading of fields into the handlers.
class RequestWriter {
public:
    explicit RequestWriter(std::uint64_t seed) : random(seed) {}

    /// Every number and short text in it may be sent from now on, most often in a field of the name that it had.
    void learn(const Json& json, const std::string& name = "") {
        if (const auto number = json.asInteger()) {
            remember(numbers[name], *number);
            remember(numbers[""], *number);
        } else if (const auto text = json.asText(); text && text->size() <= 40) {
            remember(texts[name], *text);
            remember(texts[""], *text);
        }
        if (!json.items().empty() &&
            std::ranges::all_of(json.items(), [](const Json& item) { return item.asInteger().has_value(); })) {
            std::string list;
            for (const Json& item : json.items()) list += (list.empty() ? "" : ",") + item.dump();
            remember(lists[name], list);
        }
        for (const Json& item : json.items()) learn(item, name);
        for (const auto& [member, value] : json.members()) learn(value, member);
    }

    /// A request that was read and taken, or refused for what it asked, to send again with a change; or a new one.
    Form write(std::string_view path, const std::vector<RequestField>& fields) {
        const auto taken = samples.find(path);
        if (taken == samples.end() || random.chance(0.4)) return write(fields);
        Form form = random.pick(taken->second);
        if (fields.empty() || random.chance(0.5)) return mutated(form, random);
        const RequestField& field = random.pick(fields);
        form[field.name] = value(field);
        return form;
    }

    void taken(std::string_view path, const Form& form) {
        auto& forms = samples[path];
        if (forms.size() < 20) forms.push_back(form);
    }

    Form write(const std::vector<RequestField>& fields) {
        Form form;
        for (const RequestField& field : fields) {
            if (field.optional && random.chance(0.3)) continue;
            if (random.chance(0.03)) continue;
            form[field.name] = value(field);
        }
        if (random.chance(0.03)) form["unheard_of"] = number("");
        return form;
    }

    Random random;

private:
    template <class T>
    static void remember(std::pair<std::set<T>, std::vector<T>>& known, const T& value) {
        if (known.first.insert(value).second) known.second.push_back(value);
    }

    /// One of those seen under the name, or under any.
    template <class T>
    const std::vector<T>* knownFor(std::map<std::string, std::pair<std::set<T>, std::vector<T>>>& known,
                                   std::string_view name) {
        const auto named = known.find(std::string(name));
        if (named != known.end() && random.chance(0.7)) return &named->second.second;
        const auto any = known.find("");
        return any == known.end() ? nullptr : &any->second.second;
    }

    std::string value(const RequestField& field) {
        if (random.chance(0.04)) return random.pick(kOddValues);
        switch (field.kind) {
            case FieldKind::number: return number(field.name);
            case FieldKind::flag: return random.chance(0.5) ? "1" : "0";
            case FieldKind::numbers: {
                if (const auto* known = knownFor(lists, field.name); known && random.chance(0.5)) {
                    return random.pick(*known);
                }
                std::string list = number(field.name);
                for (int more = random.between(0, 3); more > 0; --more) list += "," + number(field.name);
                return list;
            }
            case FieldKind::text: {
                const auto* known = knownFor(texts, field.name);
                if (known && random.chance(0.5)) return random.pick(*known);
                if (random.chance(0.3)) return number(field.name);
                return random.pick(kOddTexts);
            }
        }
        return "";
    }

    std::string number(std::string_view name) {
        const auto* known = knownFor(numbers, name);
        // Switches, kinds, counts and places are small.
        if (!known || random.chance(0.3)) {
            return std::to_string(random.chance(0.4) ? random.between(0, 1)
                                                     : random.between(0, random.chance(0.7) ? 6 : 40));
        }
        const std::int64_t chosen = random.pick(*known);
        return std::to_string(random.chance(0.15) ? chosen + random.between(-1, 1) : chosen);
    }

    static constexpr std::array kOddValues{"",           "-1", "x",  "1.5", "99999999999999999999",
                                           "2147483648", " 1", "1,", ",",   "0x10"};
    static constexpr std::array kOddTexts{
        "",
        "Wren",
        "  ",
        "a\u200Bb",
        "'; DROP TABLE players; --",
        "%s%n{}",
        "[]",
        "{\"id\":1}",
        "\xF0\x9F\x92\x80",
        "../../save.sqlite",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};
    /// By the name of the field or member that they were seen in, and all of them by "".
    std::map<std::string, std::pair<std::set<std::int64_t>, std::vector<std::int64_t>>> numbers;
    std::map<std::string, std::pair<std::set<std::string>, std::vector<std::string>>> texts;
    std::map<std::string, std::pair<std::set<std::string>, std::vector<std::string>>> lists;
    std::map<std::string_view, std::vector<Form>> samples;
};

/// What no request may ever leave behind.
void expectSound(const Player& player, std::string_view after) {
    SCOPED_TRACE(after);
    EXPECT_THAT((std::array{player.gold, player.cash, player.energy, player.survival}), testing::Each(testing::Ge(0)));
    std::set<Id> ownedIds;
    for (const PropPtr& item : player.prop) {
        EXPECT_GT(item->amount, 0) << item->prop_id;
        EXPECT_TRUE(ownedIds.insert(item->id).second) << "owned id " << item->id << " twice";
    }
    std::set<Id> heroes;
    for (const HeroPtr& hero : player.hero) EXPECT_TRUE(heroes.insert(hero->hero_id).second) << hero->hero_id;
}

class FuzzTest : public VeteranTest {
protected:
    FuzzTest() {
        const Player player = saved();
        writer.learn(encode(player));
        // What no reply names.
        writer.learn(Json::parse(fmt::format(R"({{"shop": [{}, {}, {}]}})", ShopTypeConstants::ARENA,
                                             ShopTypeConstants::PLUNDER, ShopTypeConstants::MALL)));
        // Nor a single purchase or a quest as requests do, which the many numbers of the replies would crowd out.
        writer.learn(encode(1), "buy_num");
        for (const TaskPtr& quest : player.quest) writer.learn(encode(quest->id), "qid");
    }

    /// Changes whenever the save has, whoever wrote it.
    std::int64_t saveVersion() { return watcher.execAndGet("PRAGMA data_version").getInt64(); }

    /// All that the save holds but the sessions, where a refused request's number counts, into `into`. Each value
    /// goes straight in: the save holds large ones, which every request would copy again and again.
    void readContents(std::string& into) {
        into.clear();
        SQLite::Statement tables(
            watcher, "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sessions' ORDER BY name");
        while (tables.executeStep()) {
            SQLite::Statement rows(watcher, fmt::format(R"(SELECT * FROM "{}")", tables.getColumn(0).getString()));
            while (rows.executeStep()) {
                for (int index = 0; index < rows.getColumnCount(); ++index) {
                    const SQLite::Column column = rows.getColumn(index);
                    // What getString() gives, without the copy.
                    const char* bytes = static_cast<const char*>(column.getBlob());
                    into.append(bytes, static_cast<std::size_t>(column.getBytes()));
                    into += '\x1f';
                }
            }
            into += '\x1e';
        }
    }

    /// The save's contents, read again only once it has been written since they were last read.
    const std::string& contents() {
        if (const std::int64_t version = saveVersion(); version != _contentsVersion) {
            readContents(_contents);
            _contentsVersion = version;
        }
        return _contents;
    }

    /// Sends one request to the route and judges the answer. Tells the answer's `ret`; a reply outside the envelope,
    /// which a payment service reads, counts as 0.
    std::int64_t fuzz(std::string_view path) {
        const Form fields = writer.write(path, routes.find(path)->fields);
        // Numbered as the game numbers them: from 1 again in a new session.
        Form numbered = fields;
        numbered["request_num"] = std::to_string(++requestNum);
        const std::string body = formText(client.prepare(path, std::move(numbered)));
        SCOPED_TRACE(std::string(path) + ' ' + body);
        const std::string& contentsBefore = contents();
        const std::int64_t before = saveVersion();
        const std::optional<std::string> reply = client.post(path, body);
        EXPECT_TRUE(reply);
        const Json answer = Json::parse(reply.value_or("{}"));
        const std::int64_t ret = answer["ret"].asInteger().value_or(0);
        EXPECT_NE(ret, static_cast<int>(ErrorCode::serverFault));
        if (ret != static_cast<int>(ErrorCode::badRequest)) writer.taken(path, fields);
        if (ret != 0) {
            // Read again beside what it held before, only if it was written at all; then it is what it holds.
            if (const std::int64_t after = saveVersion(); after != _contentsVersion) {
                readContents(_readAgain);
                EXPECT_TRUE(_readAgain == contentsBefore) << "a refusal changed the save";
                std::swap(_readAgain, _contents);
                _contentsVersion = after;
            }
            if (ret == static_cast<int>(ErrorCode::sessionEnded)) {
                client.signIn(kDevice);
                requestNum = 0;
            }
        } else {
            // Else the watch on the save would see nothing.
            changedTheSave += saveVersion() != before;
            writer.learn(answer["data"]);
            expectSound(saved(), "the answer");
        }
        return ret;
    }

    const Routes routes;
    int changedTheSave = 0;
    std::int64_t requestNum = 0;
    RequestWriter writer{fuzzSeed()};
    SQLite::Database watcher{savePath(folder.path()).string(), SQLite::OPEN_READONLY};

private:
    std::int64_t _contentsVersion = -1;
    std::string _contents;
    std::string _readAgain;
};

/// The requests are shared among players on servers of their own, so that they are sent side by side.
constexpr int kShards = 8;

class FuzzShard : public FuzzTest, public testing::WithParamInterface<int> {};

TEST_P(FuzzShard, EveryRouteRefusesWhatIsWrongWithoutAChangeAndTakesWhatIsRightSoundly) {
    writer.random = Random(fuzzSeed() * kShards + static_cast<std::uint64_t>(GetParam()));
    // Half of them with every timed activity open all week, so that their claims are taken as well as refused.
    if (GetParam() % 2 == 1) {
        std::vector<CalendarRow> calendar = server->calendar();
        for (CalendarRow& row : calendar)
            row = {.type = row.type, .name = row.name, .from = "cycle", .cycle = 7, .days = 7};
        server->setCalendar(calendar);
    }
    const std::vector<std::string_view> paths = routes.paths();
    std::map<std::string_view, std::map<std::int64_t, int>> answers;
    for (int sent = fuzzedRequests(3000) / kShards; sent > 0 && !HasFailure(); --sent) {
        const std::string_view path = writer.random.pick(paths);
        ++answers[path][fuzz(path)];
    }
    // Each route is reached: something is read whole and taken, or refused for what it asks. Those that chance
    // passed by are given more tries.
    const auto reached = [&](std::string_view path) {
        return std::ranges::any_of(
            answers[path], [](const auto& answer) { return answer.first != static_cast<int>(ErrorCode::badRequest); });
    };
    for (const std::string_view path : paths) {
        for (int tries = 0; tries < 400 && !reached(path) && !HasFailure(); ++tries) ++answers[path][fuzz(path)];
        std::string counts;
        for (const auto& [code, count] : answers[path]) counts += fmt::format(" {}:{}", code, count);
        EXPECT_TRUE(reached(path)) << path << " was never reached; answers:" << counts;
    }
    EXPECT_GT(changedTheSave, 20);
}

INSTANTIATE_TEST_SUITE_P(Shards, FuzzShard, testing::Range(0, kShards));

/// The player as the save holds it, from outside the server.
std::string savedState(SQLite::Database& save, Id uid) {
    SQLite::Statement query(save, "SELECT state FROM players WHERE uid = ?");
    query.bind(1, uid);
    return query.executeStep() ? query.getColumn(0).getString() : "";
}

/// The number of the latest request that the server answered, or would have answered but for a kill.
std::int64_t lastNumber(SQLite::Database& save, Id uid) {
    SQLite::Statement query(save, "SELECT request_num FROM sessions WHERE uid = ?");
    query.bind(1, uid);
    return query.executeStep() ? query.getColumn(0).getInt64() : -1;
}

/// Bursts of numbered requests to every route, each cut off by a kill. After the restart the save holds the player
/// exactly as the last answer left it: that request, sent again, gets the answer that it got, and the one that the kill
/// cut off is either in the save already, and then answered as it was, or applied now.
TEST_F(FuzzTest, AKillInABurstOfRequestsToEveryRouteLosesNoAnswerAndAppliesNoneTwice) {
    const std::vector<std::string_view> paths = routes.paths();
    struct Sent {
        std::string_view path;
        Form fields;
        Form form;
    };
    const auto sendable = [&](std::string_view path) {
        Form fields = writer.write(path, routes.find(path)->fields);
        Form form = client.prepare(path, fields);
        return Sent{path, std::move(fields), std::move(form)};
    };
    std::set<std::string_view> cutOff;
    std::set<std::string_view> answeredPaths;
    // Each burst goes on through the routes, in an order of their own, where the last one stopped.
    std::vector<std::string_view> order = paths;
    writer.random.shuffle(order);
    std::size_t next = 0;
    const auto nextPath = [&] { return order[next++ % order.size()]; };
    const int rounds = std::max(8, fuzzedRequests(3000) / 1000);
    // More bursts, until each route has been answered in one.
    for (int round = 0; round < rounds || (answeredPaths.size() < paths.size() && round < 5 * rounds); ++round) {
        server.reset();
        ServerProcess process(folder.path());
        client.setPort(process.port());
        SQLite::Database save(savePath(folder.path()).string(), SQLite::OPEN_READONLY);
        std::optional<Sent> lastAnswered;
        std::string lastReply;
        std::string stateAfterLast;
        Sent pending = sendable(nextPath());
        std::jthread killer;
        for (int sent = 0; sent < 2000; ++sent) {
            const std::optional<std::string> reply = client.post(pending.path, formText(pending.form));
            if (!reply) break;
            const Json answer = Json::parse(*reply);
            ASSERT_NE(answer["ret"].asInteger(), static_cast<int>(ErrorCode::serverFault)) << pending.path;
            if (answer["ret"].asInteger() == static_cast<int>(ErrorCode::sessionEnded)) {
                // Another device took the account; a new session counts from 1 again.
                client = WireClient(process.port(), settings.text("signature_key"));
                try {
                    client.signIn(kDevice);
                } catch (const Error&) {
                    break;  // Killed meanwhile.
                }
                lastAnswered.reset();
                stateAfterLast = savedState(save, uid);
            } else {
                writer.learn(answer["data"]);
                if (answer["ret"].asInteger() != static_cast<int>(ErrorCode::badRequest)) {
                    writer.taken(pending.path, pending.fields);
                }
                lastAnswered = pending;
                lastReply = *reply;
                stateAfterLast = savedState(save, uid);
                answeredPaths.insert(pending.path);
            }
            pending = sendable(nextPath());
            if (sent > 0) continue;
            killer = std::jthread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(writer.random.between(20, 400)));
                process.stop(SIGKILL);
            });
        }
        ASSERT_TRUE(killer.joinable());
        killer.join();
        cutOff.insert(pending.path);

        ServerProcess again(folder.path());
        client.setPort(again.port());
        SCOPED_TRACE(std::string("answered last: ") + std::string(lastAnswered ? lastAnswered->path : "none") +
                     ", cut off: " + std::string(pending.path));
        const bool cutOffWasApplied = lastNumber(save, uid) == std::stoll(pending.form.at("request_num"));
        if (!cutOffWasApplied) {
            EXPECT_TRUE(savedState(save, uid) == stateAfterLast) << "an answered request was lost";
            if (lastAnswered && routes.find(lastAnswered->path)->onResend == OnResend::storedReply) {
                EXPECT_EQ(client.post(lastAnswered->path, formText(lastAnswered->form)), lastReply);
                EXPECT_TRUE(savedState(save, uid) == stateAfterLast) << "a resend was applied again";
            }
        }
        const std::string stateBefore = savedState(save, uid);
        const Json answer = Json::parse(client.post(pending.path, formText(pending.form)).value());
        EXPECT_NE(answer["ret"].asInteger(), static_cast<int>(ErrorCode::staleRequest));
        if (cutOffWasApplied && routes.find(pending.path)->onResend == OnResend::storedReply) {
            EXPECT_TRUE(savedState(save, uid) == stateBefore) << "the request that was cut off was applied twice";
        }
        EXPECT_EQ(save.execAndGet("PRAGMA integrity_check").getString(), "ok");
        again.stop(SIGTERM);
        restart();
        expectSound(saved(), "the restart");
    }
    EXPECT_EQ(answeredPaths.size(), paths.size()) << "not every route was answered in a burst";
    EXPECT_GE(cutOff.size(), 4U);
}

}  // namespace
}  // namespace velmora::server
