/*
 * Builds OpenDocument spreadsheet XML as strings from the inside out: cells into rows, rows into
 * named tables, and tables into a content document declaring the office, table and text
 * namespaces. The last step is a zip holding a mimetype entry and that content. Only cell text
 * goes through Escaped; table names and entry names are written exactly as given. OdsZip makes the
 * archive through a scratch file and returns its bytes, or an empty string when the scratch file
 * cannot be made.
 */
#include "testkit/SpreadsheetWriter.h"

#include "testkit/ZipWriter.h"

#include <cstdio>
#include <unistd.h>

namespace testkit
{
namespace
{
// A cell's text as XML character data: a goal's prerequisite is written with '>', which a reader
// takes for the end of a tag. Entities a caller writes ("&nbsp;") pass as they are.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Only '<' and '>' are replaced. A bare '&' passes through as well.
    for (char c : text)
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    return out;
}
} // namespace

std::string OdsCell(const std::string& text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + Escaped(text) +
           "</text:p></table:table-cell>";
}

std::string OdsRepeatedCell(int repeat, const std::string& text)
{
    return "<table:table-cell table:number-columns-repeated=\"" + std::to_string(repeat) +
           "\" office:value-type=\"string\"><text:p>" + Escaped(text) + "</text:p></table:table-cell>";
}

std::string OdsEmptyCell(int repeat)
{
    // Zero, the default, writes a bare cell with no repeat attribute. Any other value, including a
    // negative one, is written as the repeat count.
    if (!repeat)
        return "<table:table-cell/>";
    return "<table:table-cell table:number-columns-repeated=\"" + std::to_string(repeat) + "\"/>";
}

std::string OdsRow(const std::vector<std::string>& cells)
{
    std::string r = "<table:table-row>";
    for (const std::string& c : cells)
        r += c;
    return r + "</table:table-row>";
}

std::string OdsTextRow(const std::vector<std::string>& texts)
{
    std::vector<std::string> cells;
    for (const std::string& t : texts)
        cells.push_back(t.empty() ? OdsEmptyCell() : OdsCell(t));
    return OdsRow(cells);
}

std::string OdsTable(const std::string& name, const std::vector<std::string>& rows)
{
    // The name goes into the attribute unchanged, so it must not hold a double quote, '<' or '&'.
    std::string t = "<table:table table:style-name=\"ta1\" table:name=\"" + name + "\">";
    for (const std::string& r : rows)
        t += r;
    return t + "</table:table>";
}

std::string OdsContent(const std::vector<std::string>& tables)
{
    std::string c = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
                    "<office:body><office:spreadsheet>";
    for (const std::string& t : tables)
        c += t;
    return c + "</office:spreadsheet></office:body></office:document-content>";
}

std::string OdsZip(const std::string& content, const std::string& entry)
{
    // mkstemp rewrites the six X's in place, so the template must be a writable array rather than
    // a pointer to a literal.
    char scratch[] = "/tmp/vgodsXXXXXX";
    const int fd = mkstemp(scratch);
    if (fd < 0)
        return {};
    // Only the file's name is used from here on; the descriptor is closed at once and ZipBytes
    // gets the path.
    close(fd);
    std::string bytes = ZipBytes(scratch, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                           {entry, content, true}});
    // The scratch file is removed whatever ZipBytes returned.
    std::remove(scratch);
    return bytes;
}
} // namespace testkit
