// The only file that includes the JSON library, which is slow to compile.
#include <iterator>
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
        _members.emplace_back(name, Json());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        problem = error.what();
        problem.erase(0, problem.find("] ") + 2);
        return false;
    }

private:
    /// Where an open container's values begin in `_items` or `_members`, which all open containers share.
    struct Container {
        bool isObject = false;
        std::size_t first = 0;
    };

    bool open(bool isObject) {
        _open.push_back({.isObject = isObject, .first = isObject ? _members.size() : _items.size()});
        return _open.size() <= kDeepestNesting;
    }

    // A closed container moves its values off the shared stack into a vector of their exact size: a long document's
    // values are not copied again and again as each container's own vector grows, and none holds spare room.
    bool close() {
        const Container done = _open.back();
        _open.pop_back();
        return add(done.isObject ? Json::object(takeFrom(_members, done.first))
                                 : Json::array(takeFrom(_items, done.first)));
    }

    template <class Values>
    static Values takeFrom(Values& stack, std::size_t first) {
        const auto begin = stack.begin() + static_cast<std::ptrdiff_t>(first);
        Values taken(std::make_move_iterator(begin), std::make_move_iterator(stack.end()));
        stack.erase(begin, stack.end());
        return taken;
    }

    bool add(Json value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (_open.back().isObject) {
            _members.back().second = std::move(value);
        } else {
            _items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Container> _open;
    Json::Array _items;
    Json::Members _members;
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
