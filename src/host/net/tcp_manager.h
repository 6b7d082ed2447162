#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/net/network.h"

namespace velmora {

/// A TCP client that does all its work inside `update`, on the caller's thread.
class CTcpManager {
public:
    /// Bytes come in the pieces that the stream gives them; finding the frames is the listener's job.
    struct Listener {
        std::function<void(std::string_view)> onData;
        std::function<void()> onError;  ///< The connect failed or the link dropped; it is closed by then.
    };

    explicit CTcpManager(const Network& network);
    ~CTcpManager();

    /// "host:port", for the next `connect`.
    void setUrl(std::string address) { _address = std::move(address); }
    /// Replaces any open connection.
    void connect();
    /// Sends the bytes, in order, as soon as the connection is open.
    void setRawData(std::string_view bytes);
    void close();

    void update(const Listener& listener);

private:
    class Connection;

    const Network& _network;
    std::string _address;
    std::unique_ptr<Connection> _connection;
};

}  // namespace velmora
