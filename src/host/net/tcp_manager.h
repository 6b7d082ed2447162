#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/net/network.h"

namespace velmora {

/// A TCP client for a stream of MessagePack messages. It does all its work inside `update`.
class CTcpManager {
public:
    struct Listener {
        std::function<void(std::string_view)> onMessage;  ///< The bytes of one whole message.
        std::function<void()> onError;                    ///< The connect failed, the link dropped or garbage came.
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
