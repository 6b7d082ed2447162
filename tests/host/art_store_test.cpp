/*
 * Checks that built frames survive being written to disk and read back, and that stale or damaged
 * files are never taken for good ones. Frames come from a catalogue in a temporary folder, go
 * through a store opened with a folder and a key, and are compared by the content of their
 * recipes. The later tests let the catalogue use the store itself, then hold a sharing handle to
 * see what is kept in memory, and for how long.
 */
#include <fmt/format.h>

#include <fstream>
#include <functional>

#include "host/art_fixture.h"
#include "host/gfx/frame_recipe.h"
#include "host/gfx/frame_store.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

/// Every kind of layer, effect, paint and place that a frame can hold.
const std::string kRich = R"xml(<frame name="base" size="40x30" insets="4,5,6,7" color="#123">
    <rect width="{w}" height="{h}" fill="v({color},#fff 40%,#000)" opacity="0.5"/>
    <circle cx="10" cy="10" r="5" fill="r(#f00,#00f)" stroke="#0f08" stroke-width="2"/>
    <path d="M0 0 L10 10 L0 10 Z" fill="h(#f00,#0f0)"/>
  </frame>
  <frame name="rich.png" like="base" color="#f80" size="64x48" box="2,2,60,44" view="0,0,20,15" rotate="30" flip="x"
         opacity="0.5" tint="#ccc" grey="true" clip="6" outline="2,#000" shadow="3">
    <emoji text="🔥" box="4,4,20,20" color="#f00" color2="#00f"/>
    <text text="MAX" box="30,4,30,20" color="#fff" color2="#ff0"/>
    <layer box="10,10,20,20" flip="y"><rect width="20" height="20" fill="#0f0"/></layer>
    <layer like="base" box="1,2,30,20"/>
  </frame>
  <frame name="{n}_dot.png" size="8x8"><rect width="{n}" height="8" fill="#fff"/></frame>
  <frame name="painted.png" size="8x8"><image file="painted.png"/></frame>)xml";

void expectAlike(const std::optional<Frame>& read, const Frame& built) {
    // A failed assertion leaves only this helper, before the empty value is used; the calling test
    // goes on. The name tells which frame it was.
    ASSERT_TRUE(read) << built.name;
    EXPECT_EQ(read->name, built.name);
    EXPECT_EQ(read->size, built.size);
    EXPECT_EQ(read->insets, built.insets);
    ASSERT_TRUE(read->recipe);
    // The recipes are held by pointer, so they are dereferenced to compare what they contain and
    // not where they lie.
    EXPECT_TRUE(*read->recipe == *built.recipe) << built.name;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // The search goes through subfolders and counts regular files only, so the tests do not depend
    // on how the store arranges its folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

class ArtStoreTest : public ArtFixture {
protected:
    // It lies inside the temporary folder and so disappears with it.
    fs::path kept = folder.path() / "kept";
};

TEST_F(ArtStoreTest, AFrameIsReadBackAsItWasBuiltButOneThatDrawsAFileIsNotKept) {
    writeFixture(folder.path() / "art/painted.png", "not read until the picture is made");
    Art& built = load(kRich);
    const FrameStore store(kept, "one");
    // The second name matches the catalogue's pattern with n as 5. It is stored under its full
    // name, so 6_dot.png, which fits the same pattern, is still not found.
    for (const char* name : {"rich.png", "5_dot.png"}) {
        store.write(built.frame(name));
        expectAlike(store.read(name), built.frame(name));
    }
    EXPECT_FALSE(store.read("6_dot.png"));

    // The write leaves no file behind: the count stays at the two frames stored above.
    store.write(built.frame("painted.png"));
    EXPECT_FALSE(store.read("painted.png"));
    EXPECT_EQ(filesIn(kept).size(), 2);
}

TEST_F(ArtStoreTest, AFileOfAnotherKeyOrDamagedIsPassedOverAndANewKeyClearsTheOldOnes) {
    Art& built = load(kRich);
    const Frame& frame = built.frame("rich.png");
    const FrameStore old(kept, "old");
    old.write(frame);
    const FrameStore store(kept, "new");
    EXPECT_FALSE(store.read("rich.png"));
    store.write(frame);
    // Once the new key has written, the old store no longer finds its frame, and a single file
    // remains in the folder.
    EXPECT_FALSE(old.read("rich.png"));
    ASSERT_EQ(filesIn(kept).size(), 1);
    const fs::path file = filesIn(kept)[0];

    // Each damage calls for a different check. A changed byte keeps the length, while an added one
    // leaves all the original bytes in place, so neither the length nor the leading content is
    // enough alone.
    const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"a byte changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; }},
        {"a byte more", [](std::string& bytes) { bytes += '\0'; }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    for (const auto& [damage, apply] : damages) {
        // A fresh write restores the whole file before each damage, so the damages do not add up.
        // It also shows that a write replaces a broken file.
        store.write(frame);
        std::string bytes = readFile(file);
        apply(bytes);
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the store reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(store.read("rich.png")) << damage;
    }
    store.write(frame);
    expectAlike(store.read("rich.png"), frame);
}

TEST_F(ArtStoreTest, TheNextRunReadsWhatTheFirstBuiltUntilTheCatalogueIsEdited) {
    const auto catalogue = [&](const char* color) {
        // The doubled braces come out of the formatting as single ones, which leaves w and h for
        // the catalogue to fill in.
        writeFixture(folder.path() / "art/test.xml",
                     fmt::format(R"(<art><frame name="flag.png" size="20x20"><rect width="{{w}}" height="{{h}}"
                         fill="{}"/></frame></art>)",
                                 color));
    };
    catalogue("#f00");
    const Content content({folder.path()});
    Art first(content, kept);
    // This is a copy, so it can serve as the reference for the later catalogues. The search for an
    // unknown name that follows adds no file.
    const Frame red = first.frame("flag.png");
    EXPECT_EQ(first.find("none.png"), nullptr);
    ASSERT_EQ(filesIn(kept).size(), 1);
    const fs::path file = filesIn(kept)[0];
    const auto written = fs::last_write_time(file);

    // Read, not built and written again.
    Art again(content, kept);
    expectAlike(again.frame("flag.png"), red);
    EXPECT_EQ(fs::last_write_time(file), written);

    // An edit needs no rebuild: the frame is built from the new text.
    catalogue("#00f");
    Art edited(content, kept);
    const Frame& blue = edited.frame("flag.png");
    EXPECT_FALSE(*blue.recipe == *red.recipe);
    // The comparison catalogue has no folder for kept frames, so its frame is sure to come from
    // the new text. The single file counted afterwards shows that the red frame's file was cleared
    // away.
    expectAlike(blue, Art(content).frame("flag.png"));
    EXPECT_EQ(filesIn(kept).size(), 1);
}

TEST_F(ArtStoreTest, WhileSharedAFrameReadOnceIsGivenToEveryStoreOfItsKeyAndToNoOther) {
    Art& built = load(kRich);
    const Frame& frame = built.frame("rich.png");
    // Every store here is a temporary, so whatever carries over from one to the next lies on disk
    // or in the shared memory, not in the store object.
    FrameStore(kept, "one").write(frame);
    FrameStore(kept, "one").write(built.frame("5_dot.png"));
    {
        const auto shared = FrameStore::shareWhileHeld();
        // Asking again while the handle is held gives the same one, so several holders share one
        // memory.
        EXPECT_EQ(FrameStore::shareWhileHeld(), shared);
        // This read puts the frame into the shared memory. The same read still succeeds after the
        // folder is deleted, while another key gets nothing.
        expectAlike(FrameStore(kept, "one").read("rich.png"), frame);
        fs::remove_all(kept);
        expectAlike(FrameStore(kept, "one").read("rich.png"), frame);
        EXPECT_FALSE(FrameStore(kept, "two").read("rich.png"));
        // Writing alone does not share a frame. This one was written before the sharing and not
        // read since, so it is lost with its file.
        EXPECT_FALSE(FrameStore(kept, "one").read("5_dot.png")) << "never read, so its file is looked for";
    }
    EXPECT_FALSE(FrameStore(kept, "one").read("rich.png")) << "nobody holds them, so the file is read again";
}

TEST_F(ArtStoreTest, WhileSharedACatalogueIsReadOnceForTheSameFoldersAndTextsAndAnEditIsReadAgain) {
    const auto square = [](const char* fill) {
        return fmt::format(R"(<frame name="a.png" size="8x8"><rect width="8" height="8" fill="{}"/></frame>)", fill);
    };
    // This catalogue is loaded before the handle is taken, so it must stay apart from the shared
    // one although the text and the folder are the same.
    Art& before = load(square("#f00"));
    const Content content({folder.path()});
    const auto shared = Art::shareCataloguesWhileHeld();
    const Art first(content);
    Art second(content);
    // Each catalogue keeps its own list of duplicates, so where they lie tells catalogues apart.
    EXPECT_EQ(&first.duplicates(), &second.duplicates()) << "one catalogue for both";
    EXPECT_NE(&before.duplicates(), &first.duplicates()) << "made before the sharing began";

    // Of the same length, so that only the text tells the two apart.
    writeFixture(folder.path() / "art/test.xml", "<art>\n" + square("#00f") + "\n</art>");
    Art edited(content);
    EXPECT_NE(&edited.duplicates(), &first.duplicates());
    EXPECT_FALSE(*edited.frame("a.png").recipe == *second.frame("a.png").recipe) << "the edit shows";

    TemporaryFolder other;
    // The second folder is still empty, so the text matches that of the edited catalogue and only
    // the list of folders differs.
    const Art moreFolders(Content({folder.path(), other.path()}));
    EXPECT_NE(&moreFolders.duplicates(), &edited.duplicates()) << "a folder more, whose files a frame may draw";
    writeFixture(other.path() / "art/test.xml", "<art>\n" + square("#00f") + "\n</art>");
    // Here the text is the same again but comes from the other folder alone, so equal text does
    // not make two catalogues one.
    const Art elsewhere(Content({other.path()}));
    EXPECT_NE(&elsewhere.duplicates(), &moreFolders.duplicates()) << "the same text in another folder";
}

}  // namespace
}  // namespace velmora
