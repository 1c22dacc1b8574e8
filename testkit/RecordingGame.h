#pragma once

#include <functional>
#include <string>
#include <vector>

// The game side of the engine's tests: the four entry points record what they
// see; a test can give GameInit and GameFrame something to do.
struct RecordingGame
{
    std::vector<std::string> log;
    std::vector<std::vector<int>> messages; // message, wparam, lparam
    std::function<void()> onInit;
    std::function<int(int frame)> onFrame; // the frame's result
    int frames = 0;

    void reset() { *this = RecordingGame{}; }
};

RecordingGame& recordingGame();
