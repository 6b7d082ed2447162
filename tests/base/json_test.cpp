/*
 * Pins down how JSON text becomes records and text again, and how forms are read. A record lists
 * its members in VELMORA_FIELDS; decode fills them from a parsed Json, encode builds a Json to be
 * dumped, and jsonText skips that step, so the tests hold the last two to the same output. Fields
 * are lenient and keep their defaults where a value does not fit, while the parser is strict and
 * refuses a malformed text as a whole.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <limits>

#include "base/error.h"
#include "base/fields.h"
#include "base/form.h"

namespace velmora {
namespace {

struct Part {
    Id id = 0;
    VELMORA_FIELDS(id)
};

struct Whole {
    // Not zero, so that a field left alone can be told from one read as zero.
    int count = 7;
    double rate = 0;
    std::string name;
    std::optional<Part> part;
    std::optional<std::vector<int>> list;
    // Read and written under the key "new", which C++ reserves as a word of its own.
    std::vector<std::shared_ptr<Part>> new_;
    std::map<Id, int> costs;
    VELMORA_FIELDS(count, rate, name, part, list, new_, costs)
};

Whole read(std::string_view text) { return decode<Whole>(Json::parse(text)); }

enum class Shade { dark = 2 };

/// Written as a shape of its own; as nothing when it holds nothing.
struct Pair {
    int a = 0;
    Json writeJson() const { return a == 0 ? Json() : Json::array({Json::ofInteger(a), Json::ofText("b")}); }
};

struct Oddities {
    bool on = true;
    Shade shade = Shade::dark;
    // The least 64-bit integer has no positive counterpart, so a writer that negated it before
    // printing its digits would overflow.
    std::int64_t least = std::numeric_limits<std::int64_t>::min();
    Json extra;
    Pair pair;
    std::array<double, 4> numbers{};
    std::vector<std::shared_ptr<Part>> parts;
    std::map<std::string, std::optional<int>> maybe;
    VELMORA_FIELDS(on, shade, least, extra, pair, numbers, parts, maybe)
};

TEST(Fields, TakeNumbersAsDigitsAndTextsAsNumbers) {
    const Whole whole = read(R"({"count": "12", "rate": "6.5", "name": 40, "part": {"id": "9007199254740993"}})");
    EXPECT_EQ(whole.count, 12);
    EXPECT_EQ(whole.rate, 6.5);
    EXPECT_EQ(whole.name, "40");
    // This is 2^53 + 1, which a double cannot hold, so the digits must not pass through one on
    // their way to the id.
    EXPECT_EQ(whole.part->id, 9007199254740993);
}

TEST(Fields, KeepTheirDefaultForAValueOfTheWrongKind) {
    // 3000000000 and 1e300 are numbers, but past the range of a 32-bit int: they must neither wrap
    // nor be cut to its limit. Nor does true count as 1.
    for (const char* count : {"null", "[]", "{}", "\"x\"", "\"1e999\"", "1e300", "3000000000", "true"}) {
        EXPECT_EQ(read(std::string("{\"count\":") + count + "}").count, 7) << count;
    }
    EXPECT_EQ(read("[1]").count, 7);
}

TEST(Fields, TellAbsentFromEmpty) {
    EXPECT_FALSE(read("{}").list);
    EXPECT_THAT(read(R"({"list": []})").list, testing::Optional(testing::IsEmpty()));
    // Empty values of other kinds mean no record. Even {} does, rather than a Part with its
    // defaults.
    for (const char* none : {"0", "\"\"", "[]", "{}", "false"}) {
        EXPECT_FALSE(read(std::string("{\"part\":") + none + "}").part) << none;
    }
    EXPECT_EQ(read(R"({"new": [null, {"id": 1}, 5]})").new_.size(), 1u);
}

TEST(Fields, AreWrittenAsTheyWereRead) {
    // Members come in the order of VELMORA_FIELDS. The absent part and list are left out instead
    // of written as null, and a rate of 6 has no decimal point.
    const std::string text = R"({"count":1,"rate":6,"name":"a\"\\\u000aé","new":[{"id":2}],"costs":{"200000":5}})";
    EXPECT_EQ(encode(read(text)).dump(), text);
}

/// Replies and saves are written straight to text, which must be what the value would dump.
TEST(Fields, AreWrittenStraightAsTheirValueWouldDump) {
    const Whole full = read(R"({"count":1,"rate":6.5,"name":"a\"\\\u0001\u001fé","new":[{"id":2}],"costs":{"3":5}})");
    Whole fractions = full;
    // JSON has no way to write NaN or, below, infinity, so both writers must settle on the same
    // substitute.
    fractions.rate = std::numeric_limits<double>::quiet_NaN();
    fractions.part = Part{-4};
    fractions.list = std::vector<int>{};
    // Takes the values where two writers could part: 1e20 is whole but too large for 64 bits, and
    // a null pointer and an empty optional sit inside containers, where they cannot simply be left
    // out like a member.
    const Oddities odd{.extra = Json::parse(R"({"k":[null,true]})"),
                       .pair = {3},
                       .numbers = {1e20, -0.25, std::numeric_limits<double>::infinity(), 9007199254740992.0},
                       .parts = {nullptr, std::make_shared<Part>(Part{7})},
                       .maybe = {{"none", std::nullopt}, {"some", 0}, {"", 5}}};
    for (const Whole& whole : {Whole{}, full, fractions}) EXPECT_EQ(jsonText(whole), encode(whole).dump());
    for (const Oddities& record : {Oddities{}, odd}) EXPECT_EQ(jsonText(record), encode(record).dump());
    EXPECT_EQ(jsonText(std::vector{full, Whole{}}), encode(std::vector{full, Whole{}}).dump());
    EXPECT_EQ(jsonText(std::optional<Part>()), "null");
    EXPECT_EQ(jsonText(Pair{}), "null");
}

TEST(Json, CopiesDoNotChangeOneAnother) {
    Json original = Json::parse(R"({"a": 1})");
    const Json copy = original;
    // Whatever storage the two may share, a change to one must not show in the other.
    original.set("a", Json::ofInteger(2));
    EXPECT_EQ(copy["a"].asInteger(), 1);
}

TEST(Json, RefusesWhatIsMalformedOrNestedWithoutEnd) {
    EXPECT_THAT([] { Json::parse("{\n\"a\": }"); }, testing::ThrowsMessage<Error>(testing::HasSubstr("line 2")));
    EXPECT_FALSE(Json::tryParse("\"\xff\""));
    // A parser that called itself for each bracket without a limit would run out of stack here.
    EXPECT_FALSE(Json::tryParse(std::string(100000, '[') + std::string(100000, ']')));
}

// Integers within 64 bits stay exact; one step further, 9223372036854775808 becomes a real and
// prints rounded. 1e-400 sinks to 0, but 1e400 is refused. A repeated key keeps both its entries.
// Nesting may go 64 deep: the last case puts {} inside 64 brackets, which makes 65.
TEST(Json, ReadsWhatJsonAllowsAndNothingElse) {
    // What each reads as, printed back; empty where it is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF [ 1 , -0 , 2.50 , 1e2 , -2.5E-1 ]\r\n", "[1,0,2.5,100,-0.25]"},
        {"[9223372036854775807,-9223372036854775808]", "[9223372036854775807,-9223372036854775808]"},
        {"[9223372036854775808,-9223372036854775809,1e-400]", "[9.223372036854776e+18,-9.223372036854776e+18,0]"},
        {R"({"a":1,"a":{"b":[true,false,null]}})", R"({"a":1,"a":{"b":[true,false,null]}})"},
        {R"([1,{"a":[2,{}],"b":{"c":[[]]}},[[3],4],5,{}])", R"([1,{"a":[2,{}],"b":{"c":[[]]}},[[3],4],5,{}])"},
        {R"(["\"\\\/\b\f\n\r\t","\u00e9\u20AC","\ud83d\ude00","\u0000"])",
         "[\"\\\"\\\\/\\u0008\\u000c\\u000a\\u000d\\u0009\",\"\u00e9\u20ac\",\"\U0001f600\",\"\\u0000\"]"},
        {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"", "\"\u00e9\u20ac\U0001f600\x7f\""},
        {"", ""},
        {"1 2", ""},
        {"[1,]", ""},
        {"{\"a\" 1}", ""},
        {"{1:2}", ""},
        {"01", ""},
        {"1.", ""},
        {".5", ""},
        {"+1", ""},
        {"-", ""},
        {"1e", ""},
        {"1e400", ""},
        {"tru", ""},
        {"NaN", ""},
        {"\"abc", ""},
        {"\"\\x\"", ""},
        {"\"\\u12\"", ""},
        {"\"\\ud83d\"", ""},
        {"\"\\ude00\"", ""},
        {"\"\t\"", ""},
        {"\"\xC0\x80\"", ""},
        {"\"\xED\xA0\x80\"", ""},
        {"\"\xF4\x90\x80\x80\"", ""},
        {"\"\xE2\x82\"", ""},
        {std::string(64, '[') + std::string(64, ']'), std::string(64, '[') + std::string(64, ']')},
        {std::string(64, '[') + "{}" + std::string(64, ']'), ""},
    };
    for (const auto& [text, expected] : cases) {
        const auto json = Json::tryParse(text);
        // No value dumps as an empty text, so empty can stand for a refusal.
        EXPECT_EQ(json ? json->dump() : "", expected) << text;
    }
    EXPECT_EQ(Json::parse("[1.5]").items().at(0).kind(), Json::Kind::real);
    // The value decides the kind, not the spelling: 1.0 has no fraction and becomes an integer.
    EXPECT_EQ(Json::parse("[1.0]").items().at(0).kind(), Json::Kind::integer);
    EXPECT_THAT([] { Json::parse("[1,\n  2,\n  x]"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("line 3, column 3")));
}

TEST(Form, SurvivesEveryByteAndBrokenEscapes) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    const Form form{{"a&b", bytes}, {"empty", ""}};
    EXPECT_EQ(parseForm(formText(form)), form);
    // The plus becomes a blank, while %zz and %4 are no whole escapes and stay as they are. The
    // nothing between the two ampersands is skipped, and b without an equals sign gets an empty
    // value.
    EXPECT_EQ(parseForm("a=1+%zz%4&&b"), (Form{{"a", "1 %zz%4"}, {"b", ""}}));
    EXPECT_EQ(toForm(read(R"({"rate": 2.0, "list": [1, 3]})")).at("list"), "1,3");
}

TEST(Form, IsReadInOnePassAndKeepsTheLastOfARepeatedName) {
    // Looked up one by one, so many names would take minutes.
    std::string text;
    for (int i = 0; i < 200'000; ++i) text += fmt::format("f{}={}&", i, i);
    text += "f7=last&&";
    const auto start = std::chrono::steady_clock::now();
    const Form form = parseForm(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(form.size(), 200'000U);
    // Counts the pairs as sent, before repeated names are merged: 200,000 and the second f7. The
    // empty pieces at the end do not count.
    EXPECT_EQ(formFieldCount(text), 200'001U);
    // The later value wins but takes the place of the first, so f7 is still at index 7.
    EXPECT_EQ(form.begin()[7], (Form::value_type{"f7", "last"}));
    EXPECT_EQ(form.begin()[199'999].first, "f199999");
    EXPECT_EQ(formFieldCount(""), 0U);
    EXPECT_EQ(formFieldCount("&a&&b=&"), 2U);
}

}  // namespace
}  // namespace velmora
