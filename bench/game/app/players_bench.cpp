// SavePlayers of 8 full players (about 3,500 attributes) through the safe replace (temporary file,
// sync, rename): milliseconds and bytes, against writing the same bytes to the file directly without
// sync or rename in the same run; then LoadPlayers of that file.
#include "game/app/Players.h"

#include "game/app/Game.h"

#include "engine/files/Folders.h"
#include "game/screens/Player.h"
#include "testkit/EngineFolderFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace
{
using Clock = std::chrono::steady_clock;

// Milliseconds from the given start to now, on the steady clock.
double Ms(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void BM_Players(benchmark::State& state)
{
    EngineFolder folder;
    folder.Create();
    MemoryManager::ResetForTests();
    Handle<Game::Game> game = CreateObject<Game::Game>();
    gGame = game.Get();
    for (int i = 0; i < 8; ++i)
    {
        Handle<Game::Player> p = CreatePlayer();
        p->Name = PoolWString::FromInt(1000 + i);
        // Three modes of 44 levels give each player 132 level records, filled from n so ratings
        // cycle 0 to 3 while points and times rise with the level.
        for (int mode = 0; mode < 3; ++mode)
            for (int n = 0; n < 44; ++n)
            {
                Game::LevelStats& l = *p->Stats.At(mode)->Levels.At(n).Get();
                l.Rating = n % 4;
                l.Points = 100 * n;
                l.Time = 10.5f * float(n);
            }
        game->players.Append(p);
    }
    // The current player is the fourth one, held through a handle built from its slot.
    game->currentPlayer = Handle<Game::Player>(game->players.At(3).Slot(), true);
    const std::string path = std::string(appGetUserFolder()) + "/players.xml";

    double save = 0, plain = 0, load = 0;
    int64_t rounds = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        auto t = Clock::now();
        game->SavePlayers();
        save += Ms(t);
        // The saved file is read back so the plain write gets exactly the bytes SavePlayers
        // produced; the timer restarts after the read, so reading counts toward neither time.
        std::ifstream in(path, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        bytes = data.size();
        t = Clock::now();
        // If the plain file cannot be opened, nothing is written but the elapsed time is still
        // added.
        if (std::FILE* f = std::fopen((path + ".plain").c_str(), "wb"))
        {
            std::fwrite(data.data(), 1, data.size(), f);
            std::fclose(f);
        }
        plain += Ms(t);
        t = Clock::now();
        PoolArray<Handle<>> players;
        Game::LoadPlayers(players);
        load += Ms(t);
        ++rounds;
    }
    state.counters["save_ms"] = save / double(rounds);
    state.counters["plain_write_ms"] = plain / double(rounds);
    // Both totals cover the same rounds, so the ratio of totals equals the ratio of the means.
    state.counters["ratio_save_to_plain"] = save / plain;
    state.counters["load_ms"] = load / double(rounds);
    state.counters["bytes"] = double(bytes);
    // The global pointer is cleared before the game it points at is released and memory is reset.
    gGame = nullptr;
    game = Handle<Game::Game>();
    MemoryManager::ResetForTests();
    folder.Destroy();
}
BENCHMARK(BM_Players)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
