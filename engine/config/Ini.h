#pragma once

#include "engine/text/gString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Section and key names match without regard to ASCII case: FNV-1a over the ASCII-lowered bytes.
std::uint32_t iniHashName(const char* name);
bool iniNameEquals(const char* a, const char* b);

struct IniNameHash
{
    std::size_t operator()(const std::string& s) const { return iniHashName(s.c_str()); }
};
struct IniNameEq
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return iniNameEquals(a.c_str(), b.c_str());
    }
};

// The section holding keys met before any header; an empty or absent section name means it too.
extern const char* const kIniDefaultSection;

// Normalises a section header. The validating form needs "[...]" with something inside and gives false
// otherwise; the plain form keeps a name without '[' and strips the brackets of one with.
bool iniNormalizeSectionName(const std::string& in, std::string& out, bool validate);

class gIniKey
{
public:
    gIniKey() = default;
    static gIniKey FromUtf8(const std::string& name, const std::string& value);
    static gIniKey FromWide(const std::string& name, const std::u16string& value);

    const std::string& GetName() const { return m_Name; }
    // Each form is made from the other the first time it is asked for.
    const std::string& GetValue();
    const std::u16string& GetValueW();
    std::size_t Write(std::string& out);

private:
    std::string m_Name;
    std::u16string m_ValueW;
    std::string m_Value;
};

class gIniSection
{
public:
    explicit gIniSection(std::string name) : m_Name(std::move(name)) {}
    const std::string& GetName() const { return m_Name; }
    gIniKey* FindKey(const char* name);
    // Stores a copy of the key; one of the same name (in any case) is replaced, keeping its place.
    void SetKey(const gIniKey& key);
    std::size_t Write(std::string& out);

private:
    std::string m_Name;
    std::vector<gIniKey> m_Keys;
    std::unordered_map<std::string, std::size_t, IniNameHash, IniNameEq> m_Index;
};

// One ini file, loaded whole on construction.
class gINI
{
public:
    explicit gINI(const char* fileName);

    bool Load();
    // Writes the file (UTF-8 with signature) when modified or forced; bytes written, 0 when nothing was.
    std::uint32_t Save(bool force);
    gIniSection* FindSection(const char* name);
    gIniSection* AddSection(const char* name);
    // Every section name, each followed by a 0, then one more 0; the bytes used.
    std::size_t GetSectionNames(char* buffer) const;
    // The same within `capacity` bytes (at least 2): names that do not fit whole are left out.
    std::size_t GetSectionNames(char* buffer, std::size_t capacity) const;
    const std::string& FileName() const { return m_FileName; }
    void SetModified() { m_Modified = true; }
    bool IsModified() const { return m_Modified; }

    void ParseKQBuffer(const char* text, std::size_t len);
    void ParseKQBuffer(const char16_t* text, std::size_t len);

private:
    template <class Ch> void Parse(const Ch* text, std::size_t len);

    std::string m_FileName;
    std::unordered_map<std::string, std::unique_ptr<gIniSection>, IniNameHash, IniNameEq> m_Sections;
    std::vector<gIniSection*> m_Order;
    bool m_Modified = false;
};

// An ini file as the getters name it: its file name; the second word is unused.
struct gIniFile
{
    gIniFile(const char* fileName, int unused = 0) : name(fileName), reserved(unused) {}
    const char* name;
    int reserved;
};

gINI* iniGetFile(gIniFile file);
// String results live in four rotating 2048-byte buffers: a result stays valid for the next three.
const char* iniGetString(gIniFile file, const char* section, const char* key, const char* def);
const char16_t* iniGetStringW(gIniFile file, const char* section, const char* key, const char16_t* def);
int iniGetInt(gIniFile file, const char* section, const char* key, int def);
float iniGetFloat(gIniFile file, const char* section, const char* key, float def);
// A value beginning with '#' (other than "#UNK") is a text key looked up in the localisation.
const char16_t* iniGetText(gIniFile file, const char* section, const char* key, const char16_t* def);
std::size_t iniGetSectionNames(gIniFile file, char* buffer);
void iniSetString(gIniFile file, const char* section, const char* key, const char* value, bool save);
void iniSetInt(gIniFile file, const char* section, const char* key, int value, bool save);
// Drops every loaded file; unsaved changes are lost.
void iniClearCache();

// Hooks for services above this layer: the localisation's text lookup (null or no hook: no text) and
// the message box shown for an invalid section header.
void iniSetTextLookup(const char16_t* (*lookup)(const char* key));
void iniSetMessageBoxHook(void (*show)(const char* caption, const char* text));

// Console print filtered by the verbosity level; the level lets everything through until it is read.
const int kVerbositySentinel = -12345;
void appVerbosePrint(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Reads [KQEngine] verbose from KQEngine.ini in the user folder.
void appInitVerbosity();
int appGetVerbosity();
void appSetVerbosity(int level);
