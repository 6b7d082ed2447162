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
/// The cost of every password kept: a hash made at another cost never matches one made at this one.
inline constexpr std::uint64_t kPasswordCost = std::uint64_t{1} << 14;
/// `cost` is a power of two above 1; only a test that is not about the hash itself asks for less.
std::string scryptHex(std::string_view password, std::string_view salt, std::uint64_t cost = kPasswordCost);

/// Unguessable; twice as many hex digits as bytes.
std::string randomToken(std::size_t bytes);
std::uint64_t randomSeed();

/// Takes the same time wherever the two differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

}  // namespace velmora
