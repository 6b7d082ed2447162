// The gallery's pages, played in a data folder that is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "data/squad_data.h"
#include "drive/gallery.h"
#include "drive/visits.h"
#include "server/player.h"

namespace velmora {
namespace {

/// Like the forge's pages, it looks for what it then takes away.
const GalleryPage takesTheCoat("test-takes-the-coat", Start::veteran, [](Gallery& game) {
    found(SquadData::getSquadEquip(1, 1), "coat on the first hero");
    game.editPlayer(
        [](server::Player& player) { std::erase_if(player.prop, [](const auto& item) { return item->obj == 1; }); });
});

TEST(Gallery, EachPageStartsFromAFreshSaveWhateverTheDataFolderHolds) {
    const TemporaryFolder data;
    const TemporaryFolder pictures;
    writeFileAtomically(data.path() / "save.sqlite", "not a save");
    const DriverOptions options{.settings = {{"data_dir", data.path().string()}}};
    for (int run = 1; run <= 2; ++run) {
        ScreenVisits visits;
        EXPECT_TRUE(makeGallery(options, pictures.path(), "test-takes-the-coat", visits)) << "run " << run;
    }
    EXPECT_EQ(readFile(data.path() / "save.sqlite"), "not a save") << "what the folder held is left as it was";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "no save is left behind";
}

}  // namespace
}  // namespace velmora
