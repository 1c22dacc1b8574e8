/*
 * Tests how language identifiers and POSIX locale names become two-letter codes. Only the
 * primary-language bits of an identifier count, and anything unknown, zero or empty gives "en".
 * appGetLanguageCode reads the environment in the order LC_ALL, LC_MESSAGES and then LANG.
 */
#include "engine/text/LanguageCodes.h"

#include <gtest/gtest.h>

#include <string>

TEST(LanguageCodes, IdentifierTable)
{
    struct Case
    {
        int id;
        const char* code;
    } cases[] = {
        {0x0407, "de"}, {0x0807, "de"}, // only the primary language counts
        {0x081A, "bs"}, {0x041A, "bs"}, {0x0462, "en"}, {0x0414, "no"}, {0x0453, "kh"},
        {0x0464, "tl"}, {0x0419, "ru"}, {136, "wo"},    {137, "en"},    {0, "en"},
        {46, "en"},     {0x0209, "en"}, // bit 9 is outside the mask: 0x209 & 0x1FF is 9
    };
    for (const Case& c : cases)
        EXPECT_STREQ(appLanguageCodeFromId(c.id), c.code) << std::hex << c.id;
}

TEST(LanguageCodes, LocaleNames)
{
    struct Case
    {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de_CH", "de"},
        {"sr_RS@latin", "bs"},
        {"hr_HR.UTF-8", "bs"},
        {"nb_NO.UTF-8", "no"},
        {"km_KH", "kh"},
        {"fil_PH", "tl"},
        {"fy_NL", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"RU_ru", "ru"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(appLanguageCodeFromId(appLocaleIdFromName(c.locale)), c.code) << c.locale;
    EXPECT_EQ(appLocaleIdFromName(nullptr), 0);
}

TEST(LanguageCodes, SystemLanguageFollowsEnvironmentPrecedence)
{
    // An empty LC_ALL is skipped, so LC_MESSAGES wins over LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    gString code;
    appGetLanguageCode(code);
    EXPECT_STREQ(code.c_str(), "fr");
    // A non-empty LC_ALL outranks both of the others.
    setenv("LC_ALL", "pl_PL", 1);
    appGetLanguageCode(code);
    EXPECT_STREQ(code.c_str(), "pl");
    // LANG keeps the value set above after the test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}
