/*
 * Checks the texts looked up by key and the small store of saved values, both against real files
 * in temporary folders. The texts are joined from the JSON files of the content's roots, may be
 * shared between readers, and can be read at once, at the first lookup or ahead on a thread. The
 * store is closed and reopened on the same file to show what survives, including when that file is
 * damaged.
 */
#include <gmock/gmock.h>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/scope.h"
#include "host/native/key_value_store.h"
#include "host/native/localization.h"
#include "support/files.h"
#include "support/waiting.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Localization, JoinsTheTextsOfEveryRootAndNamesFaults) {
    TemporaryFolder written, generated;
    const Content content({written.path(), generated.path()});
    writeFixture(written.path() / "texts/a.json", R"({"HELLO": "Hello"})");
    writeFixture(generated.path() / "texts/b.json", R"({"BYE": "Bye"})");
    const Localization texts(content);
    EXPECT_EQ(texts.getValueByKey("HELLO") + texts.getValueByKey("BYE"), "HelloBye");
    EXPECT_EQ(texts.findText("invalid"), nullptr);

    // Only b.json changes from case to case; a.json keeps HELLO. The first case therefore clashes
    // across two roots, the second within one file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"HELLO": "Hi"})", "\"HELLO\" is already given in"},
        {R"({"BYE": "Bye", "BYE": "Farewell"})", "\"BYE\" is already given in"},
        {R"({"BYE": 3})", "\"BYE\" is not a text"},
        {"[]", "expected an object"},
        {"{\n\"BYE\": }", "line 2"},
    };
    for (const auto& [json, message] : cases) {
        writeFixture(generated.path() / "texts/b.json", json);
        EXPECT_THAT([&] { Localization{content}; },
                    ThrowsMessage<Error>(AllOf(HasSubstr("b.json"), HasSubstr(message))));
    }
}

TEST(Localization, DevicesShareTheTextsOfTheSameFilesAndReadChangedOnesAfresh) {
    TemporaryFolder folder;
    const Content content({folder.path()});
    writeFixture(folder.path() / "texts/a.json", R"({"HELLO": "Hello"})");
    const auto first = Localization::readTexts(content);
    // Compares pointers: while the files are unchanged, both readings are one shared set.
    EXPECT_EQ(Localization::readTexts(content), first);

    writeFixture(folder.path() / "texts/a.json", R"({"HELLO": "Hi"})");
    EXPECT_EQ(Localization(content).getValueByKey("HELLO"), "Hi");
    writeFixture(folder.path() / "texts/b.json", R"({"BYE": "Bye"})");
    EXPECT_EQ(Localization(content).getValueByKey("BYE"), "Bye");
    // The set read first still holds the old text, so a change on disk does not alter texts
    // already in use.
    EXPECT_EQ(first->at("HELLO"), "Hello");
}

TEST(Localization, TextsReadLaterAreReadFromTheirFilesAsTheyStandThenAndTheirFaultsAreStillTold) {
    TemporaryFolder folder;
    const Content content({folder.path()});
    writeFixture(folder.path() / "texts/a.json", R"({"HELLO": "Hello"})");
    constexpr auto later = Localization::Reading::later;
    {
        // Nothing is read as it is made, whether the first lookup or the thread of `readAhead` reads them.
        Localization looked(content, {}, true, later);
        // Made before the file is rewritten, so finding "Hi" below proves that construction read
        // nothing.
        Localization ahead(content, {}, true, later);
        writeFixture(folder.path() / "texts/a.json", R"({"HELLO": "Hi"})");
        EXPECT_EQ(looked.getValueByKey("HELLO"), "Hi");
        ahead.readAhead();
        // Asking twice is allowed and does no harm to the lookup that follows.
        ahead.readAhead();
        EXPECT_EQ(ahead.getValueByKey("HELLO"), "Hi");
        EXPECT_NO_THROW(ahead.checkReading());
    }
    // Repeats a key of a.json; even with the same text as there, this is a fault.
    writeFixture(folder.path() / "texts/b.json", R"({"HELLO": "Hi"})");
    const auto twice = ThrowsMessage<Error>(HasSubstr("\"HELLO\" is already given in"));
    Localization damaged(content, {}, true, later);
    damaged.readAhead();
    // Told once the thread has read them, on every call after that, and by any lookup.
    EXPECT_TRUE(toldInTime([&] { damaged.checkReading(); }, "already given in"))
        << "texts that could not be read never said so";
    EXPECT_THAT([&] { damaged.checkReading(); }, twice);
    EXPECT_THAT([&] { damaged.findText("HELLO"); }, twice);
}

TEST(KeyValueStore, KeepsValuesAcrossRunsAndSetsADamagedFileAside) {
    Scope scope;
    scope.provide<Log>(LogLevel::off);
    TemporaryFolder folder;
    const auto file = folder.path() / "local.json";
    {
        KeyValueStore store(file);
        store.setBool("MusicOff", true);
        store.setInteger("Region", 3);
        // The quotation mark has to be escaped in the JSON file and come back unchanged.
        store.setString("Account", "a\"b");
    }
    const KeyValueStore reopened(file);
    EXPECT_TRUE(reopened.getBool("MusicOff"));
    EXPECT_EQ(reopened.getInteger("Region"), 3);
    EXPECT_EQ(reopened.getString("Account"), "a\"b");

    writeFixture(file, R"({"Region": 3, "Acc)");
    KeyValueStore damaged(file);
    // The cut-off text still shows a Region of 3, but nothing is salvaged from it: the store
    // starts empty and gives 0.
    EXPECT_EQ(damaged.getInteger("Region"), 0);
    damaged.setInteger("Region", 2);
    // The damaged text is kept byte for byte under another name, so the new value does not
    // overwrite it.
    EXPECT_EQ(readFile(folder.path() / "local.json.damaged"), R"({"Region": 3, "Acc)");
    // The store that set the value is still open here, so the value reached the file without
    // waiting for it to close.
    EXPECT_EQ(KeyValueStore(file).getInteger("Region"), 2);
}

}  // namespace
}  // namespace velmora
