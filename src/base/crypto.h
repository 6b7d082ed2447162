#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Every digest is lower-case hex.
std::string md5Hex(std::string_view text);
std::string sha256Hex(std::string_view text);
std::string hmacSha256Hex(std::string_view key, std::string_view text);
std::string scryptHex(std::string_view password, std::string_view salt);

/// Unguessable; twice as many hex digits as bytes.
std::string randomToken(std::size_t bytes);
std::uint64_t randomSeed();

/// Takes the same time wherever the two differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

}  // namespace velmora
