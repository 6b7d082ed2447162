/*
 * Wraps OpenSSL's digests, HMAC, scrypt and random bytes, and gives nearly all results as
 * lower-case hex. Each OpenSSL step that can fail passes through require, so a failure throws an
 * Error instead of leaving a half-filled buffer to be used. A Sha256 keeps its context from one
 * add to the next until hex ends it.
 */
#include "base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <vector>

#include "base/error.h"

namespace velmora {
namespace {

using Digest = std::array<unsigned char, EVP_MAX_MD_SIZE>;

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

void require(bool succeeded) {
    if (!succeeded) throw Error("the cryptography library failed");
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::string digestHex(const EVP_MD* kind, std::string_view text) {
    Digest digest;
    unsigned size = 0;
    require(EVP_Digest(text.data(), text.size(), digest.data(), &size, kind, nullptr) == 1);
    return hex(digest.data(), size);
}

}  // namespace

std::string md5Hex(std::string_view text) { return digestHex(EVP_md5(), text); }

std::string sha256Hex(std::string_view text) { return digestHex(EVP_sha256(), text); }

Sha256::Sha256() : _context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    // The context is tested first, so a failed allocation throws before OpenSSL is handed a null
    // pointer.
    require(_context && EVP_DigestInit_ex(_context.get(), EVP_sha256(), nullptr) == 1);
}

Sha256& Sha256::add(std::string_view text) {
    require(EVP_DigestUpdate(_context.get(), text.data(), text.size()) == 1);
    return *this;
}

std::string Sha256::hex() {
    Digest digest;
    unsigned size = 0;
    require(EVP_DigestFinal_ex(_context.get(), digest.data(), &size) == 1);
    return velmora::hex(digest.data(), size);
}

std::string hmacSha256Hex(std::string_view key, std::string_view text) {
    Digest digest;
    unsigned size = 0;
    require(HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytesOf(text), text.size(), digest.data(),
                 &size) != nullptr);
    return hex(digest.data(), size);
}

std::string scryptHex(std::string_view password, std::string_view salt, std::uint64_t cost) {
    constexpr std::uint64_t kBlockSize = 8;
    std::array<unsigned char, 32> key{};
    // Block size, parallelism and key length shape the hash as much as the cost does, so changing
    // one makes every kept hash stop matching. The 0 leaves OpenSSL's default memory limit in
    // force; the need is about 128 * 8 * cost bytes, 16 MiB at 2^14.
    require(EVP_PBE_scrypt(password.data(), password.size(), bytesOf(salt), salt.size(), cost, kBlockSize, 1, 0,
                           key.data(), key.size()) == 1);
    return hex(key.data(), key.size());
}

std::string randomToken(std::size_t bytes) {
    std::vector<unsigned char> token(bytes);
    require(RAND_bytes(token.data(), static_cast<int>(bytes)) == 1);
    return hex(token.data(), bytes);
}

// Eight random bytes make 16 hex digits, which exactly fill the 64-bit result.
std::uint64_t randomSeed() { return std::stoull(randomToken(sizeof(std::uint64_t)), nullptr, 16); }

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // The sizes must agree first, because the comparison reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace velmora
