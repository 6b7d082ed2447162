#include "base/settings.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "support/files.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SettingsTest : public testing::Test {
protected:
    SettingsTest() { writeFixture(folder.path() / "settings.json", R"({"a": "x", "b": "x", "c": "x", "on": false})"); }

    /// Over the defaults, what config/velmora/settings.json gives and the variable VELMORA_C=variable.
    Settings withUserChoices() {
        const ScopedVariable config("XDG_CONFIG_HOME", (folder.path() / "config").string());
        const ScopedVariable variable("VELMORA_C", "variable");
        Settings settings(content);
        settings.applyUserChoices();
        return settings;
    }

    TemporaryFolder folder;
    Content content{{folder.path()}};
};

TEST_F(SettingsTest, VariablesWinOverTheFileAndThatOverTheDefaults) {
    writeFixture(folder.path() / "config/velmora/settings.json", R"({"b": "file", "c": "file", "on": true})");
    const Settings settings = withUserChoices();

    EXPECT_EQ(settings.text("a") + " " + settings.text("b") + " " + settings.text("c"), "x file variable");
    EXPECT_TRUE(settings.flag("on"));
    // A size or a place that the game keeps by itself gives way only to one that is chosen.
    EXPECT_FALSE(settings.chosen("a"));
    EXPECT_TRUE(settings.chosen("b") && settings.chosen("c"));
}

TEST_F(SettingsTest, ABadFileIsReportedWithItsNameAndTheLineOrKey) {
    for (const auto& [text, culprit] : {std::pair{"{\n\n,}", "line 3"},
                                        {R"({"sise": 1})", "sise"},
                                        {R"({"on": "perhaps"})", "\"on\""},
                                        {R"({"a": []})", "\"a\""},
                                        {"[]", "object"}}) {
        const auto file = writeFixture(folder.path() / "mine.json", text);
        EXPECT_THAT([&] { Settings(content).applyFile(file); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("mine.json"), HasSubstr(culprit))));
    }
}

TEST_F(SettingsTest, AValueThatCannotBeReadNamesWhereItCameFrom) {
    const auto config = writeFixture(folder.path() / "config/velmora/settings.json", R"({"b": "file", "c": "file"})");
    Settings settings = withUserChoices();

    const auto refusal = [&](std::string_view name) {
        try {
            settings.parsed(name, [](const std::string& text) -> int { throw Error('"' + text + "\" is no number"); });
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(refusal("a"), (folder.path() / "settings.json").string() + ": \"x\" is no number");
    EXPECT_EQ(refusal("b"), config.string() + ": \"file\" is no number");
    EXPECT_EQ(refusal("c"), "VELMORA_C: \"variable\" is no number");
    settings.set("b", "flag", "--b");
    EXPECT_EQ(refusal("b"), "--b: \"flag\" is no number");
}

TEST_F(SettingsTest, NoNameReachesOutsideTheContent) {
    const Content inner({folder.path() / "inner"});
    writeFixture(folder.path() / "inner/a/b.txt", "b");
    EXPECT_EQ(inner.read("a/b.txt"), "b");
    for (const std::string& name : {std::string("../settings.json"), std::string("a/../../settings.json"),
                                    (folder.path() / "settings.json").string()}) {
        EXPECT_THROW(inner.find(name), Error) << name;
    }
}

TEST_F(SettingsTest, ASharedTextIsReadOnceWhileItsFileStaysTheSame) {
    namespace fs = std::filesystem;
    const fs::path file = folder.path() / "tables.txt";
    // In place, so that it stays the same file.
    const auto writeAt = [](const fs::path& path, std::string_view text, fs::file_time_type changed) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        fs::last_write_time(path, changed);
    };
    writeAt(file, "first", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_NE(content.readShared("tables.txt"), content.readShared("tables.txt"));  // nobody holds them

    const auto held = Content::shareTextsWhileHeld();
    const auto first = content.readShared("tables.txt");
    EXPECT_EQ(*first, "first");
    EXPECT_EQ(Content({folder.path()}).readShared("tables.txt"), first);
    // Written anew in its place, each time told from the last by one fact alone: its size, its time of change, or
    // the file itself.
    const std::function<void(fs::file_time_type)> rewrites[] = {
        [&](fs::file_time_type changed) { writeAt(file, "second", changed); },
        [&](fs::file_time_type changed) { writeAt(file, "third!", changed - std::chrono::hours(1)); },
        [&](fs::file_time_type changed) {
            writeFixture(folder.path() / "draft.txt", "fourth");
            fs::last_write_time(folder.path() / "draft.txt", changed);
            fs::rename(folder.path() / "draft.txt", file);
        },
    };
    for (const auto& rewrite : rewrites) {
        const std::string before = *content.readShared("tables.txt");
        rewrite(fs::last_write_time(file));
        const auto after = content.readShared("tables.txt");
        EXPECT_EQ(*after, readFile(file));
        EXPECT_NE(*after, before);
        EXPECT_EQ(content.readShared("tables.txt"), after);  // and kept in its turn
    }
    // Of a file that changed just now, the text is given as it is and read again the next time: a text written again
    // at once may show the same time of change.
    writeAt(file, "fifth!", fs::file_time_type::clock::now());
    const fs::file_time_type changed = fs::last_write_time(file);
    EXPECT_EQ(*content.readShared("tables.txt"), "fifth!");
    writeAt(file, "sixth!", changed);
    EXPECT_EQ(*content.readShared("tables.txt"), "sixth!");
}
}  // namespace
}  // namespace velmora
