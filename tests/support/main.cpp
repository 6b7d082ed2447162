// The main of every test program. ctest runs a suite's tests in one process, so what every test would make alike and
// that never changes is made here once, and held for the whole run: in the programs whose tests start servers and
// devices (built with VELMORA_TESTS_HOLD_CONTENT), the design tables and their text, the texts, the art catalogue,
// the frames read from the frame store, the pictures painted from them, the expanded layouts and the fonts, with the
// texts that they measured and shaped. The others' tests use none of them, and their start is spared reading the
// tables and the texts.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "base/content.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/gfx/frame_store.h"
#include "host/gfx/rasteriser.h"
#include "host/layout/markup.h"
#include "host/native/localization.h"
#include "rules/game_data.h"

namespace {

/// Takes `--tests-in-batch=N` out of the arguments: how many tests ctest's entry expects its filter to give.
std::optional<int> takeExpectedCount(int& argc, char** argv) {
    constexpr std::string_view flag = "--tests-in-batch=";
    std::optional<int> expected;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(flag)) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string_view digits = argument.substr(flag.size());
        int count = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            std::fprintf(stderr, "%s is no count of tests\n", argv[i]);
            std::exit(2);
        }
        expected = count;
    }
    argc = kept;
    argv[argc] = nullptr;
    return expected;
}

/// Counts the tests that the filter gives, once gtest has applied it.
class CountCheck : public testing::EmptyTestEventListener {
public:
    explicit CountCheck(int expected) : _expected(expected) {}
    bool holds() const { return _given == _expected; }
    void OnTestIterationStart(const testing::UnitTest& tests, int) override { _given = tests.test_to_run_count(); }
    void OnTestProgramEnd(const testing::UnitTest&) override {
        if (!holds())
            std::fprintf(stderr, "this entry should run %d tests, and its filter gives %d\n", _expected, _given);
    }

private:
    int _expected;
    int _given = -1;
};

#ifdef VELMORA_TESTS_HOLD_CONTENT
/// The design tables that the build made, as every server and client of the tests loads them: while they are held,
/// each load of the same text is given these rather than parsing it again.
std::shared_ptr<const velmora::GameData> standardTables(const velmora::Content& content) {
    if (!content.find("jsonconf.txt")) return nullptr;
    return velmora::GameData::load(*content.readShared("jsonconf.txt"));
}

/// The texts of the content, as every device of the tests reads them, held alike.
std::shared_ptr<const velmora::Localization::Texts> standardTexts(const velmora::Content& content) {
    try {
        return velmora::Localization::readTexts(content);
    } catch (const std::exception&) {
        return nullptr;  // The content's own tests say what is wrong with them.
    }
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::optional<int> expected = takeExpectedCount(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    CountCheck* check = nullptr;
    if (expected) {
        check = new CountCheck(*expected);
        testing::UnitTest::GetInstance()->listeners().Append(check);  // gtest owns it from here on
    }
#ifdef VELMORA_TESTS_HOLD_CONTENT
    const velmora::Content content;
    // Before the tables, so that their text is among those shared: every server of the tests reads it.
    const auto contentTexts = velmora::Content::shareTextsWhileHeld();
    const auto tables = standardTables(content);
    const auto texts = standardTexts(content);
    const auto catalogues = velmora::Art::shareCataloguesWhileHeld();
    const auto frames = velmora::FrameStore::shareWhileHeld();
    const auto pictures = velmora::sharePicturesWhileHeld();
    const auto layouts = velmora::LayoutFiles::shareWhileHeld();
    const auto fonts = velmora::Fonts::shareWhileHeld();
#endif
    const int failed = RUN_ALL_TESTS();
    return failed != 0 || (check && !check->holds()) ? 1 : 0;
}
