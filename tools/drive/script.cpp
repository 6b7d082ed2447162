/*
 * Reads a script line by line, splits each line into words and turns them into one call on the
 * driver. A command is recognised by its name together with its number of arguments. Output from
 * the commands that list something goes to the given stream. The first failure ends the script and
 * is thrown on with the line's number and text.
 */
#include "drive/script.h"

#include <fmt/core.h>

#include <iomanip>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "drive/driver.h"
#include "host/net/network.h"

namespace velmora {
namespace {

struct Word {
    std::string text;
    bool quoted = false;

    // A leading plus is cut off before parsing, so "+30" reads as 30.
    double number() const {
        const auto value = parseNumber(text.starts_with('+') ? text.substr(1) : text);
        if (!value) throw Error(fmt::format("\"{}\" is not a number", text));
        return *value;
    }
};
using Words = std::vector<Word>;

Words wordsOf(const std::string& line) {
    Words words;
    std::istringstream in(line);
    // Stops at the end of the line, after trailing blanks too, or at a # that begins a word. A #
    // inside a word or inside quotes belongs to the text.
    while (in >> std::ws && !in.eof() && in.peek() != '#') {
        // Whether the word is quoted must be noted before reading it, because std::quoted strips
        // the quotes.
        Word& word = words.emplace_back(Word{.quoted = in.peek() == '"'});
        in >> std::quoted(word.text);
    }
    return words;
}

// The caller must have checked that two words stand from this index on.
Point placeAt(const Words& words, std::size_t first) {
    return {static_cast<float>(words[first].number()), static_cast<float>(words[first + 1].number())};
}

void printRequests(const Driver& driver, std::ostream& out) {
    constexpr std::size_t kLongestBody = 300;
    // Works on a copy, so that erasing fields below leaves the driver's own record whole.
    for (HttpExchange exchange : driver.requests()) {
        Form fields = exchange.request.form.value_or(Form());
        for (const char* secret : {"session_key", "sig", "token", "pass"}) fields.erase(secret);
        std::string body = exchange.response ? exchange.response->body.substr(0, kLongestBody) : "(no reply yet)";
        // A reply whose printed part mentions a session key is replaced as a whole.
        if (body.find("session_key") != std::string::npos) body = "(a session)";
        out << exchange.request.url << ' ' << formText(fields) << " -> " << replaceAll(body, "\n", " ") << '\n';
    }
}

void play(Driver& driver, const Words& words, std::ostream& out) {
    // Relies on there being a first word; playScript passes on no empty lines.
    const auto is = [&](std::string_view command, std::size_t arguments) {
        return words[0].text == command && words.size() == arguments + 1;
    };
    // Quotes choose the meaning: tap "Start" looks for that text on show, while tap Start looks
    // for a node of that name.
    if (is("tap", 1)) return words[1].quoted ? driver.tapText(words[1].text) : driver.tap(words[1].text);
    if (is("tap", 2)) return driver.tapAt(placeAt(words, 1));
    if (is("drag", 4)) return driver.drag(placeAt(words, 1), placeAt(words, 3));
    if (is("type", 1)) return driver.type(words[1].text);
    if (is("back", 0)) return driver.back();
    if (is("wait", 1)) return driver.wait(words[1].number());
    if (is("until", 1)) return driver.untilText(words[1].text, 300);
    if (is("expect", 1)) return driver.expect(words[1].text);
    if (is("clock", 1)) return driver.advanceClock(words[1].number());
    if (is("net", 1) && words[1].text == "down") return driver.setNetworkDown(true);
    if (is("net", 1) && words[1].text == "up") return driver.setNetworkDown(false);
    if (is("net", 2) && words[1].text == "delay") return driver.setNetworkDelay(words[2].number());
    if (is("requests", 0)) return printRequests(driver, out);
    if (is("shot", 1)) return driver.shot(words[1].text);
    // Tested last and negated, so whatever matched nothing above ends here. That includes a known
    // command with the wrong number of arguments, such as wait without a number.
    if (!is("dump", 0)) throw Error("there is no such command; see --help");
    out << driver.dump();
}

}  // namespace

void playScript(Driver& driver, std::istream& script, std::ostream& out) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        // Blank and comment lines are counted as well, so the number in an error matches the
        // script as an editor shows it.
        ++number;
        try {
            if (const Words words = wordsOf(line); !words.empty()) play(driver, words, out);
        } catch (const std::exception& error) {
            throw Error(fmt::format("line {} ({}): {}", number, trim(line), error.what()));
        }
    }
}

}  // namespace velmora
