#pragma once
// Widget tests: the render queue on the recording device, a font whose every character is 10 by
// 32 pixels as the game's default font, the button click sound playing from a WAV file, and
// template images of chosen frame sizes and offsets in the animation table.

#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/config/Ini.h"
#include "engine/sound/SynchMutex.h"
#include "game/app/Game.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "host/SoundDevice.h"

#include "game/presentation/TextTestSupport.h"
#include "testkit/SoundWriters.h"

#include <string>
#include <vector>

namespace guitest
{
using prestest::Argb;

class GuiTest : public prestest::TextDrawTest
{
public:
    void SetUp() override
    {
        TextDrawTest::SetUp();
        game = CreateObject<Game::Game>();
        gGame = game.Get();
        game->defaultFont = font;
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0xA0));
        folder.Put("sfx/click.wav", std::string(wav.begin(), wav.end()));
        folder.Put("data/sound.ini", "[button_click]\nname=sfx\\click.wav\n");
        Put("gui/sheet_00.png", prestest::SolidPng(64, 64));
        fileForgetListings();
        gSoundManager = new SoundManager();
        liveAtStart = gMemoryManager->liveCount;
    }

    void TearDown() override
    {
        gGame = nullptr;
        game = Handle<Game::Game>();
        ClearAnimationTable();
        ClearImageTable();
        ClearFontTable();
        ClearSoundTable();
        if (gSoundManager)
            gSoundManager->Release();
        sndDone();
        TextDrawTest::TearDown();
    }

    // An image of one frame: a part of the given place and size cut from a white 64 x 64 sheet.
    static AnimationResource* AddImage(const std::string& name, float x, float y, float w, float h)
    {
        auto* r = new AnimationResource(PoolString("gui\\sheet"));
        AnimationFrame frame;
        AnimationPart part;
        part.x = x;
        part.y = y;
        part.width = w;
        part.height = h;
        part.texture = {0.0f, 0.0f, w, h};
        frame.Append(part);
        r->frames.Append(frame);
        r->box = {x, y, w, h};
        AnimationTable.Insert(PoolString(name.c_str()), r);
        return r;
    }

    // The pop-up window's frame images and the tip pop-ups' close button, at small sizes.
    static void PutPopUpImages()
    {
        const struct
        {
            const char* name;
            float w, h;
        } images[] = {{"corner_top", 12, 10},       {"corner_bot", 14, 11},    {"border_top", 8, 6},
                      {"border_bot", 8, 7},         {"side", 5, 9},            {"background", 4, 4},
                      {"shadow_background", 3, 3}, {"shadow_corner", 3, 3}, {"shadow_frame", 3, 3}};
        for (const auto& i : images)
            AddImage(std::string("data\\images\\gui\\pop_up\\") + i.name, 0.0f, 0.0f, i.w, i.h);
        AddImage("data\\images\\gui\\tutorial\\close_button\\normal", 0.0f, 0.0f, 20.0f, 16.0f);
    }

    // The sound manager released and a fresh sound device without output, before a new script.
    void ResetSoundDevice()
    {
        gSoundManager->Release();
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
    }

    // The sound manager made again over the files put since (the listings and ini cache forgotten).
    void RemakeSoundManager()
    {
        fileForgetListings();
        iniClearCache();
        gSoundManager = new SoundManager();
    }

    // The sound manager made again over a script with the dialogues' opening and closing sounds
    // beside the click.
    void UseDialogueSounds()
    {
        ResetSoundDevice();
        const auto wav = soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0xA0));
        folder.Put("sfx/open.wav", std::string(wav.begin(), wav.end()));
        folder.Put("sfx/close.wav", std::string(wav.begin(), wav.end()));
        folder.Put("data/sound.ini", "[button_click]\nname=sfx\\click.wav\n[dialogue_open]\nname=sfx\\open.wav\n"
                                     "[dialogue_close]\nname=sfx\\close.wav\n");
        RemakeSoundManager();
    }

    // Every quad drawn so far: its top-left corner, size and colour (vertices TL, BR, BL, TL, TR, BR).
    struct Box
    {
        float x, y, w, h;
        uint32_t colour;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> Boxes()
    {
        queue->Flush();
        grFlush();
        std::vector<Box> out;
        for (const auto& draw : device.draws)
            for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6)
            {
                const auto& tl = draw.vertices[i];
                const auto& br = draw.vertices[i + 1];
                out.push_back({tl.x, tl.y, br.x - tl.x, br.y - tl.y, tl.diffuse});
            }
        device.ClearLog();
        return out;
    }

    // Plays of any sound so far.
    static int Plays() { return gSoundManager->channels.Count(); }

    Handle<Game::Game> game;
    int32_t liveAtStart = 0;
};
} // namespace guitest
