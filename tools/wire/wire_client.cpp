/*
 * Sends signed form requests to a server on the loopback address and unpacks its replies. A typed
 * send() goes through accepted(), which prepares the form, exchanges it for a JSON envelope and
 * returns the data part. signIn() stores the session key that later forms carry, so it comes
 * before other requests that need a session. The request number is shared by all prepared forms,
 * while post(), get() and statusOf() bypass signing.
 */
#include "wire/wire_client.h"

#include <fmt/core.h>
#include <httplib.h>

#include "base/error.h"
#include "rules/api/session.h"
#include "rules/signature.h"

namespace velmora {
namespace {

constexpr int kHttpOk = 200;
constexpr int kTimeoutSeconds = 30;

// Each call makes a new client, so a changed port or source address applies from the next request
// on.
httplib::Client connectTo(int port, const std::string& source) {
    httplib::Client client("127.0.0.1", port);
    if (!source.empty()) client.set_interface(source);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(kTimeoutSeconds);
    return client;
}

std::optional<std::string> bodyOf(httplib::Result result) {
    // The result is tested first because it holds no response when the connection failed. Any
    // status but 200 also gives nothing.
    return result && result->status == kHttpOk ? std::optional(std::move(result->body)) : std::nullopt;
}

}  // namespace

void WireClient::signIn(std::string_view deviceId) {
    // The key is replaced only after the login succeeded; when send() throws, the old one stays.
    _sessionKey = send(LoginRequest{.device_id = std::string(deviceId), .platform = "SDK_NONE"}).session_key;
}

// In the client's order; a field that the caller gives wins.
Form WireClient::prepare(std::string_view path, Form fields) {
    Form form;
    if (path != LoginRequest::kPath) form = {{"session_key", _sessionKey}, {"_sid", "1"}};
    for (const auto& [name, value] : fields) form[name] = value;
    // The number advances even when the caller brings its own: after 1, a form with its own
    // request_num uses up 2, and the next gets 3.
    const std::string number = std::to_string(++_requestNum);
    if (!form.contains("request_num")) form["request_num"] = number;
    // Signing comes last, as the signature is computed from the path and the fields as they stand.
    // A field changed afterwards is no longer covered by it.
    form["sig"] = requestSignature(_signatureKey, path, form);
    return form;
}

std::optional<std::string> WireClient::post(std::string_view path, const std::string& body) const {
    return bodyOf(connectTo(_port, _source).Post(fmt::format("/{}", path), body, "application/x-www-form-urlencoded"));
}

std::optional<std::string> WireClient::get(std::string_view path) const {
    return bodyOf(connectTo(_port, _source).Get(fmt::format("/{}", path)));
}

int WireClient::statusOf(std::string_view method, std::string_view path, const Form& headers) const {
    httplib::Request request;
    request.method = method;
    request.path = '/' + std::string(path);
    request.headers = {headers.begin(), headers.end()};
    const httplib::Result result = connectTo(_port, _source).send(request);
    // Other statuses, such as 404, are returned as they are.
    return result ? result->status : 0;
}

Json WireClient::exchange(std::string_view path, const Form& form) const {
    const std::optional<std::string> body = post(path, formText(form));
    if (!body) throw Error(fmt::format("{} got no reply", path));
    return Json::parse(*body);
}

Json WireClient::accepted(std::string_view path, Form fields) {
    const Json reply = exchange(path, prepare(path, std::move(fields)));
    // A ret that is no integer is refused too, because an empty optional differs from 0.
    if (reply["ret"].asInteger() != 0) throw Error(fmt::format("{} was refused with {}", path, reply["ret"].dump()));
    return reply["data"];
}

}  // namespace velmora
