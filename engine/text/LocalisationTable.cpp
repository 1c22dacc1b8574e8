#include "engine/text/LocalisationTable.h"

#include "engine/text/Encoding.h"
#include "engine/files/ZipMemory.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace
{
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The first character data directly inside the cell's first paragraph; text in nested elements is not
// taken.
const char* cellText(pugi::xml_node cell)
{
    return cell.child("text:p").text().get();
}

// The columns a cell covers: its repeat count, 1 without one. A count that is not positive covers none.
std::int64_t cellSpan(pugi::xml_node cell)
{
    pugi::xml_attribute repeat = cell.attribute("table:number-columns-repeated");
    if (!repeat)
        return 1;
    int n = strToInt(repeat.value());
    return n > 0 ? n : 0;
}

std::int64_t languageColumn(pugi::xml_node header, const char* language)
{
    std::int64_t index = 0, english = -1;
    // Header cells count one each, whatever they repeat over.
    for (pugi::xml_node cell : header.children("table:table-cell"))
    {
        const char* text = cellText(cell);
        if (equalsNoCase(text, language))
            return index;
        if (equalsNoCase(text, "en"))
            english = index;
        ++index;
    }
    return english >= 0 ? english : 0;
}
} // namespace

std::string locUpperKey(const char* key)
{
    std::string r(key ? key : "");
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return r;
}

namespace
{
bool readTable(const pugi::xml_document& doc, const char* language, LocalisationTexts& texts)
{
    pugi::xml_node table = doc.child("office:document-content")
                               .child("office:body")
                               .child("office:spreadsheet")
                               .child("table:table");
    pugi::xml_node header = table.child("table:table-row");
    const std::int64_t column = languageColumn(header, language ? language : "");

    for (pugi::xml_node row = header.next_sibling("table:table-row"); row;
         row = row.next_sibling("table:table-row"))
    {
        std::string key;
        const char* text = "";
        std::int64_t at = 0;
        for (pugi::xml_node cell : row.children("table:table-cell"))
        {
            const std::int64_t span = cellSpan(cell);
            auto covers = [&](std::int64_t c) { return at <= c && c < at + span; };
            if (covers(0))
                key = locUpperKey(cellText(cell));
            else if (covers(1))
            {
                // The variant column takes no part in the lookup.
            }
            else if (covers(column))
            {
                text = cellText(cell);
                break;
            }
            at += span;
        }
        if (key.empty())
            continue;
        auto [it, added] = texts.try_emplace(key);
        if (added)
            it->second.AssignUtf8(text);
    }
    return true;
}
} // namespace

bool locReadTable(const char* xml, std::size_t size, const char* language, LocalisationTexts& texts)
{
    pugi::xml_document doc;
    return doc.load_buffer(xml, size) && readTable(doc, language, texts);
}

bool locReadSpreadsheet(const void* bytes, std::uint32_t size, const char* language, LocalisationTexts& texts)
{
    unzFile zip = zipOpenMemory(bytes, size);
    if (!zip)
        return false;
    std::vector<char> xml;
    bool ok = false;
    unz_file_info64 info{};
    int method = 0, level = 0;
    // The entry's bytes as stored, inflated here: the reader's own inflating adds a checksum of the
    // whole text that nothing looks at.
    if (unzLocateFile(zip, "content.xml", 2) == UNZ_OK &&
        unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        (info.compression_method == 0 || info.compression_method == Z_DEFLATED) &&
        unzOpenCurrentFile2(zip, &method, &level, 1) == UNZ_OK)
    {
        // Grown as the data comes, so a damaged entry's claimed size takes no memory it does not fill.
        const std::uint64_t want = info.uncompressed_size;
        constexpr std::uint64_t kChunk = 65536;
        const bool deflated = method == Z_DEFLATED;
        z_stream z{};
        bool failed = deflated && inflateInit2(&z, -MAX_WBITS) != Z_OK;
        bool ended = false;
        std::vector<unsigned char> stored(kChunk);
        while (!failed && !ended && xml.size() < want)
        {
            const int n = unzReadCurrentFile(zip, stored.data(), unsigned(kChunk));
            if (n < 0)
                failed = true;
            if (n <= 0)
                break;
            if (!deflated)
            {
                const std::size_t take = std::size_t(std::min<std::uint64_t>(std::uint64_t(n), want - xml.size()));
                xml.insert(xml.end(), stored.begin(), stored.begin() + std::ptrdiff_t(take));
                continue;
            }
            z.next_in = stored.data();
            z.avail_in = unsigned(n);
            // Until this input is used up; a full output may leave some of it inside the inflater.
            while (xml.size() < want)
            {
                const std::size_t had = xml.size();
                const std::uint64_t room = want - had < kChunk ? want - had : kChunk;
                xml.resize(had + std::size_t(room));
                z.next_out = reinterpret_cast<Bytef*>(xml.data() + had);
                z.avail_out = unsigned(room);
                const int r = inflate(&z, Z_NO_FLUSH);
                xml.resize(had + std::size_t(room - z.avail_out));
                if (r == Z_STREAM_END)
                    ended = true;
                else if (r != Z_OK && r != Z_BUF_ERROR)
                    failed = true;
                if (r != Z_OK || z.avail_out > 0)
                    break;
            }
        }
        if (deflated)
            inflateEnd(&z);
        ok = !failed && xml.size() == want;
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    if (!ok)
        return false;
    // The buffer is ours: pugixml parses it where it lies instead of copying it first.
    pugi::xml_document doc;
    return doc.load_buffer_inplace(xml.data(), xml.size()) && readTable(doc, language, texts);
}
