/*
 * Answers ini reads and writes by file name. Each named file is loaded into a gINI once and kept
 * in a process-wide cache whose names match regardless of ASCII case, so later calls reuse it
 * until iniClearCache. Getters find the section and key, copy the value into one of four rotating
 * static buffers and return that copy. Setters create the section when it is missing, mark the
 * file modified and may force a save. The same file holds the verbosity level and the filtered
 * console print, which reads its level through these getters.
 */
#include "engine/text/Encoding.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/app/MemAlloc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
const std::size_t kBufferSize = 2048;

// A function-local static, so the cache is built on first use; unique_ptr keeps each gINI at a
// fixed address when the map rehashes.
std::unordered_map<std::string, std::unique_ptr<gINI>, IniNameHash, IniNameEq>& cache()
{
    static std::unordered_map<std::string, std::unique_ptr<gINI>, IniNameHash, IniNameEq> c;
    return c;
}

alignas(char16_t) char g_Buffers[4][kBufferSize];
int g_Rotation = 0;

char* nextBuffer()
{
    // The index advances before the buffer is handed out, so the first result goes to buffer 1 and
    // the fifth call reuses the buffer of the first.
    g_Rotation = (g_Rotation + 1) % 4;
    return g_Buffers[g_Rotation];
}

const char* copyNarrow(const char* s)
{
    char* buf = nextBuffer();
    std::size_t n = std::strlen(s);
    // Longer values are cut to 2047 bytes so that the terminator still fits.
    if (n > kBufferSize - 1)
        n = kBufferSize - 1;
    std::memcpy(buf, s, n);
    buf[n] = 0;
    return buf;
}

const char16_t* copyWide(const char16_t* s)
{
    char16_t* buf = reinterpret_cast<char16_t*>(nextBuffer());
    // 1023 char16_t fit in the 2048 bytes, with room left for the terminator.
    const std::size_t room = kBufferSize / sizeof(char16_t) - 1;
    std::size_t n = 0;
    for (; s[n] && n < room; ++n)
        buf[n] = s[n];
    buf[n] = 0;
    return buf;
}

gIniKey* findKey(gIniFile file, const char* section, const char* key)
{
    gIniSection* s = iniGetFile(file)->FindSection(section);
    return s ? s->FindKey(key) : nullptr;
}

const char16_t* (*g_TextLookup)(const char* key) = nullptr;

int g_Verbosity = kVerbositySentinel;
bool g_Printing = false;
} // namespace

gINI* iniGetFile(gIniFile file)
{
    // A null file name is cached under the empty name.
    std::string name(file.name ? file.name : "");
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end())
        return it->second.get();
    auto ini = std::make_unique<gINI>(name.c_str());
    gINI* p = ini.get();
    c.emplace(name, std::move(ini));
    return p;
}

const char* iniGetString(gIniFile file, const char* section, const char* key, const char* def)
{
    gIniKey* k = findKey(file, section, key);
    if (!k)
        return def;
    const char* v = k->GetValue().c_str();
    // Only a leading double quote is skipped; nothing else in the value is touched.
    return copyNarrow(v[0] == '"' ? v + 1 : v);
}

const char16_t* iniGetStringW(gIniFile file, const char* section, const char* key, const char16_t* def)
{
    if (!key || !key[0])
        return def;
    gIniKey* k = findKey(file, section, key);
    if (!k)
        return def;
    const char16_t* v = k->GetValueW().c_str();
    return copyWide(v[0] == u'"' ? v + 1 : v);
}

int iniGetInt(gIniFile file, const char* section, const char* key, int def)
{
    const char* v = iniGetString(file, section, key, nullptr);
    return v ? strToInt(v) : def;
}

float iniGetFloat(gIniFile file, const char* section, const char* key, float def)
{
    const char* v = iniGetString(file, section, key, nullptr);
    return v ? strToFloat(v) : def;
}

const char16_t* iniGetText(gIniFile file, const char* section, const char* key, const char16_t* def)
{
    // The default "#UNK" lets a missing key and a key whose value is #UNK both fall back to def
    // below.
    const char* v = iniGetString(file, section, key, "#UNK");
    if (!v[0])
        return def;
    if (v[0] != '#')
    {
        // The converted UTF-8 value is copied into a rotating buffer so that the heap string can
        // be freed at once.
        char16_t* wide = nullptr;
        strUtf8ToWide(&wide, v);
        const char16_t* r = copyWide(wide);
        memFree(wide);
        return r;
    }
    if (std::strcmp(v, "#UNK") == 0)
        return def;
    const char16_t* text = g_TextLookup ? g_TextLookup(v) : nullptr;
    return text ? text : def;
}

std::size_t iniGetSectionNames(gIniFile file, char* buffer)
{
    return iniGetFile(file)->GetSectionNames(buffer);
}

void iniSetString(gIniFile file, const char* section, const char* key, const char* value, bool save)
{
    gINI* ini = iniGetFile(file);
    gIniSection* s = ini->FindSection(section);
    if (!s)
        s = ini->AddSection(section);
    s->SetKey(gIniKey::FromUtf8(key ? key : "", value ? value : ""));
    ini->SetModified();
    if (save)
        ini->Save(true);
}

void iniSetInt(gIniFile file, const char* section, const char* key, int value, bool save)
{
    iniSetString(file, section, key, strFromInt(value).c_str(), save);
}

void iniClearCache()
{
    cache().clear();
}

void iniSetTextLookup(const char16_t* (*lookup)(const char* key))
{
    g_TextLookup = lookup;
}

void appVerbosePrint(int level, const char* format, ...)
{
    // A print started while another is in progress is dropped rather than nested; until the level
    // is read or set, every level passes.
    if (g_Printing || (g_Verbosity != kVerbositySentinel && g_Verbosity < level))
        return;
    g_Printing = true;
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
    g_Printing = false;
}

void appInitVerbosity()
{
    // While the ini file is being read, prints above level 1 are filtered instead of all passing.
    g_Verbosity = 1;
    static std::string path;
    path = std::string(appGetUserFolder()) + "/KQEngine.ini";
    g_Verbosity = iniGetInt(path.c_str(), "KQEngine", "verbose", 0);
}

int appGetVerbosity()
{
    return g_Verbosity;
}

void appSetVerbosity(int level)
{
    g_Verbosity = level;
}
