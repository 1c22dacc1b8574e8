/*
 * Sets up the engine sound library on a device without output, over a program folder holding one
 * short WAV, and tears both down in reverse order; StartLoop fetches that sound by its backslash
 * name and plays it.
 */
#include "testkit/EngineSoundFixture.h"

#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "host/SoundDevice.h"
#include "testkit/SoundWriters.h"

#include <memory>
#include <vector>

void EngineSoundFixture::SetUp()
{
    GameFixture::SetUp();
    folder.Create();
    SoundLibState& state = sndState();
    state.mutex = std::make_unique<gSynchMutex>();
    state.device = std::make_unique<host::SoundDevice>();
    state.device->OpenWithoutOutput();
    const std::vector<uint8_t> wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0xA0));
    folder.Put("sfx/loop.wav", std::string(wav.begin(), wav.end()));
    fileForgetListings();
}

void EngineSoundFixture::TearDown()
{
    // The sound library closes before the folder that holds its file goes, and both before the
    // game fixture's own teardown.
    sndDone();
    folder.Destroy();
    GameFixture::TearDown();
}

SoundLibEntry* EngineSoundFixture::StartLoop()
{
    SoundLibEntry* sound = sndGetByName(kLoopName, kSoundGroupSound);
    sndPlay(sound, 1);
    return sound;
}
