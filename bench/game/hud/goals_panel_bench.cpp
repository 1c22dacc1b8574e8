// One frame of the goals strip: the goals panel's update over its 142 goal items (20 goals with
// targets, each behind a prerequisite but the first three, so three are shown) and the items'
// own updates, as the level screen runs them: microseconds per frame, against laying out the three
// shown texts alone in the same run. A frame is 17 ms; the strip should stay well under 0.1 ms.
#include "game/app/Game.h"
#include "game/app/StartTables.h"
#include "game/hud/GoalItem.h"
#include "game/hud/GoalsPanel.h"
#include "game/level/Level.h"
#include "game/presentation/FormattedText.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/EditorRegistry.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFontWriter.h"
#include "testkit/LevelFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kGoals = 20;
// Each sample averages 100 frames, so a single frame's jitter does not decide the sample.
constexpr int kFramesPerSample = 100;

// Takes the vector by value, so sorting leaves the caller's samples untouched; with an even count
// it returns the upper middle value.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_GoalsStripFrame(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    MemoryManager::ResetForTests();
    Game::EditorRegistry::Create();
    const std::string fontXml = testkit::GameFontXml(127, testkit::LatinGameFont(10, 20));
    const auto page = testkit::LatinGameFontPage(10, 20);
    // The font description and its page image are written into the folder before GetFont loads
    // them below.
    folder.Put("data/fonts/bench.font", fontXml);
    folder.Put("data/fonts/bench.png", std::string(page.begin(), page.end()));
    fileForgetListings();
    testkit::PutLevelAnimations();
    testkit::PutGoalsPanelAnimations();
    testkit::PutAnimation("data\\images\\gui\\menu_achieve\\goal_token");

    Handle<Game::Game> game = CreateObject<Game::Game>();
    // gGame is set before the font and the goal text keys are set up.
    gGame = game.Get();
    game->defaultFont = FontRef(GetFont(PoolString("data\\fonts\\bench.font")).Get());
    BuildGoalTextKeys();
    {
        game->levels.levels.Append(Game::LevelInfo());
        Game::LevelInfo& row = game->levels.levels.At(0);
        for (int32_t type = 0; type < kGoals; ++type)
        {
            Game::GoalInfo& goal = row.goals.At(type);
            goal.target = 5;
            goal.order = type;
            // Goal t depends on goal t - 3, so only goals 0, 1 and 2 have no prerequisite, and the
            // chains run 0→3→6…, 1→4→7… and 2→5→8….
            if (type >= 3)
                goal.prerequisites.Append(type - 3);
        }
        Handle<Game::Level> level = CreateLevel(5);
        level->levelIndex = 0;
        game->levelScreen = level;
        game->currentScreen = level;
        Handle<Game::GoalsPanel> panel = CreateGoalsPanel();
        level->AddObject(panel);
        panel->SortItems();

        std::vector<Game::GoalItem*> items;
        for (int32_t i = 0; i < panel->items.Count(); ++i)
            items.push_back(dynamic_cast<Game::GoalItem*>(panel->items.At(i).Get()));
        std::vector<PoolWString> shownTexts;
        // The shown texts are built once, outside the timing, so the plain loop measures layout
        // alone.
        for (Game::GoalItem* item : items)
            if (item->shown)
                shownTexts.push_back(item->BuildText());
        // The comparison only holds when exactly three goals are shown, so the benchmark stops
        // with an error otherwise.
        if (shownTexts.size() != 3)
        {
            state.SkipWithError("the strip does not show three goals");
            return;
        }

        std::vector<double> ours, plain;
        for (auto _ : state)
        {
            auto t = Clock::now();
            for (int frame = 0; frame < kFramesPerSample; ++frame)
            {
                // Runs the panel's update and then every item's update with a 17 ms frame, the
                // same order the header gives for the level screen.
                panel->Update(0.017f);
                for (Game::GoalItem* item : items)
                    item->Update(0.017f);
            }
            ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kFramesPerSample);

            t = Clock::now();
            for (int frame = 0; frame < kFramesPerSample; ++frame)
                for (const PoolWString& text : shownTexts)
                    benchmark::DoNotOptimize(CreateFormattedText(text, game->defaultFont));
            plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count() / kFramesPerSample);
        }
        state.counters["frame_us_median"] = Median(ours);
        state.counters["texts_us_median"] = Median(plain);
        state.counters["ratio_frame_to_texts"] = Median(ours) / Median(plain);
        // Divides by 100 µs, so a value above 1 means the strip is over its 0.1 ms budget.
        state.counters["frame_share_of_0.1ms"] = Median(ours) / 100.0;
        // Teardown runs roughly in reverse of setup: links and screens are released, then the
        // game, the asset tables, the registry and the memory manager, and finally the folder.
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
    }
    game->levels.levels.Clear();
    ReleaseGoalTextKeys();
    gGame = nullptr;
    game = Handle<Game::Game>();
    ClearAnimationTable();
    ClearFontTable();
    ClearImageTable();
    Game::EditorRegistry::Destroy();
    MemoryManager::ResetForTests();
    folder.Destroy();
}
BENCHMARK(BM_GoalsStripFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
