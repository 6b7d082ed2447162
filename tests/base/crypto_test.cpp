/*
 * Checks that hashing a text piece by piece gives the digest of the pieces joined, so a caller may
 * cut its input anywhere, even with an empty piece among them or none at all.
 */
#include "base/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(Sha256, TextsGivenInPartsDigestAsTheirConcatenation) {
    const std::string longText(100'000, 'x');
    const struct {
        std::vector<std::string> parts;
        const char* digest;
    } cases[] = {
        {{}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {{"abc"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {{"a", "", "bc"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {{"ab", "c"}, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {{"1\n", longText, "\n", longText.substr(7)}, nullptr},
    };
    for (const auto& [parts, digest] : cases) {
        Sha256 parted;
        std::string whole;
        for (const std::string& part : parts) {
            parted.add(part);
            whole += part;
        }
        const std::string got = parted.hex();
        EXPECT_EQ(got, sha256Hex(whole)) << parts.size() << " parts";
        // The long case names no digest and rests on the one-call hash alone. Its 199,996 bytes
        // span many 64-byte blocks, with the cuts falling inside blocks.
        if (digest) {
            EXPECT_EQ(got, digest) << parts.size() << " parts";
        }
    }
}

}  // namespace
}  // namespace velmora
