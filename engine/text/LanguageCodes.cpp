/*
 * Maps between numeric locale identifiers and two-letter language codes, and finds the user's
 * language from the POSIX locale environment variables. A locale name is cut to its language part
 * and looked up among the aliases first, then in the main table, to get an id. The id's primary
 * part is then looked up back to a code, with "en" as the fallback. appGetSystemLanguage caches
 * that code in a function-local static until appForgetSystemLanguage clears its flag.
 */
#include "engine/text/LanguageCodes.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Pairs a primary language identifier with its code; both lookups scan the arrays linearly.
struct Entry
{
    int id;
    const char* code;
};

const Entry kTable[] = {
    {1, "ar"},   {2, "bg"},   {3, "ca"},   {4, "zh"},   {5, "cs"},   {6, "da"},   {7, "de"},   {8, "el"},
    {9, "en"},   {10, "es"},  {11, "fi"},  {12, "fr"},  {13, "he"},  {14, "hu"},  {15, "is"},  {16, "it"},
    {17, "ja"},  {18, "ko"},  {19, "nl"},  {20, "no"},  {21, "pl"},  {22, "pt"},  {23, "rm"},  {24, "ro"},
    {25, "ru"},  {26, "bs"},  {27, "sk"},  {28, "sq"},  {29, "sv"},  {30, "th"},  {31, "tr"},  {32, "ur"},
    {33, "id"},  {34, "uk"},  {35, "be"},  {36, "sl"},  {37, "et"},  {38, "lv"},  {39, "lt"},  {40, "tg"},
    {41, "fa"},  {42, "vi"},  {43, "hy"},  {44, "az"},  {45, "eu"},  {47, "mk"},  {50, "tn"},  {52, "xh"},
    {53, "zu"},  {54, "af"},  {55, "ka"},  {56, "fo"},  {57, "hi"},  {58, "mt"},  {60, "ga"},  {62, "ms"},
    {63, "kk"},  {64, "ky"},  {65, "sw"},  {66, "tk"},  {67, "uz"},  {68, "tt"},  {69, "bn"},  {70, "pa"},
    {71, "gu"},  {72, "or"},  {73, "ta"},  {74, "te"},  {75, "kn"},  {76, "ml"},  {77, "as"},  {78, "mr"},
    {79, "sa"},  {80, "mn"},  {81, "bo"},  {82, "cy"},  {83, "kh"},  {84, "lo"},  {86, "gl"},  {89, "sd"},
    {91, "si"},  {94, "am"},  {96, "ks"},  {97, "ne"},  {99, "ps"},  {100, "tl"}, {101, "dv"}, {104, "ha"},
    {106, "yo"}, {107, "qu"}, {108, "st"}, {109, "ba"}, {110, "lb"}, {112, "ig"}, {115, "ti"}, {126, "br"},
    {128, "ug"}, {129, "mi"}, {130, "oc"}, {131, "co"}, {135, "rw"}, {136, "wo"}};

// Locale languages whose primary identifier is listed under another code.
const Entry kAliases[] = {{26, "hr"}, {26, "sr"}, {20, "nb"}, {20, "nn"}, {83, "km"}, {100, "fil"}};

// Lower-cases ASCII letters only, so "DE" matches the table's "de".
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}
} // namespace

const char* appLanguageCodeFromId(int localeId)
{
    // Keeps the low nine bits: 0x0407 gives 7, which maps to "de".
    int primary = localeId & 0x1FF;
    for (const Entry& e : kTable)
        if (e.id == primary)
            return e.code;
    return "en";
}

int appLocaleIdFromName(const char* localeName)
{
    if (!localeName)
        return 0;
    std::string name(localeName);
    // The language part ends at the first '_', '.' or '@', so "de_CH.UTF-8" gives "de" and "C"
    // gives "c", which has no entry. An empty part, as from ".UTF-8", returns 0 at once.
    std::string lang = lower(name.substr(0, name.find_first_of("_.@")));
    if (lang.empty())
        return 0;
    // Aliases are checked first, so "sr" and "hr" both give 26, whose table code is "bs".
    for (const Entry& e : kAliases)
        if (lang == e.code)
            return e.id;
    for (const Entry& e : kTable)
        if (lang == e.code)
            return e.id;
    return 0;
}

void appGetLanguageCode(gString& result)
{
    // The same precedence the C library gives the message locale.
    const char* name = nullptr;
    // The first non-empty variable wins. If none is set, name stays null, the id is 0 and the code
    // falls back to "en".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* v = std::getenv(var);
        if (v && *v)
        {
            name = v;
            break;
        }
    }
    result = gString(appLanguageCodeFromId(appLocaleIdFromName(name)));
}

namespace
{
struct SystemLanguage
{
    gString code;
    bool known = false;
};

SystemLanguage& systemLanguage()
{
    static SystemLanguage language;
    return language;
}
} // namespace

const char* appGetSystemLanguage()
{
    SystemLanguage& l = systemLanguage();
    if (!l.known)
    {
        appGetLanguageCode(l.code);
        l.known = true;
    }
    // The pointer belongs to the cached gString and becomes invalid when the cache is refilled
    // after appForgetSystemLanguage.
    return l.code.c_str();
}

void appForgetSystemLanguage()
{
    // Only the flag is cleared; the old code stays until the next appGetSystemLanguage overwrites
    // it.
    systemLanguage().known = false;
}
