#pragma once
// The seed a test that runs the game gives the game's random generator: VG_TEST_SEED when it is
// set, else a fixed one, so that every run plays the same game and a failed run can be played
// again. The program itself seeds from the clock; only tests come here.
#include "core/MemoryManager.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testkit
{
inline constexpr uint32_t kDefaultTestSeed = 20260101u;

// VG_TEST_SEED read as a whole number; the default when it is unset or not one.
inline uint32_t TestSeed()
{
    const char* text = std::getenv("VG_TEST_SEED");
    uint32_t seed = 0;
    if (text == nullptr || *text == '\0')
        return kDefaultTestSeed;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, seed);
    return ec == std::errc() && ptr == end ? seed : kDefaultTestSeed;
}

// Sets the game's seed; the seed set is returned for the report on failure.
inline uint32_t SeedTheGame()
{
    const uint32_t seed = TestSeed();
    gMemoryManager->randomSeed = seed;
    return seed;
}

// The line a failed test prints: its seed and how to play the run again.
inline std::string ReplayNote(uint32_t seed)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string note = "The game's random seed was " + std::to_string(seed) +
                       "; played again with VG_TEST_SEED=" + std::to_string(seed);
    if (test != nullptr)
        note += std::string(" --gtest_filter=") + test->test_suite_name() + "." + test->name();
    return note;
}
} // namespace testkit
