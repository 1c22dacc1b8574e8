/*
 * Holds an INI file in memory. gINI loads the whole file and picks the encoding: UTF-16LE with a
 * signature, UTF-8 with a signature, or unsigned text, which is used as UTF-8 when valid and
 * otherwise converted with strCp1251ToUtf8. Lines parse into sections, kept in order of creation,
 * and keys, kept in insertion order. Each key holds its value in the encoding it was read in and
 * converts on demand. Save writes everything back as UTF-8 with a signature and CRLF line ends.
 * The name hashing and comparison helpers ignore ASCII case.
 */
#include "engine/config/Ini.h"

#include "engine/text/Encoding.h"
#include "engine/files/FileManager.h"
#include "engine/app/MemAlloc.h"

#include <cstring>

// Keys before any header, and null or empty section names, go to this section; Save writes it with
// a header of this name.
const char* const kIniDefaultSection = "kqengine_default_section";

namespace
{
unsigned char lowerByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

template <class Ch> bool isIniSpace(Ch c)
{
    // Going through the unsigned type keeps high chars from sign-extending; 9 to 13 are the ASCII
    // control whitespace characters.
    unsigned u = static_cast<unsigned>(static_cast<std::make_unsigned_t<Ch>>(c));
    return u == ' ' || (u >= 9 && u <= 13);
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

std::string trimAscii(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isAsciiSpace(s[b]))
        ++b;
    while (e > b && isAsciiSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string utf8FromWide(const std::u16string& w)
{
    char* out = nullptr;
    strWideToUtf8(&out, w.c_str());
    // Both conversions return buffers from memAlloc, which is why memFree releases them.
    std::string s(out);
    memFree(out);
    return s;
}

std::u16string wideFromUtf8(const std::string& s)
{
    char16_t* out = nullptr;
    strUtf8ToWide(&out, s.data(), int(s.size()));
    std::u16string w(out);
    memFree(out);
    return w;
}

std::string narrow(const std::string& s)
{
    return s;
}

std::string narrow(const std::u16string& s)
{
    return utf8FromWide(s);
}

// One line: returns the units consumed; key and value come out trimmed, both empty for a comment.
template <class Ch>
std::size_t readLine(const Ch* text, std::size_t len, std::basic_string<Ch>& key,
                     std::basic_string<Ch>& value)
{
    key.clear();
    value.clear();
    std::size_t end = 0;
    while (end < len && text[end] != '\r' && text[end] != '\n')
        ++end;
    std::size_t consumed = end;
    // Every following CR and LF is consumed, so blank lines are skipped with it. For "a =
    // b\r\n\r\nc", end is 5 and 9 units are consumed.
    while (consumed < len && (text[consumed] == '\r' || text[consumed] == '\n'))
        ++consumed;

    std::size_t i = 0;
    while (i < end && isIniSpace(text[i]))
        ++i;
    // Only a ';' as the first non-space character makes a comment; a later ';' stays in the value.
    if (i < end && text[i] == ';')
        return consumed;
    std::size_t keyStart = i;
    // The key ends at the first space or '='. A header such as "[Main]" is read as a key, so "[
    // Main ]" splits at its first space.
    while (i < end && !isIniSpace(text[i]) && text[i] != '=')
        ++i;
    key.assign(text + keyStart, i - keyStart);
    if (i < end)
    {
        // Exactly one character is skipped, whether space or '=', and then any mix of spaces and
        // '='. So "a == b" and "a b" both give key "a" with value "b".
        ++i; // the one separator
        while (i < end && (isIniSpace(text[i]) || text[i] == '='))
            ++i;
        std::size_t valueEnd = end;
        while (valueEnd > i && isIniSpace(text[valueEnd - 1]))
            --valueEnd;
        value.assign(text + i, valueEnd - i);
    }
    return consumed;
}

void (*g_MessageBox)(const char* caption, const char* text) = nullptr;
} // namespace

void iniSetMessageBoxHook(void (*show)(const char* caption, const char* text))
{
    g_MessageBox = show;
}

std::uint32_t iniHashName(const char* name)
{
    // This is 32-bit FNV-1a over ASCII-lowercased bytes, so "Main" and "MAIN" hash alike; null
    // hashes as empty.
    std::uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name ? name : ""); *p; ++p)
    {
        h ^= lowerByte(*p);
        h *= 16777619u;
    }
    return h;
}

bool iniNameEquals(const char* a, const char* b)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (; *p && *q; ++p, ++q)
        if (lowerByte(*p) != lowerByte(*q))
            return false;
    // Equal only when both strings end together; null counts as empty.
    return *p == *q;
}

bool iniNormalizeSectionName(const std::string& in, std::string& out, bool validate)
{
    if (!validate)
    {
        // Without validation, a name that starts with '[' loses its first and last characters and
        // is trimmed, whatever the last one is, so "[ Main ]" gives "Main". Other names are
        // returned untrimmed.
        out = in.empty() || in[0] != '[' ? in : trimAscii(in.size() >= 2 ? in.substr(1, in.size() - 2) : "");
        return true;
    }
    // With validation the leading '[' is optional, a trailing ']' is required, and the trimmed
    // result must be non-empty: "[Main]" and "Main]" pass, "[ ]" and "[Main" fail.
    std::string s = !in.empty() && in[0] == '[' ? in.substr(1) : in;
    if (s.empty() || s.back() != ']')
        return false;
    s.pop_back();
    out = trimAscii(s);
    return !out.empty();
}

gIniKey gIniKey::FromUtf8(const std::string& name, const std::string& value)
{
    gIniKey k;
    k.m_Name = name;
    k.m_Value = value;
    return k;
}

gIniKey gIniKey::FromWide(const std::string& name, const std::u16string& value)
{
    gIniKey k;
    k.m_Name = name;
    k.m_ValueW = value;
    return k;
}

const std::string& gIniKey::GetValue()
{
    // The conversion is cached. Both forms empty give an empty value.
    if (m_Value.empty() && !m_ValueW.empty())
        m_Value = utf8FromWide(m_ValueW);
    return m_Value;
}

const std::u16string& gIniKey::GetValueW()
{
    if (m_ValueW.empty() && !m_Value.empty())
        m_ValueW = wideFromUtf8(m_Value);
    return m_ValueW;
}

std::size_t gIniKey::Write(std::string& out)
{
    // Returns the bytes appended, line end included.
    std::string line = m_Name + "=" + GetValue() + "\r\n";
    out += line;
    return line.size();
}

gIniKey* gIniSection::FindKey(const char* name)
{
    auto it = m_Index.find(name ? name : "");
    return it == m_Index.end() ? nullptr : &m_Keys[it->second];
}

void gIniSection::SetKey(const gIniKey& key)
{
    auto it = m_Index.find(key.GetName());
    if (it == m_Index.end())
    {
        // The index records the slot before push_back, so a replaced key keeps its original
        // position.
        m_Index.emplace(key.GetName(), m_Keys.size());
        m_Keys.push_back(key);
    }
    else
        m_Keys[it->second] = key;
}

std::size_t gIniSection::Write(std::string& out)
{
    std::string header = "[" + m_Name + "]\r\n";
    out += header;
    std::size_t n = header.size();
    for (gIniKey& k : m_Keys)
        n += k.Write(out);
    return n;
}

gINI::gINI(const char* fileName) : m_FileName(fileName ? fileName : "")
{
    Load();
    // A newly constructed object counts as unmodified. Load reports no failure, so a missing file
    // simply gives an empty ini.
    m_Modified = false;
}

gIniSection* gINI::FindSection(const char* name)
{
    // The name is looked up as given, not normalized as AddSection does, so "[Main]" does not find
    // section "Main".
    auto it = m_Sections.find(name && name[0] ? name : kIniDefaultSection);
    return it == m_Sections.end() ? nullptr : it->second.get();
}

gIniSection* gINI::AddSection(const char* name)
{
    std::string normal;
    iniNormalizeSectionName(name && name[0] ? name : kIniDefaultSection, normal, false);
    auto it = m_Sections.find(normal);
    if (it != m_Sections.end())
        return it->second.get();
    auto section = std::make_unique<gIniSection>(normal);
    gIniSection* p = section.get();
    m_Sections.emplace(normal, std::move(section));
    // Order entries point into the map's unique_ptrs, which keep the sections at fixed addresses.
    m_Order.push_back(p);
    return p;
}

std::size_t gINI::GetSectionNames(char* buffer) const
{
    std::size_t n = 0;
    for (const gIniSection* s : m_Order)
    {
        // Each name is written with its NUL, and a final NUL follows: "a" and "bc" give
        // "a\0bc\0\0" and return 6. The buffer must hold all of it.
        std::memcpy(buffer + n, s->GetName().c_str(), s->GetName().size() + 1);
        n += s->GetName().size() + 1;
    }
    buffer[n++] = 0;
    return n;
}

std::size_t gINI::GetSectionNames(char* buffer, std::size_t capacity) const
{
    std::size_t n = 0;
    for (const gIniSection* s : m_Order)
    {
        // The 2 reserves this name's NUL and the final NUL; the first name that does not fit ends
        // the list, and every later one is dropped.
        if (n + s->GetName().size() + 2 > capacity)
            break;
        std::memcpy(buffer + n, s->GetName().c_str(), s->GetName().size() + 1);
        n += s->GetName().size() + 1;
    }
    buffer[n++] = 0;
    return n;
}

template <class Ch> void gINI::Parse(const Ch* text, std::size_t len)
{
    std::string current = kIniDefaultSection;
    std::basic_string<Ch> key, value;
    std::size_t pos = 0;
    while (pos < len)
    {
        std::size_t used = readLine(text + pos, len - pos, key, value);
        // The guard makes sure every turn advances.
        pos += used ? used : len - pos;
        if (key.empty())
            continue;
        std::string name = narrow(key);
        if (name[0] == '[')
        {
            // Anything after the first ']' is dropped, so "[Main]x" is read as "[Main]".
            std::size_t close = name.find(']');
            if (close != std::string::npos)
                name.resize(close + 1);
            std::string normal;
            if (!iniNormalizeSectionName(name, normal, true))
            {
                std::string caption = "gINI::ParseKQBuffer::Invalid section detected in file " + m_FileName;
                if (g_MessageBox)
                    g_MessageBox(caption.c_str(), name.c_str());
                // An invalid header stops the parse: keys read so far stay, and the rest of the
                // file is ignored. The hook, when set, is shown the file name and the header.
                return;
            }
            current = normal;
            // A header creates its section even when no keys follow, so Save keeps it.
            if (!FindSection(current.c_str()))
                AddSection(current.c_str());
            continue;
        }
        gIniSection* section = FindSection(current.c_str());
        if (!section)
            section = AddSection(current.c_str());
        if constexpr (sizeof(Ch) == 1)
        {
            if (value.empty())
                appVerbosePrint(4, "(gIniKey): Key wihout a value (%s)!\n", name.c_str());
            // A repeated key replaces the earlier value in place, so the last one in the file
            // wins.
            section->SetKey(gIniKey::FromUtf8(name, value));
        }
        else
        {
            if (value.empty())
                appVerbosePrint(4, "Warning (gIniKey): Key wihout a value (KQ)!\n");
            section->SetKey(gIniKey::FromWide(name, value));
        }
    }
}

void gINI::ParseKQBuffer(const char* text, std::size_t len)
{
    Parse(text, len);
}

void gINI::ParseKQBuffer(const char16_t* text, std::size_t len)
{
    Parse(text, len);
}

bool gINI::Load()
{
    void* data = nullptr;
    std::uint32_t size = fileLoadToMemory(m_FileName.c_str(), &data);
    // A size of 0 covers both a missing and an empty file; either way the ini is left with no
    // sections.
    if (!size)
    {
        appVerbosePrint(0, "Cannot load ini from file (%s)\n", m_FileName.c_str());
        return true;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    {
        // Units are assembled little-endian after the signature, and an odd final byte is dropped:
        // 7 bytes give 2 units.
        std::u16string units((size - 2) / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = char16_t(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        ParseKQBuffer(units.data(), units.size());
    }
    else if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        ParseKQBuffer(reinterpret_cast<const char*>(bytes) + 3, size - 3);
    else
    {
        appVerbosePrint(1, "Performance warning: please use utf-8 or utf-16 files with signatures (%s)\n",
                        m_FileName.c_str());
        const char* text = static_cast<const char*>(data);
        if (strIsUtf8(text, int(size)))
            ParseKQBuffer(text, size);
        else
        {
            char* converted = nullptr;
            strCp1251ToUtf8(&converted, text, int(size));
            // The conversion's result is measured up to its terminator, and a leading UTF-8
            // signature in it is skipped.
            std::size_t n = std::strlen(converted);
            std::size_t skip = n >= 3 && std::memcmp(converted, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
            ParseKQBuffer(converted + skip, n - skip);
            memFree(converted);
        }
    }
    memFree(data);
    return true;
}

std::uint32_t gINI::Save(bool force)
{
    // Returns 0 without touching the file when nothing changed and the save is not forced.
    if (!m_Modified && !force)
        return 0;
    cFileBase* f = fileOpen(m_FileName.c_str(), FILE_MODE_WRITE);
    if (!f)
        return 0;
    // The output is always UTF-8 with a signature, whatever the input was. Comments and blank
    // lines are not kept.
    std::string out = "\xEF\xBB\xBF";
    for (gIniSection* s : m_Order)
        s->Write(out);
    std::uint32_t n = fileWrite(f, out.data(), std::uint32_t(out.size()));
    fileClose(f);
    // The modified flag is cleared whatever fileWrite returned; the byte count it gives is the
    // result.
    m_Modified = false;
    return n;
}
