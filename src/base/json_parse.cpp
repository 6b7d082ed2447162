// The only file that includes the JSON library, which is slow to compile.
#include <limits>
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/json.h"

namespace velmora {
namespace {

// Keeps a hostile document from exhausting the stack when it is printed or freed.
constexpr std::size_t kDeepestNesting = 64;

/// Builds a Json from the parser's events.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json result;
    std::string problem = "nested too deeply";

    bool null() override { return add({}); }
    bool boolean(bool value) override { return add(Json::ofBool(value)); }
    bool number_integer(number_integer_t value) override { return add(Json::ofInteger(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        const bool fits = value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return add(fits ? Json::ofInteger(static_cast<std::int64_t>(value))
                        : Json::ofNumber(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(Json::ofNumber(value)); }
    bool string(string_t& value) override { return add(Json::ofText(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        _open.back().members.emplace_back(name, Json());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        problem = error.what();
        problem.erase(0, problem.find("] ") + 2);
        return false;
    }

private:
    struct Container {
        bool isObject = false;
        Json::Array items;
        Json::Members members;
    };

    bool open(bool isObject) {
        _open.push_back({.isObject = isObject});
        return _open.size() <= kDeepestNesting;
    }

    bool close() {
        Container done = std::move(_open.back());
        _open.pop_back();
        return add(done.isObject ? Json::object(std::move(done.members)) : Json::array(std::move(done.items)));
    }

    bool add(Json value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (_open.back().isObject) {
            _open.back().members.back().second = std::move(value);
        } else {
            _open.back().items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Container> _open;
};

}  // namespace

Json Json::parse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) throw Error(builder.problem);
    return std::move(builder.result);
}

std::optional<Json> Json::tryParse(std::string_view text) {
    Builder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.result);
}

}  // namespace velmora
