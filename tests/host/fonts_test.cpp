/*
 * Breaks, measures, shrinks and draws texts, and checks the results by the words' origins, the
 * type size and the pixels. A text goes through Fonts::shape, which gives its size and its lines;
 * the tests that look at pixels hand that on to Fonts::render with a colour and a scale. The
 * fixture gives each test Fonts of its own, so nothing kept by one test reaches the next. The
 * tests of Typefaces go a level deeper, to the font folder and the widths kept.
 */
#include "host/gfx/fonts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <tuple>

#include "base/error.h"
#include "base/files.h"
#include "host/gfx/bitmap.h"
#include "host/gfx/text_lines.h"
#include "host/gfx/typefaces.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class FontsTest : public testing::Test {
protected:
    /// Without their spaces.
    std::vector<std::string> linesOf(std::string_view text, float wrapWidth) {
        const ShapedText shaped = fonts.shape(text, {.size = 20, .wrapWidth = wrapWidth});
        EXPECT_LE(shaped.size.width, wrapWidth);
        // Words on one line share exactly the same baseline, so it serves as the key, and the
        // map's rising order gives the lines from top to bottom.
        std::map<float, std::string> byBaseline;
        for (const auto& word : shaped.lines->words) byBaseline[word.origin.y] += word.text;
        std::vector<std::string> lines;
        for (const auto& [baseline, line] : byBaseline) lines.push_back(line);
        return lines;
    }

    Fonts fonts;
};

TEST_F(FontsTest, LinesBreakWhereAReaderExpects) {
    EXPECT_THAT(linesOf("one two three\nfour", 90), ElementsAre("onetwo", "three", "four"));
    // Four characters about 20 wide would fit in 85, but the full stop may not begin a line, so
    // the fourth goes down with it.
    EXPECT_THAT(linesOf("一二三四。五", 85), ElementsAre("一二三", "四。五"));
    // A word with no place to break is cut where the width runs out.
    EXPECT_THAT(linesOf("00000000", 50), ElementsAre("0000", "0000"));
    // The first emoji is two held together by a zero-width joiner, and the second carries a
    // variation selector: a break inside either would change what is seen.
    EXPECT_THAT(linesOf("👩‍🚒⚔️🔥", 30), ElementsAre("👩‍🚒", "⚔️", "🔥"));
    // The byte 0xff never occurs in UTF-8, so it comes out as the replacement character, and the
    // text around it survives.
    EXPECT_THAT(linesOf("bad \xff byte", 200), ElementsAre("bad\uFFFDbyte"));
}

TEST_F(FontsTest, EachNewlineStartsALineEmptyOrNot) {
    const auto height = [this](std::string_view text) { return fonts.shape(text, {}).size.height; };
    // What a second line adds, which need not equal the height of a text of one line. Three lines
    // must be as high as "a" and twice this, and an empty text as high as one line.
    const float line = height("a\nb") - height("a");
    ASSERT_GT(line, 0);
    for (const auto& [text, lines] :
         {std::pair{"", 1}, {"a\n", 2}, {"\na", 2}, {"\n", 2}, {"a\n\nb", 3}, {"a\n\n", 3}}) {
        EXPECT_NEAR(height(text), height("a") + static_cast<float>(lines - 1) * line, 0.01f) << text;
    }
}

TEST(Typefaces, AMissingFontNamesItsPackage) {
    const TemporaryFolder empty;
    // The fonts are looked for as Typefaces is made, so the construction itself must throw.
    EXPECT_THAT([&] { Typefaces faces(empty.path()); },
                testing::ThrowsMessage<Error>(testing::EndsWith("install the package fonts-lato")));
}

TEST(Typefaces, TheWidthsKeptStayWithinTheirBudgetAndMeasureAlikeOnceLetGo) {
    // A fight's damage numbers are each measured once, in bold: thousands of them, seldom seen again.
    Typefaces faces;
    const float first = faces.width(Face::bold, "1234");
    const float regular = faces.width(Face::regular, "Battle");
    std::size_t most = 0;
    for (int number = 0; number < 5000; ++number) {
        faces.width(Face::bold, std::to_string(100000 + number));
        most = std::max(most, faces.widthBytes());
    }
    // A cache that kept nothing would pass the upper bound, so the lower one shows that widths are
    // indeed kept.
    EXPECT_GT(most, Typefaces::kWidthBudget / 2);
    EXPECT_LE(most, Typefaces::kWidthBudget * 2);
    EXPECT_EQ(faces.width(Face::bold, "1234"), first);
    EXPECT_EQ(faces.width(Face::regular, "Battle"), regular);
    // A text longer than the budget is measured, and neither kept nor makes room.
    const std::string page(Typefaces::kWidthBudget, 'a');
    const std::size_t before = faces.widthBytes();
    EXPECT_GT(faces.width(Face::regular, page), 1000.f);
    EXPECT_EQ(faces.widthBytes(), before);
}

TEST_F(FontsTest, ShortLinesFollowTheAlignment) {
    const auto indent = [this](HAlign align) {
        // The second word is the whole second line, so its origin is that line's indent. The first
        // line is twice as wide, which leaves the width of two digits to share out.
        return fonts.shape("0000\n00", {.align = align}).lines->words[1].origin.x;
    };
    const float twoDigits = fonts.shape("00", {}).size.width;
    EXPECT_EQ(indent(HAlign::left), 0);
    EXPECT_NEAR(indent(HAlign::centre), twoDigits / 2, 0.5);
    EXPECT_NEAR(indent(HAlign::right), twoDigits, 0.5);
}

TEST_F(FontsTest, TextShrinksNoMoreThanItsLimitAsks) {
    const std::string text = "The horde is at the gate and the lights are out";
    // From 192 to 200 wide: within the limit, yet hardly smaller than it asks. A height of 0 sets
    // no limit.
    EXPECT_NEAR(fonts.shape(text, {.outline = 2, .limit = {200, 0}}).size.width, 196, 4);
    EXPECT_EQ(fonts.shape(text, {.limit = {900, 90}}).lines->typeSize, 20);

    // Smaller type fits more words on a line, so the type must still be above 14 when the height
    // is met.
    const ShapedText wrapped = fonts.shape(text, {.wrapWidth = 180, .limit = {180, 44}});
    EXPECT_LE(wrapped.size.height, 44);
    EXPECT_GT(wrapped.lines->typeSize, 14);
}

/// Texts are kept as they were shaped: each look of a text, asked for in turns, and asked for again after many others,
/// is set as a fresh shaping sets it, and texts that look alike share one set of lines.
TEST_F(FontsTest, ATextShapedAgainIsSetAsAtFirst) {
    const std::string text = "The horde is at the gate";
    // The fifth look differs from the fourth in the colour of its outline alone, and must still
    // get lines of its own.
    const TextStyle looks[] = {{},
                               {.size = 14},
                               {.bold = true},
                               {.outline = 2},
                               {.outline = 2, .outlineColor = {200, 0, 0}},
                               {.align = HAlign::left},
                               {.wrapWidth = 120},
                               {.limit = {150, 0}},
                               {.wrapWidth = 150, .limit = {150, 30}}};
    // Compares what the lines hold and not which object they are, as two Fonts have no lines in
    // common.
    const auto setAlike = [](const ShapedText& shaped, const ShapedText& fresh) {
        const auto words = [](const ShapedText& s) {
            std::vector<std::tuple<std::string, float, float>> found;
            for (const auto& word : s.lines->words) found.emplace_back(word.text, word.origin.x, word.origin.y);
            return found;
        };
        return shaped.size == fresh.size && shaped.lines->typeSize == fresh.lines->typeSize &&
               shaped.lines->fingerprint == fresh.lines->fingerprint && words(shaped) == words(fresh);
    };
    std::vector<ShapedText> first;
    for (const TextStyle& look : looks) first.push_back(fonts.shape(text, look));
    for (int many = 0; many < 5000; ++many) fonts.shape(std::to_string(many), {});
    Fonts fresh;
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const ShapedText again = fonts.shape(text, looks[i]);
        EXPECT_TRUE(setAlike(again, fresh.shape(text, looks[i]))) << i;
        EXPECT_TRUE(setAlike(first[i], again)) << i;
        // Here the objects themselves are compared: no two looks may share their lines.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[j].lines, again.lines) << j << " and " << i;
    }
    EXPECT_EQ(fonts.shape(text, looks[3]).lines, fonts.shape(text, looks[3]).lines);
}

TEST_F(FontsTest, TheLettersFillTheMeasuredBoxAtAnyScale) {
    for (const char* text : {"Hold the Bridge", "WAVE 12/30", "幸存者", "Fire 🔥"}) {
        for (const float scale : {1.f, 1.37f, 3.f}) {
            const Bitmap bitmap = fonts.render(fonts.shape(text, {.size = 17, .outline = 2}), {}, scale);
            EXPECT_NEAR(bitmap.trimmed().width(), bitmap.width(), 5 * scale) << text;
            for (int y = 0; y < bitmap.height(); ++y) {
                // A bright pixel in the last column would be the inside of a letter whose outline
                // has been cut off.
                EXPECT_LT(bitmap.at(bitmap.width() - 1, y).r, 128) << text << " is cut at scale " << scale;
            }
        }
    }
}

TEST_F(FontsTest, AccentedCapitalsStandOnTheSameBaseline) {
    // The lowest row that is more than half opaque in the middle column. If an accent pushed its
    // letter down in the box, the rows would differ.
    const auto lowestRow = [this](const char* text) {
        const Bitmap bitmap = fonts.render(fonts.shape(text, {}), {}, 2);
        int row = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            if (bitmap.at(bitmap.width() / 2, y).a > 128) row = y;
        }
        return row;
    };
    EXPECT_EQ(lowestRow("É"), lowestRow("E"));
}

TEST_F(FontsTest, EmojiKeepTheirOwnColours) {
    const Bitmap bitmap = fonts.render(fonts.shape("🍅", {}), {0, 0, 255}, 1);
    // This point lies in the fruit, below its leaves. Were the emoji tinted with the blue asked
    // for, blue would outweigh red here.
    const Color middle = bitmap.at(bitmap.width() / 2, bitmap.height() * 2 / 3);
    EXPECT_GT(middle.r, 2 * middle.b);
}

TEST_F(FontsTest, ThreadsDrawingSideBySideDrawAsOneAlone) {
    // More sizes than stay open, so that fonts are closed while others draw.
    std::vector<std::pair<ShapedText, float>> texts;
    for (const char* text : {"Advance", "0/3233", "幸存者 🔥"}) {
        // All shaping is done here, on one thread, and the threads below only render. Three texts
        // at 60 scales, from 1 to 4.6875, make 180.
        for (int step = 0; step < 60; ++step) texts.emplace_back(fonts.shape(text, {.size = 14}), 1 + step / 16.f);
    }
    const auto drawAll = [&](std::size_t first) {
        std::vector<Bitmap> bitmaps(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // As 7 and 180 have no common divisor, each text has its turn exactly once, wherever
            // the round starts: from 0 it goes 7, 14 and on to 175, then 2. The threads start 45
            // apart, so they tend to draw at different sizes at any moment.
            const std::size_t turn = (first + i * 7) % texts.size();
            bitmaps[turn] = fonts.render(texts[turn].first, {}, texts[turn].second);
        }
        return bitmaps;
    };
    const std::vector<Bitmap> alone = drawAll(0);

    // Sized beforehand, so that each thread writes to an element of its own and none of them
    // moves.
    std::vector<std::vector<Bitmap>> together(4);
    {
        // The threads are joined as this vector goes, at the end of the block, before their
        // bitmaps are read.
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < together.size(); ++t)
            threads.emplace_back([&, t] { together[t] = drawAll(t * 45); });
    }
    for (const auto& bitmaps : together) {
        for (std::size_t i = 0; i < alone.size(); ++i) {
            ASSERT_EQ(bitmaps[i].size(), alone[i].size()) << texts[i].first.text << " at " << texts[i].second;
            for (int y = 0; y < alone[i].height(); ++y) {
                for (int x = 0; x < alone[i].width(); ++x) ASSERT_EQ(bitmaps[i].at(x, y), alone[i].at(x, y));
            }
        }
    }
}

}  // namespace
}  // namespace velmora
