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
    return "<Field><SimpleField Name=\"Type\" Value=\"" + type + "\"/><SimpleField Name=\"Power\" Value=\"" +
           power + "\"/><SimpleField Name=\"BeginTime\" Value=\"" + begin +
           "\"/><SimpleField Name=\"EndTime\" Value=\"" + end + "\"/></Field>";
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
    // The surface drawn into.
    int64_t surface = 0;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
    bool Is(const BlendPreset& preset) const
    {
        return srcBlend == uint32_t(preset.blend & 15) && destBlend == uint32_t(preset.blend >> 4);
    }
};

template <class Base> class WeatherTestOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        BuildStartCurves();
        this->PutFramedAnimation("data\\images\\particles\\raintest\\raindrop", {1, 4.0f, 32.0f});
        this->PutFramedAnimation("data\\images\\particles\\raintest\\multidrop", {1, 16.0f, 16.0f});
        this->PutFramedAnimation("data\\images\\particles\\snow\\flake", {1, 8.0f, 8.0f});
        this->PutFramedAnimation("data\\images\\particles\\Snowcloud", {1, 40.0f, 20.0f});
    }

    // Before LoadLevel: the level's weather record.
    void PutWeather(int32_t number, const std::string& body)
    {
        this->folder.Put(testkit::LevelMetadataPath(number),
                         testkit::LevelMetadataFile("<Field Name=\"Weather\">" + body + "</Field>"));
        fileForgetListings();
    }

    // Lets go of the loaded level, so that another can be loaded.
    void CloseLevel()
    {
        if (this->level.Slot() <= 0)
            return;
        this->level->ReleaseObjectLinks();
        this->game->levelScreen = Handle<>();
        this->game->currentScreen = Handle<>();
        this->level = Handle<Game::Level>();
    }

    Game::WeatherEffectManager& Manager()
    {
        return *dynamic_cast<Game::WeatherEffectManager*>(this->level->weatherEffects.Get());
    }

    template <class T> std::vector<T*> OnScreen()
    {
        std::vector<T*> found;
        for (int32_t i = 0; i < this->level->objects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(this->level->ObjectAt(i)))
                found.push_back(object);
        return found;
    }

    // Steps until the level's clock has passed the time.
    void StepPast(float seconds)
    {
        while (this->level->elapsed <= seconds)
            this->Step();
    }

    // The level's frame on the recording device, each draw with the blend factors it was made with
    // and the surface it went to; the clears of the frame go to `clears` as (surface, colour).
    std::vector<DrawnWith> DrawFrameWithBlend()
    {
        // The device caches its states: what stands when the frame's drawing begins counts until the
        // frame changes it.
        uint32_t src = 0, dest = 0;
        int64_t surface = 0;
        const std::vector<host::RecordedDraw> draws = this->DrawsOfFrame(
            [&]
            {
                src = this->device.renderStates[size_t(host::RenderState::SrcBlend)];
                dest = this->device.renderStates[size_t(host::RenderState::DestBlend)];
                surface = int64_t(this->device.renderTarget);
                this->level->Draw(*this->queue);
                this->queue->Flush();
            });
        backBuffer = surface;
        std::vector<DrawnWith> out;
        clears.clear();
        size_t next = 0;
        for (const host::GpuCall& call : this->device.calls)
        {
            if (call.op == host::GpuOp::SetRenderState && call.a[0] == int64_t(host::RenderState::SrcBlend))
                src = uint32_t(call.a[1]);
            if (call.op == host::GpuOp::SetRenderState && call.a[0] == int64_t(host::RenderState::DestBlend))
                dest = uint32_t(call.a[1]);
            if (call.op == host::GpuOp::SetRenderTarget)
                surface = call.a[0];
            if (call.op == host::GpuOp::Clear)
                clears.push_back({surface, uint32_t(call.a[1])});
            if ((call.op == host::GpuOp::DrawPrimitive || call.op == host::GpuOp::DrawIndexedPrimitive) &&
                next < draws.size())
            {
                DrawnWith d;
                d.draw = draws[next++];
                d.surface = surface;
                d.srcBlend = src;
                d.destBlend = dest;
                out.push_back(d);
            }
        }
        return out;
    }

    std::vector<std::pair<int64_t, uint32_t>> clears;
    int64_t backBuffer = 0;
};
using WeatherTest = WeatherTestOn<testkit::UnitLevelTest>;
} // namespace weathertest
