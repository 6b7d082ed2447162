#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace velmora {

// Every digest is lower-case hex.
std::string md5Hex(std::string_view text);
std::string sha256Hex(std::string_view text);
/// The `sha256Hex` of texts given one after another, as of their concatenation, which is never made: for a key of
/// large parts, such as the design tables.
class Sha256 {
public:
    Sha256();
    Sha256& add(std::string_view text);
    /// Ends the digest: nothing may be added after it.
    std::string hex();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> _context;
};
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
