#pragma once
// A level whose weather comes from its metadata file: the weather list, storm flags and lightning
// entries written as the level file has them, then loaded and run through the level's own update
// and draw.

#include "core/MemoryManager.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "game/ambience/WeatherEffectManager.h"
#include "game/ambience/WeatherEffects.h"
#include "game/app/StartTables.h"
#include "game/presentation/DrawState.h"
#include "testkit/LevelFileWriter.h"
#include "testkit/UnitLevelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace weathertest
{
inline std::string Entry(const std::string& type, const std::string& power, const std::string& begin,
                         const std::string& end)
{
    return "<Field><SimpleField Name=\"Type\" Value=\"" + type + "\"/><SimpleField Name=\"Power\" Value=\"" + power +
           "\"/><SimpleField Name=\"BeginTime\" Value=\"" + begin + "\"/><SimpleField Name=\"EndTime\" Value=\"" +
           end + "\"/></Field>";
}

inline std::string List(const std::vector<std::string>& entries)
{
    std::string body = "<List Name=\"WeatherEffectManager\">";
    for (const std::string& e : entries)
        body += e;
    return body + "</List>";
}

// The blend preset selected at each recorded draw, told apart by its source and destination
// factors.
struct DrawnWith
{
    host::RecordedDraw draw;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
    bool Is(const BlendPreset& preset) const
    {
        return srcBlend == uint32_t(preset.blend & 15) && destBlend == uint32_t(preset.blend >> 4);
    }
};

class WeatherTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        BuildStartCurves();
        PutFramedAnimation("data\\images\\particles\\raintest\\raindrop", {1, 4.0f, 32.0f});
        PutFramedAnimation("data\\images\\particles\\raintest\\multidrop", {1, 16.0f, 16.0f});
        PutFramedAnimation("data\\images\\particles\\snow\\flake", {1, 8.0f, 8.0f});
        PutFramedAnimation("data\\images\\particles\\Snowcloud", {1, 40.0f, 20.0f});
    }

    // Before LoadLevel: the level's weather record.
    void PutWeather(int32_t number, const std::string& body)
    {
        folder.Put(testkit::LevelMetadataPath(number),
                   testkit::LevelMetadataFile("<Field Name=\"Weather\">" + body + "</Field>"));
        fileForgetListings();
    }

    // Lets go of the loaded level, so that another can be loaded.
    void CloseLevel()
    {
        if (level.Slot() <= 0)
            return;
        level->ReleaseObjectLinks();
        game->levelScreen = Handle<>();
        game->currentScreen = Handle<>();
        level = Handle<Game::Level>();
    }

    Game::WeatherEffectManager& Manager()
    {
        return *dynamic_cast<Game::WeatherEffectManager*>(level->weatherEffects.Get());
    }

    template <class T> std::vector<T*> OnScreen()
    {
        std::vector<T*> found;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(level->ObjectAt(i)))
                found.push_back(object);
        return found;
    }

    // Steps until the level's clock has passed the time.
    void StepPast(float seconds)
    {
        while (level->elapsed <= seconds)
            Step();
    }

    // The level's frame on the recording device, each draw with the blend factors it was made with.
    std::vector<DrawnWith> DrawFrameWithBlend()
    {
        // The device caches its states: what stands before the frame counts until the frame changes it.
        uint32_t src = device.renderStates[size_t(host::RenderState::SrcBlend)];
        uint32_t dest = device.renderStates[size_t(host::RenderState::DestBlend)];
        const std::vector<host::RecordedDraw> draws = DrawFrame();
        std::vector<DrawnWith> out;
        size_t next = 0;
        for (const host::GpuCall& call : device.calls)
        {
            if (call.op == host::GpuOp::SetRenderState && call.a[0] == int64_t(host::RenderState::SrcBlend))
                src = uint32_t(call.a[1]);
            if (call.op == host::GpuOp::SetRenderState && call.a[0] == int64_t(host::RenderState::DestBlend))
                dest = uint32_t(call.a[1]);
            if ((call.op == host::GpuOp::DrawPrimitive || call.op == host::GpuOp::DrawIndexedPrimitive) &&
                next < draws.size())
                out.push_back({draws[next++], src, dest});
        }
        return out;
    }
};
} // namespace weathertest
