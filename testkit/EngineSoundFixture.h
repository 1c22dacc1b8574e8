#pragma once

#include "engine/sound/SoundLib.h"
#include "testkit/EngineFolderFixture.h"
#include "testkit/GameFixture.h"

#include <string>

// The game fixture over a fresh program folder and the engine sound library on a device without
// output, with one short WAV file that tests loop to watch it stop.
class EngineSoundFixture : public GameFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine sound of the WAV, playing in a loop.
    static SoundLibEntry* StartLoop();

    static constexpr const char* kLoopName = "sfx\\loop.wav";

    EngineFolder folder;
};
