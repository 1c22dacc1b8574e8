/*
 * Checks the MD5 helper against known digest strings, and the asset updater helpers that need no
 * download: archive names built from a digest, the path-prefix rule, and the state reported when
 * no update is set up.
 */
#include "engine/files/AssetsUpdater.h"
#include "engine/files/Md5.h"

#include <gtest/gtest.h>

#include <string>

TEST(Md5, Rfc1321Vectors)
{
    struct Case
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md5(c.text), c.digest) << c.text;
    // A default-built Md5 that was given no input reports an empty string, unlike md5(""), which
    // hashes zero bytes.
    EXPECT_EQ(Md5().HexDigest(), "");
}

TEST(AssetsUpdater, ArchiveNames)
{
    // The archive name is the hex MD5 of the given string plus ".zip", as the digests of "" and
    // "abc" above show.
    EXPECT_STREQ(updArchiveName(""), "d41d8cd98f00b204e9800998ecf8427e.zip");
    EXPECT_STREQ(updArchiveName("abc"), "900150983cd24fb0d6963f7d28e17f72.zip");
}

TEST(AssetsUpdater, PrefixRuleAndInactiveState)
{
    std::vector<std::string> prefixes{"data/levels"};
    // Backslashes and slashes count as the same separator. The prefix must start the path, an
    // exact match counts, and an empty path matches nothing.
    EXPECT_TRUE(AssetsUpdater::PathHasPrefix(prefixes, "data\\levels\\01"));
    EXPECT_TRUE(AssetsUpdater::PathHasPrefix(prefixes, "data/levels"));
    EXPECT_FALSE(AssetsUpdater::PathHasPrefix(prefixes, "old\\data\\levels"));
    EXPECT_FALSE(AssetsUpdater::PathHasPrefix(prefixes, ""));

    // Nothing here starts an update, so the updater is inactive, its folder is empty and no path
    // counts as updated.
    EXPECT_FALSE(updIsActive());
    EXPECT_STREQ(updGetArchiveFolder(), "");
    EXPECT_FALSE(updIsPathUpdated("data\\levels\\01"));
}
