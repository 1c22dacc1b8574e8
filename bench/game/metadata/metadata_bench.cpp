// Loading the metadata: a settings file generated from the record tables (every record class present, the
// outer lists with 100 items, lists inside list items with a few) read through the record readers, against
// XmlBinReader walking the same file to the end in the same run. The global tree is loaded with
// LoadMetadata; the presentation records, which only buildings embed, through a tree of their own.
#include "engine/data/XmlBinReader.h"
#include "engine/data/XmlWriter.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/MetadataReader.h"
#include "game/metadata/Presentation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

using namespace MetadataNative;

namespace
{
// Number of items written into every list at the top level of a schema, so each outer list of the
// generated file holds 100 entries.
constexpr int kOuterItems = 100;
// Number of items written into any list found inside a list item, at every depth below the top.
// For example, a top-level list gets 100 items, a list inside one of those items gets 3, and a
// list inside one of those 3 also gets 3.
constexpr int kInnerItems = 3;

// One field and one list of 100 of every presentation record.
class Showcase : public MetaRecord<Showcase>
{
public:
    Showcase() { Construct(); }
    // Built once, on the first call, as a function-local static and returned by reference. Make
    // walks it to write presentation.bin, and each field's name is the Name attribute that
    // Generate writes for that field. The names that end in s are the 100-item lists, and the
    // others are single records.
    static const MetaSchema& Schema()
    {
        static const MetaSchema schema{MetaReadMode::ResetFirst,
                                       {
                                           {u"Effect", &Showcase::effect},
                                           {u"Sound", &Showcase::sound},
                                           {u"KeyFrame", &Showcase::keyFrame},
                                           {u"Animation", &Showcase::animation},
                                           {u"Clip", &Showcase::clip},
                                           {u"MetaColor", &Showcase::color},
                                           {u"LightSource", &Showcase::light},
                                           {u"View3D", &Showcase::view},
                                           {u"DecorLight", &Showcase::decorLight},
                                           {u"BuildingFields", &Showcase::building},
                                           {u"Effects", &Showcase::effects},
                                           {u"Sounds", &Showcase::sounds},
                                           {u"KeyFrames", &Showcase::keyFrames},
                                           {u"Animations", &Showcase::animations},
                                           {u"Clips", &Showcase::clips},
                                           {u"MetaColors", &Showcase::colors},
                                           {u"LightSources", &Showcase::lights},
                                           {u"Views", &Showcase::views},
                                           {u"DecorLights", &Showcase::decorLights},
                                           {u"Buildings", &Showcase::buildings},
                                       }};
        return schema;
    }

    // One single record of each presentation kind. Generate writes it as a Field element whose
    // nested lists still count as top-level lists, so they get 100 items.
    Effect effect;
    Sound sound;
    KeyFrame keyFrame;
    Animation animation;
    Clip clip;
    MetaColor color;
    LightSource light;
    View3D view;
    DecorLight decorLight;
    BuildingFields building;
    // Lists at the top level of the schema, so each one gets kOuterItems items in the generated
    // file. BM_LoadPresentationRecords checks the count of buildings after loading.
    MetaList<Effect> effects;
    MetaList<Sound> sounds;
    MetaList<KeyFrame> keyFrames;
    MetaList<Animation> animations;
    MetaList<Clip> clips;
    MetaList<MetaColor> colors;
    MetaList<LightSource> lights;
    MetaList<View3D> views;
    MetaList<DecorLight> decorLights;
    MetaList<BuildingFields> buildings;
};

// Gives every simple field a fixed text of its kind, so each field in the generated file carries a
// value to parse. Point kinds use the "x; y" form, and Enum takes the last entry of enumTexts, so
// an enum field needs at least one text (enumCount of 1 or more).
PoolWString ValueText(const MetaField& field)
{
    switch (field.kind)
    {
    case MetaKind::Int:
        return PoolWString(u"12");
    case MetaKind::Float:
        return PoolWString(u"0.5");
    case MetaKind::Bool:
        return PoolWString(u"true");
    case MetaKind::String:
        return PoolWString(u"data\\images\\building\\frame");
    case MetaKind::IntPoint:
        return PoolWString(u"3; -4");
    case MetaKind::FloatPoint:
        return PoolWString(u"1.5; 2");
    case MetaKind::Enum:
        return PoolWString(field.enumTexts[field.enumCount - 1]);
    // Any kind without a case here gets an empty value. Generate handles Record, List and
    // SimpleList itself and sends only the other kinds here.
    default:
        return PoolWString();
    }
}

// Opens an element named by the word's text and adds a Name attribute only for a non-empty name.
// List and simple-list items pass u"" and therefore carry no Name.
void Begin(XmlWriter& writer, MetaWord word, std::u16string_view name)
{
    writer.BeginElement(MetaWordText(word));
    if (!name.empty())
        writer.WriteAttribute(MetaWordText(kWordName), PoolWString(name.data(), int32_t(name.size())));
}

// Every field of the table with a value; lists get items down to any depth.
void Generate(XmlWriter& writer, const MetaSchema& schema, int listDepth)
{
    // Writes one element per schema field, in schema order, recursing into record and list
    // schemas. The caller closes the element that wraps the whole call.
    for (const MetaField& field : schema.fields)
    {
        // The item count depends only on how many lists enclose the field, not on how many records
        // enclose it.
        const int items = listDepth == 0 ? kOuterItems : kInnerItems;
        switch (field.kind)
        {
        case MetaKind::Record:
            Begin(writer, kWordField, field.name);
            // A nested record keeps the same listDepth, so the lists of a record at the top level
            // still get kOuterItems items.
            Generate(writer, *field.recordSchema(), listDepth);
            break;
        case MetaKind::List:
            Begin(writer, kWordList, field.name);
            for (int i = 0; i < items; ++i)
            {
                Begin(writer, kWordField, u"");
                // The item schema is generated one list level deeper, so every list inside an item
                // gets kInnerItems items.
                Generate(writer, *field.list->itemSchema(), listDepth + 1);
                writer.EndElement();
            }
            break;
        case MetaKind::SimpleList:
            Begin(writer, kWordSimpleList, field.name);
            for (int i = 0; i < items; ++i)
            {
                Begin(writer, kWordSimpleField, u"");
                // Every simple-list entry gets the same "5; 6" value, whatever the element type of
                // the list.
                writer.WriteAttribute(MetaWordText(kWordValue), PoolWString(u"5; 6"));
                writer.EndElement();
            }
            break;
        default:
            Begin(writer, kWordSimpleField, field.name);
            writer.WriteAttribute(MetaWordText(kWordValue), ValueText(field));
            break;
        }
        // Closes the element that Begin opened for this field, in every case. The list cases have
        // already closed each of their item elements inside their loops.
        writer.EndElement();
    }
}

// The generated files under a temporary program folder, removed at exit.
struct Files
{
    Files() = default;
    // Moves the root out and leaves the source with an empty root, so the source's destructor does
    // not delete the folder that this object now owns. The lambda in Setup returns its local Files
    // through this constructor.
    Files(Files&& other) noexcept
        : root(std::exchange(other.root, {})), program(std::move(other.program)),
          metadataBytes(other.metadataBytes), presentationBytes(other.presentationBytes)
    {
    }
    // Deletes the whole temporary tree when the static in Setup is destroyed at program exit. An
    // empty root (a moved-from object) deletes nothing.
    ~Files()
    {
        if (!root.empty())
            std::filesystem::remove_all(root);
    }

    // Temporary folder made by mkdtemp; everything the benchmark creates lies beneath it.
    std::string root;
    // Ends in a slash, because Make appends "data/settings/<name>" to it directly.
    std::string program;
    // Sizes of the copied files, reported as file_KB by the matching benchmark.
    int64_t metadataBytes = 0;
    int64_t presentationBytes = 0;
};

// Writes one generated file into the user folder and moves it under the program folder.
int64_t Make(const std::string& program, const char* name, const MetaSchema& schema)
{
    // The writer is given only the file name. Save is followed by a copy from the user folder, so
    // that folder is where the written file is expected to be.
    XmlWriter writer{PoolString(name)};
    writer.BeginElement(PoolString("Metadata"));
    Generate(writer, schema, 0);
    writer.EndElement();
    writer.Save();
    // The place where the benchmarks open the file as "data\\settings\\<name>", relative to the
    // program folder.
    const std::filesystem::path target = program + "data/settings/" + name;
    std::filesystem::create_directories(target.parent_path());
    // overwrite_existing lets a second run copy over a leftover file without throwing.
    std::filesystem::copy_file(std::string(appGetUserFolder()) + "/" + name, target,
                               std::filesystem::copy_options::overwrite_existing);
    // Measures the copy, which is the file that the benchmarks actually read.
    return int64_t(std::filesystem::file_size(target));
}

// Builds the temporary folders and both generated files once per process, on the first call,
// through a function-local static. Both benchmarks call it before their timed loop, so file
// generation is never counted in load or walk times.
const Files& Setup()
{
    static const Files files = []
    {
        Files f;
        // Must be a writable array, because mkdtemp replaces the trailing XXXXXX in place.
        char tmpl[] = "/tmp/vgbenchXXXXXX";
        f.root = mkdtemp(tmpl);
        const std::string& root = f.root;
        f.program = root + "/game/";
        std::filesystem::create_directories(f.program);
        // Both XDG variables point inside root. They are set before appResetFolders and
        // appSetProgramFolder, and all of this happens before any file is written.
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/local").c_str(), 1);
        appResetFolders();
        appSetProgramFolder(f.program.c_str());
        cFileManager::SetLanguageSource([] { return "en"; });
        fileForgetListings();
        // The global metadata file follows Metadata's schema, and the presentation file follows
        // Showcase's. Each file's size is kept for its benchmark's report.
        f.metadataBytes = Make(f.program, "metadata.bin", Metadata::Schema());
        f.presentationBytes = Make(f.program, "presentation.bin", Showcase::Schema());
        return f;
    }();
    return files;
}

// Wall-clock time of one call of f, in seconds, measured on the steady clock so that clock
// adjustments do not skew it.
template <class F> double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: every node read and every attribute's text touched.
int64_t Walk(const char* path)
{
    // Opens the file with the second argument false and reads until Read reports the end.
    // DoNotOptimize on each attribute's text length keeps the compiler from dropping the attribute
    // reads. Returns the number of nodes read.
    XmlBinReader reader;
    reader.Open(PoolString(path), false);
    int64_t nodes = 0;
    while (reader.Read())
    {
        ++nodes;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
            benchmark::DoNotOptimize(reader.GetAttribute(i).text.Length());
    }
    return nodes;
}

// Turns the run's totals into per-iteration averages in milliseconds. The ratio uses the totals,
// which gives the same result as a ratio of the averages. For example, 0.5 s of loading and 0.1 s
// of walking over 10 iterations give load_ms 50, walk_ms 10 and a ratio of 5.
void Report(benchmark::State& state, double load, double walk, int64_t bytes)
{
    const double n = double(state.iterations());
    state.counters["file_KB"] = double(bytes) / 1024.0;
    state.counters["load_ms"] = load * 1000.0 / n;
    state.counters["walk_ms"] = walk * 1000.0 / n;
    state.counters["ratio_load_to_walk"] = load / walk;
}

void BM_LoadMetadata(benchmark::State& state)
{
    const Files& files = Setup();
    double load = 0, walk = 0;
    for (auto _ : state)
    {
        // Each iteration reloads the whole global tree, and the walk of the same file follows
        // inside the same iteration, so both timings see the same machine state.
        load += Seconds([] { LoadMetadata(); });
        walk += Seconds([] { benchmark::DoNotOptimize(Walk("data\\settings\\metadata.bin")); });
    }
    Report(state, load, walk, files.metadataBytes);
}
BENCHMARK(BM_LoadMetadata)->Unit(benchmark::kMillisecond);

void BM_LoadPresentationRecords(benchmark::State& state)
{
    const Files& files = Setup();
    // Static so that the lambdas with empty captures below can use it, and so that every iteration
    // reads into the same object.
    static Showcase showcase;
    double load = 0, walk = 0;
    for (auto _ : state)
    {
        load += Seconds([] { ReadMetadataFile(PoolString("data\\settings\\presentation.bin"), showcase); });
        walk += Seconds([] { benchmark::DoNotOptimize(Walk("data\\settings\\presentation.bin")); });
    }
    // Checked once, after the last read. A count other than kOuterItems marks the benchmark as
    // failed, but the counters are still reported.
    if (showcase.buildings.Count() != kOuterItems)
        state.SkipWithError("the generated file did not load");
    Report(state, load, walk, files.presentationBytes);
}
BENCHMARK(BM_LoadPresentationRecords)->Unit(benchmark::kMillisecond);
} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
