// Spreadsheet parsing and binary XML saving. The spreadsheet reader (unzip from memory and the text
// reader) runs against pugixml parsing the same unzipped content; the writer against writing the same
// number of bytes to a file in one call. Reports milliseconds of each and the ratios.
#include "engine/data/OdsDocument.h"
#include "engine/data/XmlWriter.h"
#include "engine/files/Folders.h"

#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// The generated sheet adds a header row and a header column to these, giving 2,001 rows of 31
// cells each.
constexpr int kRows = 2000;
constexpr int kColumns = 30;
// BM_SaveBinary writes one level element enclosing kElements - 1 item elements.
constexpr int kElements = 50000; // a start and an end node each

// The constructor runs once through folders(). It makes a temporary program folder, points the
// configuration and data environment variables under it, and writes the spreadsheet that
// BM_ParseOds reads.
struct Folders
{
    std::string root;
    std::string content;
    Folders()
    {
        // mkdtemp replaces the X's in place, so the template must be a writable array rather than
        // a literal.
        char tmpl[] = "/tmp/vgodsbenchXXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root + "/game/data");
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/local").c_str(), 1);
        appSetProgramFolder((root + "/game/").c_str());

        // The header row holds "table_start" and then column1 to column30. Each later row starts
        // with rowN, followed by the product r * c with ",5" appended, so row 3, column 4 holds
        // "12,5".
        content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content><office:body>"
                  "<office:spreadsheet><table:table table:name=\"balance\">";
        for (int r = 0; r <= kRows; ++r)
        {
            content += "<table:table-row>";
            for (int c = 0; c <= kColumns; ++c)
            {
                std::string text = r == 0
                                       ? (c == 0 ? "table_start" : "column" + std::to_string(c))
                                       : (c == 0 ? "row" + std::to_string(r) : std::to_string(r * c) + ",5");
                content += "<table:table-cell office:value-type=\"string\"><text:p>" + text +
                           "</text:p></table:table-cell>";
            }
            content += "</table:table-row>\n";
        }
        content += "</table:table></office:spreadsheet></office:body></office:document-content>";

        // The same text is zipped as content.xml into data/balance.ods, so the reader and pugixml
        // see identical XML; only the reader's side also pays for the unzip.
        zipFile zf = zipOpen((root + "/game/data/balance.ods").c_str(), APPEND_STATUS_CREATE);
        zipOpenNewFileInZip(zf, "content.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zf, content.data(), unsigned(content.size()));
        zipCloseFileInZip(zf);
        zipClose(zf, nullptr);
    }
    // Because f is static, the whole temporary tree is removed at program exit.
    ~Folders() { fs::remove_all(root); }
};

Folders& folders()
{
    static Folders f;
    return f;
}

template <class F> double Millis(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ParseOds(benchmark::State& state)
{
    Folders& f = folders();
    double ods = 0, pugi = 0;
    for (auto _ : state)
    {
        ods += Millis(
            [&]
            {
                OdsDocument doc;
                // The name is given in engine form, with a backslash, relative to the program
                // folder set above.
                doc.Open(PoolString("data\\balance.ods"));
                OdsTable* t = nullptr;
                // The sheet holds kRows + 1 rows, so this check passes only if the reader leaves
                // one of them out of rows; a failure is reported with SkipWithError instead of
                // stopping the run.
                if (!doc.TryGet(PoolString("balance"), t) || t->rows.Count() != kRows)
                    state.SkipWithError("the sheet did not read");
            });
        pugi += Millis(
            [&]
            {
                pugi::xml_document doc;
                doc.load_buffer(f.content.data(), f.content.size());
                benchmark::DoNotOptimize(doc.first_child());
            });
    }
    const double n = double(state.iterations());
    state.counters["ods_ms"] = ods / n;
    state.counters["pugixml_content_ms"] = pugi / n;
    state.counters["ratio_ods_to_pugixml"] = ods / pugi;
}
BENCHMARK(BM_ParseOds)->Unit(benchmark::kMillisecond);

void BM_SaveBinary(benchmark::State& state)
{
    Folders& f = folders();
    double save = 0, plain = 0;
    for (auto _ : state)
    {
        // The element tree is built outside the timed part; only Save is timed.
        XmlWriter w(PoolString("saved.xml"));
        w.BeginElement(PoolString("level"));
        for (int i = 0; i < kElements - 1; ++i)
        {
            w.BeginElement(PoolString("item"));
            w.WriteAttributeInt(PoolString("id"), i);
            w.WriteAttribute(PoolString("name"), PoolWString(u"item name"));
            w.WriteAttributeFloat(PoolString("x"), float(i) * 0.5f);
            w.WriteAttributeBool(PoolString("visible"), (i & 1) != 0);
            w.EndElement();
        }
        w.EndElement();
        save += Millis([&] { w.Save(); });

        // The saved file is read back from the user folder, so the baseline writes exactly the
        // same number of bytes in a single fwrite.
        const std::string path = std::string(appGetUserFolder()) + "/saved.xml";
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        plain += Millis(
            [&]
            {
                std::FILE* out = std::fopen((f.root + "/plain.bin").c_str(), "wb");
                std::fwrite(bytes.data(), 1, bytes.size(), out);
                std::fclose(out);
            });
        // The file size is overwritten each iteration; it is the same every time because the
        // document never changes.
        state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    }
    const double n = double(state.iterations());
    state.counters["save_ms"] = save / n;
    state.counters["plain_write_ms"] = plain / n;
    // Both totals cover the same iterations, so the iteration count cancels out of the ratio.
    state.counters["ratio_save_to_plain_write"] = save / plain;
}
BENCHMARK(BM_SaveBinary)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
