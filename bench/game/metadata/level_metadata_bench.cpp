// Loading one level's metadata: a level file as a designer would fill it (splines with their points,
// tutorial tips, information windows, bonus bars, arrows, weather and water lists, every simple field
// set), made by the level record's own writer and read with LoadLevelMetadata, against XmlBinReader
// walking the same file to the end in the same run.
#include "engine/data/XmlBinReader.h"
#include "engine/data/XmlWriter.h"
#include "engine/files/DiskPath.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "game/metadata/Metadata.h"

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
// The load is checked against the spline, tip and wave-source counts once the benchmark finishes.
constexpr int kSplines = 30;
constexpr int kPointsPerSpline = 40;
constexpr int kTips = 40;
constexpr int kWindows = 20;
constexpr int kBonusesPerMode = 12;
constexpr int kArrows = 20;
constexpr int kWeatherItems = 10;
constexpr int kWaveSources = 30;

// Allocates a new item, points it back at its list, appends it and returns it for the caller to
// fill.
template <class T> T& Add(MetaList<T>& list)
{
    T* item = new T();
    item->parent = &list;
    list.Append(item);
    return *item;
}

// In all this adds 30 splines of 40 points (1200 points) and 40 tips. It also adds 20 windows, 36
// bonuses, 20 arrows, 10 weather effects, 10 lightnings, 10 fog controllers and 30 wave sources,
// besides the single fields.
void FillLevel(Level& level)
{
    level.Earthquake.time = 120;
    level.Skala23Setting.start = FloatPoint(100, 200);
    level.Skala23Setting.time = 3.5f;
    for (int i = 0; i < kArrows; ++i)
    {
        Arrow& a = Add(level.Level_Arrow_Manager.Arrows);
        a.start = FloatPoint(float(i), float(2 * i));
        a.end = FloatPoint(float(i + 100), float(i + 50));
        a.T_Live = 1.5f;
        a.count_arrow = i;
    }
    level.Level_Bonus_Settings.Level_Bonus = true;
    level.Level_Bonus_Settings.DiamonFactor1 = 5;
    level.Level_Bonus_Settings.Queue_Humans.CountHumans = 6;
    level.Level_Bonus_Settings.Level_Bonus_Treasure.Level_Bonus_Limmit1.Max = 300;
    level.Level_Bonus_Settings.Level_Bonus_Fishing.Level_Bonus_Fishing2.Fish.Med = 4;
    for (int s = 0; s < kSplines; ++s)
    {
        Spline& spline = Add(level.LevelMap.Splines);
        spline.Name = PoolString(("path_" + std::to_string(s)).c_str());
        spline.Layer = s % 3;
        spline.Closed = s % 2 == 0;
        // Point p of spline s is (s*10 + p, 768 - 7p). For example, s = 2 and p = 3 give (23,
        // 747).
        for (int p = 0; p < kPointsPerSpline; ++p)
            spline.Points.Append(new MetaSimpleListItem<Game::IntPoint>{{s * 10 + p, 768 - p * 7}});
    }
    for (int i = 0; i < kTips; ++i)
    {
        TutorialTip& tip = Add(level.Tutorial);
        tip.Text = PoolString(("TUTORIAL_LEVEL_TIP_" + std::to_string(i)).c_str());
        tip.Type = i % 9;
        tip.Trigger = i % 33;
        tip.TriggerValue = i * 5;
        tip.Delay = 0.5f;
    }
    for (int i = 0; i < kWindows; ++i)
    {
        InfoWindowTip& window = Add(level.InfoWindow);
        window.Text = PoolString(("INFO_WINDOW_" + std::to_string(i)).c_str());
        window.Images = PoolString("data\\images\\hud\\info_window");
        window.Margin = {10, -10};
        window.Trigger = i % 29;
    }
    level.BonusBarMaxTimeRelax = 600;
    level.BonusBarMaxTime = 400;
    level.BonusBarMaxTimeHardcore = 300;
    // The same 12 entries go into each of the three bonus lists.
    for (MetaList<LevelBonus>* list : {&level.BonusesRelax, &level.Bonuses, &level.BonusesHardcore})
        for (int i = 0; i < kBonusesPerMode; ++i)
        {
            LevelBonus& entry = Add(*list);
            entry.Bonus = i % 7;
            entry.TimeOffset = i * 20;
        }
    level.StoneFallSettings.Time = 30;
    level.StoneFallSettings.SpawnMode = int32_t(StoneFallMode::All);
    level.Weather.Night = true;
    for (int i = 0; i < kWeatherItems; ++i)
    {
        WeatherEffectDesc& effect = Add(level.Weather.WeatherEffectManager);
        effect.Type = i % 2;
        effect.BeginTime = float(i * 60);
        effect.EndTime = float(i * 60 + 30);
        // Each pass of the loop adds one lightning, at time i * 15.
        Add(level.Weather.Lightnings).Time = i * 15;
        FogControler& fog = Add(level.Weather.FogControlers);
        fog.Template.Path = PoolString("data\\images\\effects\\fog_puff");
        fog.Range = 40;
    }
    level.Weather.Fog.Enabled = true;
    level.Weather.Fog.Power = 60;
    for (int i = 0; i < kWaveSources; ++i)
        Add(level.Water.WaveSources).Position = FloatPoint(float(i * 30), 700.5f);
    level.BirdsSettings.Owl = true;
    level.FishSettings.Time = 12;
    level.LevelSoundSettings.AnimalSounds.OwlSound.Enabled = true;
    level.LevelSoundSettings.AnimalSounds.OwlSound.Period = 20;
    level.LevelSoundSettings.Ambient = int32_t(Ambience::RiverForest);
    level.LevelSoundSettings.Music = int32_t(LevelMusic::Music3);
}

// The generated file under a temporary program folder, removed at exit.
struct Files
{
    Files() = default;
    // The moved-from object is left with an empty root, so its destructor leaves the folder in
    // place.
    Files(Files&& other) noexcept
        : root(std::exchange(other.root, {})), program(std::move(other.program)), bytes(other.bytes)
    {
    }
    // The folder tree is removed only by the object that still holds the root.
    ~Files()
    {
        if (!root.empty())
            std::filesystem::remove_all(root);
    }

    std::string root;
    std::string program;
    int64_t bytes = 0;
};

const Files& Setup()
{
    // This function-local static is built on the first call only. Later calls reuse the same file,
    // and its destructor removes the folder at exit.
    static const Files files = []
    {
        Files f;
        // mkdtemp replaces the Xs in this writable buffer and creates the folder.
        char tmpl[] = "/tmp/vgbenchXXXXXX";
        f.root = mkdtemp(tmpl);
        f.program = f.root + "/game/";
        std::filesystem::create_directories(f.program);
        // Both variables are set before the folders are reset, so the folders found after the
        // reset follow them to the temporary root.
        setenv("XDG_CONFIG_HOME", (f.root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (f.root + "/local").c_str(), 1);
        appResetFolders();
        appSetProgramFolder(f.program.c_str());
        cFileManager::SetLanguageSource([] { return "en"; });
        fileForgetListings();

        // The source is static, so it and every item added to its lists outlive this lambda.
        static Level source;
        FillLevel(source);
        XmlWriter writer{PoolString("level_metadata_05.bin")};
        writer.BeginElement(PoolString("Level"));
        source.Write(writer);
        writer.EndElement();
        writer.Save();
        // This is the same relative path that Walk opens: data/settings/levels under the program
        // folder.
        const std::filesystem::path target = f.program + "data/settings/levels/level_metadata_05.bin";
        std::filesystem::create_directories(target.parent_path());
        // The writer's saved file is taken from the user folder and copied over any earlier copy
        // at the target.
        std::filesystem::copy_file(std::string(appGetUserFolder()) + "/level_metadata_05.bin", target,
                                   std::filesystem::copy_options::overwrite_existing);
        // The file size is kept for the file_KB counter.
        f.bytes = int64_t(std::filesystem::file_size(target));
        return f;
    }();
    return files;
}

// Returns the wall time of one call of f in seconds.
template <class F> double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline: every node read and every attribute's text touched.
int64_t Walk()
{
    // Every node is counted and each attribute's text length is read, so the whole file is parsed.
    XmlBinReader reader;
    reader.Open(PoolString("data\\settings\\levels\\level_metadata_05.bin"), false);
    int64_t nodes = 0;
    while (reader.Read())
    {
        ++nodes;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
            benchmark::DoNotOptimize(reader.GetAttribute(i).text.Length());
    }
    return nodes;
}

void BM_LoadLevelMetadata(benchmark::State& state)
{
    const Files& files = Setup();
    double load = 0, walk = 0;
    for (auto _ : state)
    {
        // Load and walk alternate within each iteration. Both sums add up over all iterations.
        load += Seconds([] { LoadLevelMetadata(5); });
        walk += Seconds([] { benchmark::DoNotOptimize(Walk()); });
    }
    // This checks the level from the last load. If the counts differ, the file did not load as
    // written.
    const Level& level = gMetadata.Level;
    if (level.LevelMap.Splines.Count() != kSplines || level.Tutorial.Count() != kTips ||
        level.Water.WaveSources.Count() != kWaveSources)
        state.SkipWithError("the generated level file did not load");
    // The sums divided by the iteration count give per-load milliseconds. The ratio of the sums
    // equals the ratio of those averages.
    const double n = double(state.iterations());
    state.counters["file_KB"] = double(files.bytes) / 1024.0;
    state.counters["load_ms"] = load * 1000.0 / n;
    state.counters["walk_ms"] = walk * 1000.0 / n;
    state.counters["ratio_load_to_walk"] = load / walk;
}
// The iteration count is not fixed here, so the library chooses it.
BENCHMARK(BM_LoadLevelMetadata)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
