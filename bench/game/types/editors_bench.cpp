// Loading editors files: a generated objects file of 3,000 prototypes (every kind in turn, with used
// cells, worker and enter points), in text and in binary form, and a level file of 500 placed records,
// read into a fresh registry, against XmlBinReader walking the same file to the end in the same run.
#include "engine/data/XmlBinReader.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EditorsFileWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

using testkit::EditorElement;
using testkit::EditorsAttr;
using testkit::EditorsNode;

namespace
{
// Setup generates an objects file once, in text and binary form, plus a level file, all under a
// temporary program folder that it points the engine's folders at. LoadObjects times loading into
// a fresh registry each round against Walk reading the same file, and Report turns the totals into
// per-iteration milliseconds and a ratio. BM_LoadLevel first loads the binary objects file
// untimed, so the level's placed records can name its prototypes. The Files value made by Setup is
// a function-local static, so all benchmarks share one set of files, which is removed at exit.
constexpr int kPrototypes = 3000;
constexpr int kPlaced = 500;

EditorsNode Point(const char* name, int i)
{
    // Values stay in small ranges: x is 0 to 49, y is 0 to -29 and orientation is 0 to 7. For
    // example, i = 53 gives x 3, y -23 and orientation 5.
    return EditorsNode(name)
        .Attr("x", std::to_string(i % 50), EditorsAttr::Int)
        .Attr("y", std::to_string(-(i % 30)), EditorsAttr::Int)
        .Attr("orientation", std::to_string(i % 8), EditorsAttr::Int);
}

EditorsNode ObjectsFile()
{
    Game::EditorRegistry registry;
    const auto& factories = registry.factories;
    EditorsNode root("editors");
    for (int i = 0; i < kPrototypes; ++i)
    {
        // Prototype kinds only: the level, placed and font records become plain prototypes.
        int32_t type = factories.EntryAt(i % factories.Count()).key;
        if (type == 1 || type == 3 || type == 4)
            type = 2;
        EditorsNode record = EditorElement("Objects\\Kind" + std::to_string(i), type);
        record.Attr("hotspotx", "0.5", EditorsAttr::Float).Attr("hotspoty", "0.75", EditorsAttr::Float);
        record.Attr("touchx", "-40", EditorsAttr::Int).Attr("touchwidth", "80", EditorsAttr::Int);
        record.Attr("depth", "12", EditorsAttr::Int).Attr("selectionsize", "1.5", EditorsAttr::Float);
        // Each record gets six used cells, with x from 0 to 80 in steps of 16, y from 0 to 40 in
        // steps of 8, and index alternating 0 and 1.
        for (int c = 0; c < 6; ++c)
            record.Child(EditorsNode("used")
                             .Attr("x", std::to_string(c * 16), EditorsAttr::Int)
                             .Attr("y", std::to_string(c * 8), EditorsAttr::Int)
                             .Attr("index", std::to_string(c % 2), EditorsAttr::Int));
        record.Child(Point("workerpoint", i)).Child(Point("enterpoint", i));
        root.Child(record);
    }
    return root;
}

EditorsNode LevelFile()
{
    EditorsNode level = EditorElement("Levels\\level_01", 1);
    for (int i = 0; i < kPlaced; ++i)
    {
        // Every tenth record (i mod 10 == 0) gets type 4 and the rest type 3. Since 500 is below
        // 3,000, record i names Kind i.
        EditorsNode placed = EditorElement("Objects\\Kind" + std::to_string(i % kPrototypes), i % 10 ? 3 : 4);
        // For example, i = 200 gives x 1400 mod 1024 = 376 and y 2600 mod 768 = 296.
        placed.Attr("x", std::to_string(i * 7 % 1024), EditorsAttr::Int);
        placed.Attr("y", std::to_string(i * 13 % 768), EditorsAttr::Int);
        placed.Attr("size", "1.25", EditorsAttr::Float).Attr("flip", "true", EditorsAttr::Bool);
        placed.Attr("tag", "gate" + std::to_string(i % 5)).Attr("treasure", "3", EditorsAttr::Int);
        placed.Child(EditorsNode("treasurelist").Attr("treasure", "4", EditorsAttr::Int));
        level.Child(placed);
    }
    return EditorsNode("level").Child(level);
}

// The generated files under a temporary program folder, removed at exit.
struct Files
{
    Files() = default;
    // The moved-from root is left empty, so its destructor removes nothing and only the final
    // owner deletes the folder.
    Files(Files&& other) noexcept : root(std::exchange(other.root, {})), program(std::move(other.program)) {}
    ~Files()
    {
        if (!root.empty())
            std::filesystem::remove_all(root);
    }

    int64_t Put(const std::string& rel, const std::string& bytes)
    {
        // program ends in '/', so plain concatenation yields the file's full path. The returned
        // size is that of the given bytes.
        const std::filesystem::path target = program + rel;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
        return int64_t(bytes.size());
    }

    std::string root;
    std::string program;
    int64_t textBytes = 0;
    int64_t binaryBytes = 0;
    int64_t levelBytes = 0;
};

const Files& Setup()
{
    static const Files files = []
    {
        Files f;
        char tmpl[] = "/tmp/vgbenchXXXXXX";
        // mkdtemp fills in the XXXXXX of tmpl in place and creates the folder.
        f.root = mkdtemp(tmpl);
        f.program = f.root + "/game/";
        std::filesystem::create_directories(f.program);
        // The configuration and data folders point inside the temporary root, so remove_all in the
        // destructor takes them too.
        setenv("XDG_CONFIG_HOME", (f.root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (f.root + "/local").c_str(), 1);
        appResetFolders();
        appSetProgramFolder(f.program.c_str());
        cFileManager::SetLanguageSource([] { return "en"; });
        const EditorsNode objects = ObjectsFile();
        f.textBytes = f.Put("data/settings/objects.txt", testkit::EditorsText(objects));
        f.binaryBytes = f.Put("data/settings/objects.bin", testkit::EditorsBinary(objects));
        f.levelBytes = f.Put("data/settings/levels/level_01.bin", testkit::EditorsBinary(LevelFile()));
        // Listings are forgotten only after all three files are written.
        fileForgetListings();
        return f;
    }();
    return files;
}

template <class F> double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: every node read and every attribute's value touched.
int64_t Walk(const char* path)
{
    XmlBinReader reader;
    // Read returns false at the end of the file, so the count covers every node read. Touching
    // each attribute's intValue keeps the walk from being optimised away.
    reader.Open(PoolString(path), false);
    int64_t nodes = 0;
    while (reader.Read())
    {
        ++nodes;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
            benchmark::DoNotOptimize(reader.GetAttribute(i).intValue);
    }
    return nodes;
}

void Report(benchmark::State& state, double load, double walk, int64_t bytes)
{
    const double n = double(state.iterations());
    state.counters["file_KB"] = double(bytes) / 1024.0;
    // The totals are divided by the iteration count, while the ratio uses the totals directly and
    // so equals the ratio of the means.
    state.counters["load_ms"] = load * 1000.0 / n;
    state.counters["walk_ms"] = walk * 1000.0 / n;
    state.counters["ratio_load_to_walk"] = load / walk;
}

// A fresh registry per round, so that the file is read every time.
void LoadObjects(benchmark::State& state, const char* path, int64_t bytes)
{
    double load = 0, walk = 0;
    for (auto _ : state)
    {
        // Creation comes before each load and lies outside both Seconds calls, so it is not
        // counted in either total. The registry is destroyed only once, after the loop.
        Game::EditorRegistry::Create();
        load += Seconds([path] { benchmark::DoNotOptimize(Game::LoadEditorsFile(PoolString(path))); });
        walk += Seconds([path] { benchmark::DoNotOptimize(Walk(path)); });
    }
    Game::EditorRegistry::Destroy();
    Report(state, load, walk, bytes);
}

void BM_LoadObjectsText(benchmark::State& state)
{
    const Files& files = Setup();
    // This is the backslash engine path of the file Setup wrote as data/settings/objects.txt.
    LoadObjects(state, "data\\settings\\objects.txt", files.textBytes);
}
BENCHMARK(BM_LoadObjectsText)->Unit(benchmark::kMillisecond);

void BM_LoadObjectsBinary(benchmark::State& state)
{
    const Files& files = Setup();
    LoadObjects(state, "data\\settings\\objects.bin", files.binaryBytes);
}
BENCHMARK(BM_LoadObjectsBinary)->Unit(benchmark::kMillisecond);

// The level file against the binary objects file read once beforehand, so that placed records link.
void BM_LoadLevel(benchmark::State& state)
{
    const Files& files = Setup();
    const char* path = "data\\settings\\levels\\level_01.bin";
    double load = 0, walk = 0;
    for (auto _ : state)
    {
        // Pausing keeps the registry creation and the prerequisite objects load out of the
        // framework's own time. The load and walk totals cover only the level file.
        state.PauseTiming();
        Game::EditorRegistry::Create();
        Game::LoadEditorsFile(PoolString("data\\settings\\objects.bin"));
        state.ResumeTiming();
        load += Seconds([path] { benchmark::DoNotOptimize(Game::LoadEditorsFile(PoolString(path))); });
        walk += Seconds([path] { benchmark::DoNotOptimize(Walk(path)); });
    }
    Game::EditorRegistry::Destroy();
    Report(state, load, walk, files.levelBytes);
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
