#pragma once

#include <string>

#include "base/json.h"
#include "base/scope.h"
#include "host/net/network.h"

namespace velmora {

/// Answers that many requests to the interface in the server's place. Earlier fakes stay in force.
inline void fakeReply(std::string path, HttpResponse response, int times = 1) {
    auto& intercept = use<Network>().intercept;
    intercept = [=, earlier = intercept](const HttpRequest& request) mutable -> std::optional<HttpResponse> {
        if (request.url.ends_with(path) && times-- > 0) return response;
        return earlier ? earlier(request) : std::nullopt;
    };
}

/// A success that carries that data.
inline HttpResponse okReply(const Json& data) { return {HttpResponse::kOk, R"({"ret":0,"data":)" + data.dump() + '}'}; }

inline void fakeRefusal(std::string path, int code) {
    fakeReply(std::move(path), {HttpResponse::kOk, R"({"ret":)" + std::to_string(code) + '}'});
}

/// A sign-in that offers those regions, given as a JSON list.
inline void fakeRegions(const std::string& regions) {
    fakeReply("drevok/login", {HttpResponse::kOk, R"({"ret":0,"data":{"session_key":"k","region":)" + regions + "}}"});
}

}  // namespace velmora
