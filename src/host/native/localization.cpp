#include "host/native/localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/scope.h"
#include "base/version.h"
#include "host/errors.h"

namespace velmora {
namespace {

constexpr int kDesktopPlatform = 1;

/// The files' paths and texts, which say all that their texts are made from.
struct TextFile {
    std::string path;
    std::string text;
    bool operator==(const TextFile&) const = default;
};

Localization::Texts parsedTexts(const std::vector<TextFile>& files) {
    std::vector<Json> documents;
    documents.reserve(files.size());
    std::size_t keys = 0;
    for (const auto& [file, text] : files) {
        try {
            documents.push_back(Json::parse(text));
        } catch (const Error& error) {
            throw Error(fmt::format("{}: {}", file, error.what()));
        }
        if (!documents.back().isObject()) throw Error(fmt::format("{}: expected an object of keys and texts", file));
        keys += documents.back().members().size();
    }
    Localization::Texts texts;
    texts.reserve(keys);
    for (std::size_t index = 0; index < files.size(); ++index) {
        const std::string& file = files[index].path;
        for (const auto& [key, value] : documents[index].members()) {
            if (value.kind() != Json::Kind::text) throw Error(fmt::format("{}: \"{}\" is not a text", file, key));
            if (!texts.emplace(key, *value.asText()).second) {
                // Only a key given twice looks for where it came first.
                const auto first = std::ranges::find_if(documents, [&key](const Json& document) {
                    return std::ranges::count(document.members(), key, &Json::Members::value_type::first) > 0;
                });
                throw Error(fmt::format("{}: \"{}\" is already given in {}", file, key,
                                        files[static_cast<std::size_t>(first - documents.begin())].path));
            }
        }
    }
    return texts;
}

// Every device reads the same files, and a test program makes a device for each test: each is given the texts that
// the first parsed, for as long as someone holds them, since they never change. The files go with them.
struct ReadTexts {
    ReadTexts(std::vector<TextFile> files, Localization::Texts parsed)
        : files(std::move(files)), texts(std::move(parsed)) {}
    const std::vector<TextFile> files;
    const Localization::Texts texts;
};

std::mutex& reading() {
    static std::mutex lock;
    return lock;
}

std::weak_ptr<const ReadTexts>& lastRead() {
    static std::weak_ptr<const ReadTexts> last;
    return last;
}

}  // namespace

std::shared_ptr<const Localization::Texts> Localization::readTexts(const Content& content) {
    std::vector<TextFile> files;
    for (const auto& path : content.list("texts", ".json")) files.push_back({path.string(), readFile(path)});
    const std::scoped_lock hold(reading());
    if (const auto last = lastRead().lock(); last && last->files == files) return {last, &last->texts};
    Texts parsed = parsedTexts(files);
    const auto read = std::make_shared<const ReadTexts>(std::move(files), std::move(parsed));
    lastRead() = read;
    return {read, &read->texts};
}

Localization::Localization(const Content& content, ServerAddresses addresses, bool isRelease, Reading reading)
    : _addresses(std::move(addresses)), _isRelease(isRelease), _readLater(reading == Reading::later) {
    if (_readLater) {
        _texts = std::async(std::launch::deferred, [content] { return readTexts(content); });
        return;
    }
    std::promise<std::shared_ptr<const Texts>> read;
    read.set_value(readTexts(content));
    _texts = read.get_future();
}

Localization::~Localization() = default;

void Localization::readAhead() {
    if (!_readLater || _ahead.valid()) return;
    _ahead = std::async(std::launch::async, [texts = _texts] { texts.wait(); });
}

void Localization::checkReading() const {
    if (_ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) texts();
}

std::string Localization::getValueByKey(std::string_view key) const {
    if (const std::string* text = findText(key)) return *text;
    reportScriptError(fmt::format("missing text \"{}\"", key));
    return std::string(key);
}

const std::string* Localization::findText(std::string_view key) const {
    const auto found = texts().find(key);
    return found == texts().end() ? nullptr : &found->second;
}

std::string Localization::getFinalVersion() const { return fmt::format("v{}", version()); }

int Localization::getPlatformNum() const { return kDesktopPlatform; }

int Localization::getTodayRemainSeconds() const {
    const Clock& clock = use<Clock>();
    return clock.secondsOfLocalDay(clock.now());
}

}  // namespace velmora
