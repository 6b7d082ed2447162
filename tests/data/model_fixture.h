#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/observer.h"
#include "core/user_data.h"
#include "data/prop_info.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "support/sample_tables.h"

namespace velmora {

using Texts = std::vector<std::string>;

/// The models over the sample tables, with a server that says what the test tells it to. The player is at level 40
/// with 10,000 gold and 500 diamonds, and owns one hero, who stands on the first position.
class ModelFixture : public testing::Test {
protected:
    explicit ModelFixture(DesignTables tables = sample::designTables(), const std::string& edition = "SDK_NONE");

    /// Queues the next answer of an interface. The last one is repeated; without any the connection fails.
    void answer(const std::string& path, const std::string& data, const std::string& msg = "");
    void refuse(const std::string& path);
    std::vector<Form> sentTo(std::string_view path) const;

    PropInfoPtr give(Id propId, Amount amount = 1, int strengthen = 0);
    HeroPtr hero() const { return userData().hero.front(); }

    /// Notes each sending of these events for `heard`.
    template <class... Events>
    void listen(Observer& model, Events... events) {
        (model.addObserver(_test, events, [this, events] { _heard.emplace_back(events.type); }), ...);
    }
    /// Both give what has happened since they were last asked.
    Texts heard() { return std::exchange(_heard, {}); }
    static Texts popups();

    Driver game;

private:
    std::map<std::string, std::deque<std::string>> _answers;
    Texts _heard;
    Id _lastOwnedId = 300;
    Lifetime _test;
};

}  // namespace velmora
