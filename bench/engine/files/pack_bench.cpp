// Resource packs and the localisation table: mounting a large pack (against walking the same directory with
// the unzip library's stock file I/O), reading small entries in place (against the same bytes from loose
// files on disk) and loading a large localisation spreadsheet (against parsing its content.xml alone). Each
// baseline runs once in every round of the path it is compared with.
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/text/Localisation.h"
#include "engine/files/ZipReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kEntries = 20000;
constexpr int kReads = 10000;
constexpr int kRows = 5000;

using Clock = std::chrono::steady_clock;

double elapsedMicros(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void addEntry(zipFile zf, const std::string& name, const std::string& data, bool deflate)
{
    zip_fileinfo info{};
    zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, deflate ? Z_DEFLATED : 0,
                        deflate ? Z_DEFAULT_COMPRESSION : 0);
    zipWriteInFileInZip(zf, data.data(), unsigned(data.size()));
    zipCloseFileInZip(zf);
}

std::string cell(const std::string& text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

// A program folder holding a pack of small stored entries, the same files loose on disk, and a
// localisation spreadsheet.
struct Fixture
{
    std::string root;
    std::vector<std::string> entryNames; // as the pack is asked: lower case, '\' separators
    std::vector<std::string> loosePaths;
    std::vector<int> picks;
    std::string contentXml;

    Fixture()
    {
        char tmpl[] = "/tmp/vgpackbenchXXXXXX";
        root = std::string(mkdtemp(tmpl)) + "/";
        std::mt19937 rng(7);
        zipFile zf = zipOpen64((root + "data.zip").c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kEntries; ++i)
        {
            std::string folder = "Data/Folder" + std::to_string(i / 200) + "/";
            std::string file = "Entry" + std::to_string(i) + ".bin";
            std::string data(64 + rng() % 960, char('a' + i % 26));
            addEntry(zf, folder + file, data, false);
            fs::create_directories(root + "loose/" + folder);
            std::ofstream(root + "loose/" + folder + file, std::ios::binary) << data;
            entryNames.push_back("data\\folder" + std::to_string(i / 200) + "\\entry" + std::to_string(i) +
                                 ".bin");
            loosePaths.push_back(root + "loose/" + folder + file);
        }
        zipClose(zf, nullptr);
        for (int i = 0; i < kReads; ++i)
            picks.push_back(int(rng() % kEntries));

        contentXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content><office:body>"
                     "<office:spreadsheet><table:table><table:table-row>" +
                     cell("key") + cell("variant") + cell("en") + cell("de") + cell("fr") +
                     "</table:table-row>";
        for (int r = 0; r < kRows; ++r)
        {
            std::string n = std::to_string(r);
            contentXml += "<table:table-row>" + cell("#TEXT_" + n) + "<table:table-cell/>" +
                          cell("English text number " + n) + cell("Deutscher Text Nummer " + n) +
                          cell("Texte fran\xC3\xA7"
                               "ais " +
                               n) +
                          "<table:table-cell table:number-columns-repeated=\"16379\"/></table:table-row>";
        }
        contentXml += "</table:table></office:spreadsheet></office:body></office:document-content>";
        fs::create_directories(root + "data");
        zipFile ods = zipOpen64((root + "data/localization.ods").c_str(), APPEND_STATUS_CREATE);
        addEntry(ods, "mimetype", "application/vnd.oasis.opendocument.spreadsheet", false);
        addEntry(ods, "content.xml", contentXml, true);
        zipClose(ods, nullptr);

        appSetProgramFolder(root.c_str());
    }
    ~Fixture() { fs::remove_all(root); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// One walk of the directory with the unzip library's own file I/O, reading every entry's information.
double walkDirectoryMicros()
{
    auto start = Clock::now();
    unzFile zip = unzOpen64((fixture().root + "data.zip").c_str());
    int n = 0;
    for (int s = unzGoToFirstFile(zip); s == UNZ_OK; s = unzGoToNextFile(zip))
    {
        unz_file_info64 info;
        char name[256];
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        n += int(info.uncompressed_size != 0);
    }
    unzClose(zip);
    benchmark::DoNotOptimize(n);
    return elapsedMicros(start);
}

// One round of reads of the picked entries as loose files, per read.
double looseReadMicros()
{
    std::vector<char> buf(2048);
    auto start = Clock::now();
    std::size_t total = 0;
    for (int i : fixture().picks)
    {
        std::FILE* f = std::fopen(fixture().loosePaths[i].c_str(), "rb");
        total += std::fread(buf.data(), 1, buf.size(), f);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(total);
    return elapsedMicros(start) / kReads;
}

// One parse of content.xml alone with pugixml.
double parseXmlOnceMicros()
{
    auto start = Clock::now();
    pugi::xml_document doc;
    doc.load_buffer(fixture().contentXml.data(), fixture().contentXml.size());
    benchmark::DoNotOptimize(doc.first_child());
    return elapsedMicros(start);
}

void BM_MountPack(benchmark::State& state)
{
    fixture();
    double total = 0, walk = 0;
    for (auto _ : state)
    {
        cZipReader reader;
        auto start = Clock::now();
        reader.Mount("data.zip", 0, 0);
        total += elapsedMicros(start);
        benchmark::DoNotOptimize(reader.EntryCount());
        walk += walkDirectoryMicros();
    }
    double ms = total / 1000.0 / double(state.iterations());
    state.counters["mount_ms"] = ms;
    state.counters["baseline_walk_ms"] = walk / 1000.0 / double(state.iterations());
    state.counters["ratio_vs_walk"] = total / walk;
}

void BM_ReadSmallEntries(benchmark::State& state)
{
    Fixture& fx = fixture();
    cZipReader reader;
    reader.Mount("data.zip", 0, 0);
    std::vector<char> buf(2048);
    double total = 0, loose = 0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        std::size_t bytes = 0;
        for (int i : fx.picks)
        {
            cFileBase* f = reader.OpenEntry(fx.entryNames[i].c_str());
            bytes += f->Read(buf.data(), std::uint32_t(buf.size()));
            static_cast<cFileBaseImpl*>(f)->Release();
        }
        total += elapsedMicros(start);
        benchmark::DoNotOptimize(bytes);
        loose += looseReadMicros();
    }
    double perEntry = total / (double(state.iterations()) * kReads);
    double perLoose = loose / double(state.iterations());
    state.counters["us_per_entry"] = perEntry;
    state.counters["baseline_loose_us"] = perLoose;
    state.counters["ratio_vs_loose"] = perEntry / perLoose;
}

// The load and the parse it is measured against take turns, so that both see the same machine; each
// figure is the fastest of its runs.
void BM_LoadLocalisation(benchmark::State& state)
{
    fixture();
    locSetLanguage("de");
    cLocalisation* loc = cLocalisation::GetInstance();
    double bestLoad = 1e300, bestParse = 1e300;
    for (auto _ : state)
    {
        auto start = Clock::now();
        loc->Load();
        bestLoad = std::min(bestLoad, elapsedMicros(start));
        benchmark::DoNotOptimize(loc->GetText("#TEXT_4999", nullptr));
        state.PauseTiming();
        bestParse = std::min(bestParse, parseXmlOnceMicros());
        state.ResumeTiming();
    }
    state.counters["load_ms"] = bestLoad / 1000.0;
    state.counters["baseline_parse_ms"] = bestParse / 1000.0;
    state.counters["ratio_vs_parse"] = bestLoad / bestParse;
}
} // namespace

BENCHMARK(BM_MountPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSmallEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLocalisation)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
