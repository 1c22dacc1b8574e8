#pragma once
// The units' test level (testkit::UnitLevelTest: a headless level on a 102 x 76 grid with terrain
// per cell, kinds, splines, sounds and animations made in code) driven by a benchmark instead of
// the test runner: Open and Close run the fixture's set-up and tear-down around one benchmark.

#include "testkit/UnitLevelFixture.h"

#include <algorithm>
#include <chrono>
#include <vector>

class BenchLevel : public testkit::UnitLevelTest
{
public:
    void Open() { SetUp(); }
    void Close() { TearDown(); }

    // Microseconds of one fixed level step.
    double TimedStep()
    {
        const auto start = std::chrono::steady_clock::now();
        level->Update(kStep);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    static double Median(std::vector<double> values)
    {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

private:
    void TestBody() override {}
};
