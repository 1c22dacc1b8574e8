#pragma once
// Tutorial tests: the head-up fixture with the pop-up and tip images, the dialogue sounds, a current
// player, the level's tutorial manager and metadata view, and tips written into the level's metadata
// file with the project's writer and read back by the level metadata loader.

#include "HudTestSupport.h"

#include "engine/data/XmlWriter.h"
#include "game/gui/CheckBox.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/TutorialItems.h"
#include "game/hud/TutorialManager.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/LevelViews.h"
#include "game/screens/Player.h"
#include "engine/files/Folders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tutorialtest
{
using namespace Game;
using MetadataNative::TipType;
using MetadataNative::TutorialTrigger;

constexpr float kStep = 0.017f;

// One tip as the level designer writes it.
struct Tip
{
    const char* text = "tip";
    TipType type = TipType::Goals;
    float delay = 0.0f;
    int32_t zone = 0;
    TutorialTrigger trigger = TutorialTrigger::None;
    int32_t value = 0;
    bool waitObject = false;
    bool waitClickable = false;
    bool important = false;
};

class TutorialTest : public hudtest::HudTest
{
public:
    void SetUp() override
    {
        HudTest::SetUp();
        UseDialogueSounds();
        BuildStartCurves();
        PutPopUpImages();
        AddImage("data\\images\\gui\\checkbox\\small\\normal", 0.0f, 0.0f, 16.0f, 16.0f);
        AddImage("data\\images\\gui\\tutorial\\time_bar", 0.0f, 0.0f, 200.0f, 60.0f);
        AddImage("data\\images\\gui\\load_button\\tutor", 0.0f, 0.0f, 50.0f, 44.0f);

        player = CreatePlayer();
        player->Name = PoolWString(u"Ann");
        game->players.Append(player);
        game->currentPlayer = player;
        MakePanel();
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        manager = CreateTutorialManager();
        level->tutorialManager = manager;
        level->AddObject(manager);
    }

    void TearDown() override
    {
        manager = Handle<TutorialManager>();
        game->currentPlayer = Handle<Player>();
        game->players.Clear();
        player = Handle<Player>();
        HudTest::TearDown();
    }

    // The level's metadata file holding the tips, written and loaded as the level loads it.
    void WriteTips(std::initializer_list<Tip> tips)
    {
        MetadataNative::Level record;
        for (const Tip& t : tips)
        {
            auto* tip = new MetadataNative::TutorialTip();
            tip->Text = PoolString(t.text);
            tip->Type = int32_t(t.type);
            tip->ZoneID = t.zone;
            tip->Delay = t.delay;
            tip->Trigger = int32_t(t.trigger);
            tip->TriggerValue = t.value;
            tip->WaitObject = t.waitObject;
            tip->WaitClickable = t.waitClickable;
            tip->IsImportant = t.important;
            record.Tutorial.Append(tip);
        }
        XmlWriter writer{PoolString("tips.bin")};
        writer.BeginElement(PoolString("Level"));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
        folder.Put("data/settings/levels/level_metadata_05.bin",
                   EngineFolder::Read(std::string(appGetUserFolder()) + "/tips.bin"));
        fileForgetListings();
        MetadataNative::LoadLevelMetadata(5);
    }

    void StartTips(std::initializer_list<Tip> tips)
    {
        WriteTips(tips);
        manager->Start();
    }

    // The manager's step, then the pop-ups', as the level screen runs them.
    void Step(int n = 1, float dt = kStep)
    {
        for (int i = 0; i < n; ++i)
        {
            manager->Update(dt);
            for (int32_t k = 0; k < level->objects.Count(); ++k)
                if (auto* popUp = dynamic_cast<PopUpWindow*>(level->ObjectAt(k)))
                    popUp->Update(dt);
        }
    }

    // Steps until the manager has shown its tip; the count of steps taken.
    int StepUntilShown(int limit = 200)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Step();
            if (manager->shown)
                return i;
        }
        return -1;
    }

    // Another file of tips read and started afresh, over a new metadata view (the old one caches the
    // records the new read replaces).
    void RestartTips(std::initializer_list<Tip> tips)
    {
        manager->current = Handle<>();
        manager->queue.Clear();
        manager->waiting = true;
        manager->shown = false;
        manager->advance = false;
        WriteTips(tips);
        level->metadata = CreateMetadataLevel(&MetadataNative::gMetadata.Level);
        manager->Start();
    }

    TutorialItem* Item() const { return manager->Current(); }
    PopUpWindow* PopUp() const { return Item() != nullptr ? Item()->PopUp() : nullptr; }

    // Pop-up windows on the level screen.
    int PopUpsOnScreen() const
    {
        int n = 0;
        for (int32_t k = 0; k < level->objects.Count(); ++k)
            n += dynamic_cast<PopUpWindow*>(level->ObjectAt(k)) != nullptr;
        return n;
    }

    std::string ItemText() const { return hudtest::Narrow(Item()->text); }

    void Hover(const Handle<>& object) { level->hoveredObject = Handle<GameObject>(object.Slot(), true); }

    Handle<Player> player;
    Handle<TutorialManager> manager;
};
} // namespace tutorialtest
