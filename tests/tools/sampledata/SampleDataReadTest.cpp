// The sample tree read back through the program's own readers: the whole data load on it, then the
// pieces the load does not open by itself.
#include "SampleDataReadFixture.h"

#include "game/app/PrototypeCatalogue.h"
#include "game/buildings/FishingNet.h"
#include "game/buildings/FoodFactory2.h"
#include "game/quests/FishingBonus.h"
#include "game/units/Yeti.h"
#include "tools/sampledata/Speeches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
std::string Narrow(const PoolWString& text)
{
    std::string out;
    for (int32_t i = 0; i < text.Length(); ++i)
        out += char(text.CStr()[i]);
    return out;
}

using sampletree::SampleDataRead;

TEST_F(SampleDataRead, TheDataLoadFindsEveryPartOfTheTree)
{
    Load();
    // Metadata: a field of each half.
    EXPECT_EQ(2.5f, MetadataNative::gMetadata.Objects.Freeze.Live_0);
    EXPECT_EQ(0.25f, MetadataNative::gMetadata.Objects.Freeze.Delay_1);
    EXPECT_EQ(3, MetadataNative::gMetadata.Objects.Freeze.dop_list.Count());
    EXPECT_EQ(12.0f, float(MetadataNative::gMetadata.Level.Earthquake.time));
    // The skulls' records share the one "OtherSettings" field with the fire places' snow.
    const MetadataNative::OtherSettings& other = MetadataNative::gMetadata.Objects.OtherSettings;
    EXPECT_EQ(2.0f, other.CraniumSettings.time_moovie_jaw);
    EXPECT_EQ(26.0f, other.CraniumSettings.PositionOffset.y);
    EXPECT_EQ(1.5f, other.CraniumSandSettings.live_sands);
    EXPECT_EQ(760.0f, other.CraniumSandSettings.Position_End_Offset_3.x);
    EXPECT_EQ(6, other.FireSettings.SnowOffset.y);

    // The editors files register their records, the font editors among them.
    ASSERT_NE(nullptr, Record("Sample\\Hut"));
    EXPECT_EQ(14, Record("Sample\\Hut")->GetTypeId());
    ASSERT_NE(nullptr, dynamic_cast<Game::FontEditor*>(Record("Sample\\Title")));
    EXPECT_NE(nullptr, dynamic_cast<Game::FontEditor*>(Record("Sample\\Hint")));
    EXPECT_NE(nullptr, Record("Sample\\Placed"));
    // The objects file is read to its end: the set pieces' records placed after the houses' (whose
    // names hold the byte 0xB8) are found with their offsets.
    for (const auto& [name, x, y] :
         {std::tuple{"Objec\xB8ts\\Building\\House1_", 4, -15}, std::tuple{"level_42//stone0_key2", -12, -92},
          std::tuple{"Objects\\Chests\\BonusChest4", -20, -16}})
    {
        auto* placed = dynamic_cast<Game::GameObjectEditor*>(Record(name));
        ASSERT_NE(nullptr, placed) << name;
        EXPECT_EQ(x, placed->x) << name;
        EXPECT_EQ(y, placed->y) << name;
    }

    // Balance rows and texts.
    EXPECT_EQ(30, gGame->objects.Row(2, 12).woodCost); // the druid hut
    EXPECT_EQ(2, gGame->objects.Row(2, 12).peopleCost);
    ASSERT_EQ(44, gGame->levels.levels.Count());
    // Level 1 starts short of wood, so that its hut leaves little; the others 30 + 5 per level.
    EXPECT_EQ(25, gGame->levels.levels.At(0).woodStart);
    EXPECT_EQ(40, gGame->levels.levels.At(1).woodStart);
    EXPECT_EQ("a village of our own making", Narrow(gGame->strings.GetText(PoolString("copyright"))));

    // The default font's symbols.
    ASSERT_NE(nullptr, gGame->defaultFont.Get());
    EXPECT_FALSE(gGame->defaultFont->GetSymbol('A').IsMissing());
    EXPECT_GT(gGame->defaultFont->lineHeight, 0);
    // Every font the screens name, with its own digits and punctuation (a number is never blank).
    for (const char* name : {"font", "float_text_font", "condara18bold", "myriadpro24regular05", "georgia",
                             "arial17", "cooper46bold"})
    {
        const ResourceTableRef<FontResource> font =
            GetFont(PoolString((std::string("Data\\Fonts\\") + name + ".font").c_str()));
        ASSERT_NE(nullptr, font.Get()) << name;
        for (char16_t code : std::u16string(u"0123456789:/%.,+-"))
            EXPECT_FALSE(font->GetSymbol(code).IsMissing() || font->GetSymbol(code).IsBlank())
                << name << " " << int(code);
    }

    // The .anm2 list and one particle prototype per effect file, both from the folder index.
    // The six comics, then the spoken clips in their writer's order.
    std::vector<std::string> clips = {"01_01.anm2", "02_01.anm2", "03_01.anm2",
                                      "04_01.anm2", "05_01.anm2", "06_01.anm2"};
    for (const sampledata::SpokenClip& spoken : sampledata::SpokenClips())
        clips.push_back(spoken.title + ".anm2");
    ASSERT_EQ(int32_t(clips.size()), gGame->anm2Files.Count());
    for (int32_t i = 0; i < gGame->anm2Files.Count(); ++i)
        EXPECT_EQ(std::string(clips[i]), gGame->anm2Files.At(i).CStr()) << i;
    EXPECT_NE(nullptr, Record("Objects\\Particles\\Edit\\goal_completed"));

    // The six splines and their points.
    ASSERT_EQ(6, gGame->splines.Count());
    for (int32_t i = 0; i < 6; ++i)
    {
        auto* spline = static_cast<Game::Spline*>(gGame->splines.At(i).Get());
        ASSERT_NE(nullptr, spline);
        EXPECT_EQ(4 + i % 2, spline->Points().Count()) << i;
    }
}

TEST_F(SampleDataRead, PicturesMasksSoundsEffectsAndTheComicWork)
{
    Load();
    // Every animation the opening screens make by name, with a sheet that loads.
    for (const char* name : {"data\\images\\StartScreen\\background", "data\\images\\gui\\logo\\main_menu_logo",
                             "data\\images\\QuitScreen\\background",
                             "data\\images\\StartScreen\\start_screen_bar\\progress_bar_full"})
        EXPECT_NE(nullptr, GetAnimation(PoolString(name)).Get()) << name;
    // The head-up panel's pictures, and the font records that place its counters.
    for (const char* name : {"data\\images\\gui\\menu_button\\normal", "data\\images\\gui\\demolition_button\\normal",
                             "Data\\Images\\GUI\\resources", "Data\\Images\\GUI\\resources_icons",
                             "Data\\Images\\GUI\\resource_icons\\blank_peoples",
                             "data\\images\\gui\\resource_icons\\worker_free",
                             "data\\images\\gui\\progress_bar\\bonus_bar\\progress_bar_full",
                             "data\\images\\gui\\load_button\\time_gray"})
        EXPECT_NE(nullptr, GetAnimation(PoolString(name).ToLower()).Get()) << name;
    EXPECT_NE(nullptr, dynamic_cast<Game::FontEditor*>(Record("Level\\GUI\\PeoplesValue")));
    ImageTableRef logo = GetImage(PoolString("data\\images\\gui\\logo\\main_menu_logo_00.png"));
    ASSERT_NE(nullptr, logo.Get());
    // The 420 x 150 picture on a sheet of power-of-two sides.
    EXPECT_EQ(512, logo->width);
    EXPECT_EQ(256, logo->height);
    ASSERT_NE(nullptr, logo->mask.get());
    EXPECT_TRUE(logo->MaskBit(210, 75));
    EXPECT_FALSE(logo->MaskBit(0, 0));
    EXPECT_FALSE(logo->MaskBit(419, 149));
    EXPECT_FALSE(logo->MaskBit(210, 200));

    // A sound of the script plays and the mixer hears it.
    SoundRef click(GetSound(PoolString("button_click")).Get());
    ASSERT_NE(nullptr, click.Get());
    ChannelRef channel = click->Play(false);
    ASSERT_TRUE(channel && channel->IsPlaying());
    std::vector<int16_t> out(size_t(44100) / 20 * 2);
    sndState().device->Mixer().Mix(out.data(), uint32_t(out.size() / 2));
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](int16_t v) { return v != 0; }));
    channel.Reset();

    // The goal-completed effect emits.
    {
        auto effect = CreateParticleEmitter(PoolString("data\\particles\\goal_completed.pyro"));
        ASSERT_NE(nullptr, effect.Get());
        effect->Advance(0.1f, 0.1f);
        EXPECT_GT(effect->emitter->GetNumParticles(), 0);
    }

    // The comic with its two pages.
    Anm2PlayerRef comic(new Anm2Player("data\\comics\\01_01.anm2", 1));
    ASSERT_TRUE(comic->root);
    EXPECT_EQ(2, comic->root->tracks.Count());
    EXPECT_EQ(6.0f, comic->length);
}

TEST_F(SampleDataRead, TheShopHasItsPicturesTextsRowsAndVoices)
{
    Load();
    const std::string shop = "data\\images\\gui\\shop\\";
    std::vector<std::string> pictures;
    for (const char* name : {"item_frame_selected", "item_lock", "druid_text_back", "druid_back", "close\\normal",
                             "main_border_side", "main_border_top", "main_border_top_corner", "main_border_bot",
                             "main_border_bot_corner", "tab", "tab_selected", "help_arrow", "help_background",
                             "help_border", "help_corner", "item_corner_selected", "item_background_inactive"})
        pictures.push_back(shop + name);
    for (const Game::ShopTabSpec& tab : Game::kShopTabs)
    {
        pictures.push_back(tab.header);
        pictures.push_back(std::string(tab.header) + "_selected");
    }
    for (const char* icon : {"peoples", "food", "wood", "stone", "silver", "water"})
        pictures.push_back(std::string("data\\images\\gui\\resource_icons\\") + icon + "_big");
    for (const Game::ShopItemRow& item : Game::kShopItems)
    {
        pictures.push_back(item.picture);
        const std::string key = std::string(item.infoKey);
        EXPECT_NE(key, Narrow(gGame->strings.GetText(PoolString(key.c_str()))));
        EXPECT_NE("shop " + key, Narrow(gGame->strings.GetText(PoolString(("shop " + key).c_str()))));
    }
    for (const std::string& name : pictures)
        EXPECT_NE(nullptr, GetAnimation(PoolString(name.c_str()).ToLower()).Get()) << name;
    // The card is 237 x 270: the shop it sizes reaches past its close button, the card holds its
    // "Gives" row.
    ResourceTableRef<AnimationResource> frame = GetAnimation(PoolString((shop + "item_frame_selected").c_str()).ToLower());
    ASSERT_NE(nullptr, frame.Get());
    EXPECT_EQ(237.0f, frame->box.width);
    EXPECT_EQ(270.0f, frame->box.height);
    for (const char* key : {"cost info", "profit info", "no resources info", "no workers", "shop available info",
                            "shop available level", "shop not available now info"})
        EXPECT_NE(key, Narrow(gGame->strings.GetText(PoolString(key))));
    EXPECT_EQ(30, gGame->objects.Row(2, 12).woodCost); // the druid hut's row stays
    // Every item has its balance row: a cost to pay.
    for (const Game::ShopItemRow& item : Game::kShopItems)
        for (int32_t b = 0; b < Game::ObjectsInfo::kKeyBindingCount; ++b)
            if (std::string(Game::ObjectsInfo::kKeyBindings[b].key) == item.balanceKey)
            {
                EXPECT_GT(gGame->objects.Row(Game::ObjectsInfo::kKeyBindings[b].group,
                                             Game::ObjectsInfo::kKeyBindings[b].slot).woodCost, 0)
                    << item.balanceKey;
            }
    for (const char* voice : {"no_food", "no_wood", "no_stone", "no_silver", "no_water", "no_worker", "dialogue_open",
                              "dialogue_close"})
        EXPECT_NE(nullptr, GetSound(PoolString(voice)).Get()) << voice;
}

TEST_F(SampleDataRead, TheBonusesTreasuresAmbienceAndWeatherHaveTheirRecordsPicturesSoundsAndEffects)
{
    Load();
    // The six bonuses' settings in the metadata's "Objects" field.
    const MetadataNative::BonusesSettings& bonuses = MetadataNative::gMetadata.Objects.BonusesSettings;
    EXPECT_EQ(1.5f, bonuses.MoveSpeed.Value);
    for (const MetadataNative::BonusSettings* kind : {&bonuses.MoveSpeed, &bonuses.WorkSpeed, &bonuses.ResourcesGenerationSpeed,
                                                     &bonuses.ResourcesX2, &bonuses.ExtraWorker, &bonuses.FreezeTime})
    {
        EXPECT_GT(kind->Duration, 0.0f);
        EXPECT_GT(kind->Cooldown, 0.0f);
    }
    // Every token a chest may spill has its picture.
    for (int32_t code = 0; code <= 8; ++code)
        if (const Game::TreasureKind* kind = Game::TreasureKindOf(code))
        {
            EXPECT_NE(nullptr, GetAnimation(PoolString(kind->picture).ToLower()).Get()) << code;
        }
    // The level's loop, its animal calls, the rain and the lightning sound; the music decodes.
    std::vector<std::string> sounds{Game::AmbienceSoundName(2), "rain", "lightning_strike", "bonus_speed_up"};
    sounds.insert(sounds.end(), std::begin(Game::kAnimalCallSounds), std::end(Game::kAnimalCallSounds));
    for (const std::string& name : sounds)
    {
        SoundRef sound(GetSound(PoolString(name.c_str())).Get());
        ASSERT_NE(nullptr, sound.Get()) << name;
        ChannelRef channel = sound->Play(false);
        EXPECT_TRUE(channel && channel->IsPlaying()) << name;
    }
    ResourceTableRef<SoundInstance> music = GetSoundInstance(PoolString(Game::LevelMusicFile(1).c_str()));
    ASSERT_NE(nullptr, music.Get());
    EXPECT_NE(nullptr, music->engineSound);
    // The bonuses' and the chests' effects emit.
    for (const char* file : {"bonus_ready", "bonus_available", "bonus_start", "bonus_end", "treasure_spark", "river_mist"})
    {
        auto effect = CreateParticleEmitter(PoolString((std::string("data\\particles\\") + file + ".pyro").c_str()));
        ASSERT_NE(nullptr, effect.Get()) << file;
        effect->Advance(0.5f, 0.5f);
        EXPECT_GT(effect->emitter->GetNumParticles(), 0) << file;
    }
}

// What the briefing, the map's pop-up and the goals panel show of each level of the tree: its own
// title and description, and a written goal line for every goal it sets, never a key or a name
// made from one.
TEST_F(SampleDataRead, EveryLevelHasItsTitleDescriptionAndReadableGoalLines)
{
    Load();
    const auto text = [](const std::string& key)
    {
        const Game::StringInfo* found = gGame->strings.TryFind(PoolString(key.c_str()));
        return found != nullptr ? Narrow(found->text) : std::string();
    };
    // The levels without a file of the tree share their chapter's texts; a level of the tree has its own.
    std::vector<int32_t> levels;
    std::set<std::string> shared;
    for (int32_t n = 1; n <= gGame->levels.levels.Count(); ++n)
    {
        const std::string number = std::to_string(n);
        for (const std::string& key :
             {"briefing header subtitle level " + number, "briefing level " + number})
        {
            EXPECT_NE("", text(key)) << key;
            if (!std::filesystem::exists(folder.program + testkit::LevelEditorsPath(n)))
                shared.insert(text(key));
        }
        if (std::filesystem::exists(folder.program + testkit::LevelEditorsPath(n)))
            levels.push_back(n);
    }
    EXPECT_GE(levels.size(), 17u);
    for (int32_t n : levels)
    {
        const std::string number = std::to_string(n);
        for (const std::string& key :
             {"briefing header subtitle level " + number, "briefing level " + number})
            EXPECT_EQ(0u, shared.count(text(key))) << key << ": " << text(key);
        const Game::LevelInfo& row = gGame->levels.levels.At(n - 1);
        for (int32_t type = 0; type < row.goals.Count(); ++type)
        {
            if (row.goals.At(type).target <= 0)
                continue;
            const std::string key(GetGoalTextKey(type).CStr());
            const std::string shown = text(key);
            ASSERT_NE("", shown) << n << ": " << key;
            // One word (Wood, Food) reads the same either way; anything longer is written out.
            if (sampledata::NameOfKey(key).find(' ') != std::string::npos)
            {
                EXPECT_NE(sampledata::NameOfKey(key), shown) << n << ": " << key;
            }
            EXPECT_EQ(std::string::npos, shown.find('_')) << n << ": " << key;
        }
    }
}

// Each kind of set piece has a hint of its own in a player's words, not the name of its key.
TEST_F(SampleDataRead, EachKindOfSetPieceHasAHintOfItsOwn)
{
    Load();
    std::set<std::string> hints;
    for (const char* key :
         {"pontoon info", "rope bridge info", "stone pillar info", "left damb info", "right damb info",
          "treasure chest normal info", "ChineHaus1 info", "stone fall info", "almaz info", "Canine info",
          "dimaond 1 info", "hyiena info", "foodfactory2 info", "waterfactory info", "waterfactory2 info",
          "shuttle station info", "gate info", "tutorial end gate info", "altar info", "altar2 info",
          "great wall info", "goaf 0 info"})
    {
        const Game::StringInfo* found = gGame->strings.TryFind(PoolString(key));
        ASSERT_NE(nullptr, found) << key;
        const std::string hint = Narrow(found->text);
        EXPECT_NE(sampledata::NameOfKey(key), hint) << key;
        EXPECT_TRUE(hints.insert(hint).second) << key << ": " << hint;
    }
}

TEST_F(SampleDataRead, TheLanguageFileSwitchesTheTexts)
{
    std::ofstream(folder.program + "data/language.ini", std::ios::binary) << "german\r\n";
    fileForgetListings();
    Load();
    EXPECT_EQ("ein Dorf aus eigener Hand", Narrow(gGame->strings.GetText(PoolString("copyright"))));
}

TEST_F(SampleDataRead, TheFolderIndexListsExactlyTheTreeWritten)
{
    DirectoryInfo index;
    index.ReadFrom(PoolString("data\\directories.xml"));
    // Every path of the index, rebuilt from its folders.
    std::vector<std::string> listed;
    std::vector<std::pair<const DirectoryInfo*, std::string>> open{{&index, ""}};
    while (!open.empty())
    {
        auto [node, prefix] = open.back();
        open.pop_back();
        for (int32_t i = 0; i < node->files.Count(); ++i)
            listed.push_back(prefix + node->files.At(i).CStr());
        for (int32_t i = 0; i < node->children.Count(); ++i)
        {
            const DirectoryInfo& child = node->children.At(i);
            const std::string path = child.path.CStr();
            open.push_back({&child, prefix + path.substr(path.find_last_of('\\') + 1) + "/"});
        }
    }
    std::vector<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.program))
        if (entry.is_regular_file())
            onDisk.push_back(std::filesystem::relative(entry.path(), folder.program).generic_string());
    std::sort(listed.begin(), listed.end());
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(onDisk, listed);

    PoolArray<PoolString> comics;
    Game::CollectAnm2Files(index, comics);
    // The six comics and the spoken clips.
    ASSERT_EQ(int32_t(6 + sampledata::SpokenClips().size()), comics.Count());
}
} // namespace

// Pictures the game draws over a figure sit on it. The big farm's sails as the game projects them
// from the metadata's view of them: every corner in front of the eye and each side about as long as
// drawn flat, so the turning cross shows as a cross on the roof, not as a sliver. The troll's
// rings, one for each free troll druid, 20 pixels apart, circle its body: the troll (and its
// stone) is drawn at (x - 35, y - 50), ring i at (x - 40, y - 45 + 20 i), each plus its frame's
// place.
TEST_F(SampleDataRead, TheBigFarmsSailsAndTheTrollsRingsSitOnWhatTheyBelongTo)
{
    Load();
    const auto boxOf = [](const char* name)
    {
        ResourceTableRef<AnimationResource> found = GetAnimation(PoolString(name).ToLower());
        return found.Get() != nullptr ? found->box : FloatRect{0.0f, 0.0f, 0.0f, 0.0f};
    };
    const FloatRect troll = boxOf(Game::Yeti::kStoneImage);
    ASSERT_GT(troll.height, 0.0f);
    for (const char* half : {Game::Yeti::kRingBackImage, Game::Yeti::kRingFrontImage})
    {
        const FloatRect ring = boxOf(half);
        ASSERT_GT(ring.width, 0.0f) << half;
        EXPECT_NEAR(troll.x - 35.0f + troll.width * 0.5f, ring.x - 40.0f + ring.width * 0.5f, 2.0f) << half;
        // Below the head, down to the feet.
        for (int i = 0; i < 3; ++i)
        {
            const float middle = ring.y - 45.0f + 20.0f * float(i) + ring.height * 0.5f;
            EXPECT_GT(middle, troll.y - 50.0f + troll.height * 0.3f) << half << " " << i;
            EXPECT_LT(middle, troll.y - 50.0f + troll.height) << half << " " << i;
        }
    }

    const MetadataNative::View3D& cross =
        MetadataNative::gMetadata.Objects.Buildings.Factories.ImprovedFarm.Cross;
    ASSERT_GT(cross.Perspective, 0.0f);
    ResourceTableRef<AnimationResource> sails =
        GetAnimation(PoolString("data\\images\\objects\\buildings\\foodfactory2\\cross"));
    ASSERT_NE(nullptr, sails.Get());
    const FloatRect box = sails->box;
    const FloatPoint c{500.0f + cross.Position.x + box.width * 0.5f,
                       400.0f + cross.Position.y + box.height * 0.5f};
    const Matrix4 m = Game::FoodFactory2::SailsTransform(c, cross.Perspective, cross.Rotation);
    std::vector<FloatPoint> corners;
    for (const auto& [fx, fy] :
         {std::pair{-0.5f, -0.5f}, std::pair{0.5f, -0.5f}, std::pair{0.5f, 0.5f}, std::pair{-0.5f, 0.5f}})
    {
        const float v[4] = {c.x + fx * box.width, c.y + fy * box.height, 0.0f, 1.0f};
        float o[4] = {};
        for (int col = 0; col < 4; ++col)
            for (int k = 0; k < 4; ++k)
                o[col] += v[k] * m.m[k][col];
        ASSERT_GT(o[3], 0.0f);
        // From the -1..1 square to the screen's pixels.
        corners.push_back({(o[0] / o[3] + 1.0f) * 512.0f, (1.0f - o[1] / o[3]) * 384.0f});
    }
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const FloatPoint a = corners[i], b = corners[(i + 1) % corners.size()];
        const float side = std::hypot(b.x - a.x, b.y - a.y), flat = i % 2 == 0 ? box.width : box.height;
        EXPECT_GT(side, 0.75f * flat) << i;
        EXPECT_LT(side, 1.25f * flat) << i;
    }
}

namespace
{
// Every net of the catalogue, and the fishing platform, is drawn about its placement point, as its
// kind's work point and touch rectangle take it to be: the south-east nets' pictures are the
// platform's too, and must not carry the platform's place with them.
TEST_F(SampleDataRead, EveryFishingNetAndPlatformIsDrawnAtItsPlacement)
{
    Load();
    Game::BuildPrototypeCatalogue();
    struct Case
    {
        const char* kind;
        bool bonus;
    };
    const Case cases[] = {{"Objects\\FishingNet_0", false},        {"Objects\\FishingNet_1", false},
                          {"Objects\\FishingNet_2", false},        {"Objects\\FishingNet_3", false},
                          {"Objects\\FishingNet_0_winter", false}, {"Objects\\FishingNet_1_winter", false},
                          {"Objects\\FishingNet_2_winter", false}, {"Objects\\FishingNet_3_winter", false},
                          {"Objects\\FishingBonus_0", true},       {"Objects\\FishingBonus_1", true},
                          {"Objects\\FishingBonus_2", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto* kind = dynamic_cast<Game::ObjectEditor*>(Record(c.kind));
        ASSERT_NE(kind, nullptr);
        Game::GameObjectEditor placement;
        placement.x = 500;
        placement.y = 400;
        placement.deltaRefreshTime = 100.0f;
        Handle<Game::FishingNet> net = c.bonus ? Handle<Game::FishingNet>(CreateFishingBonus(Handle<>(), kind, &placement))
                                               : CreateFishingNet(Handle<>(), kind, &placement);
        ASSERT_NE(net.Get(), nullptr);
        net->placementRecord = &placement;
        // The empty net and the full one.
        for (bool full : {false, true})
        {
            if (full)
                net->current = net->full;
            const std::vector<host::RecordedDraw> draws = DrawsOfFrame(
                [&]
                {
                    net->Draw(*gRenderQueue);
                    gRenderQueue->Flush();
                });
            float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
            for (const host::RecordedDraw& d : draws)
                for (const host::RecordedVertex& v : d.vertices)
                {
                    left = std::min(left, v.x);
                    top = std::min(top, v.y);
                    right = std::max(right, v.x);
                    bottom = std::max(bottom, v.y);
                }
            ASSERT_LT(left, right) << full;
            // About the point: a net no larger than a hundred pixels each way reaches it from every side.
            EXPECT_LE(left, 500.0f) << full;
            EXPECT_GE(right, 500.0f) << full;
            EXPECT_LE(top, 400.0f) << full;
            EXPECT_GE(bottom, 400.0f) << full;
            EXPECT_NEAR((left + right) / 2.0f, 500.0f, 30.0f) << full;
            EXPECT_NEAR((top + bottom) / 2.0f, 400.0f, 30.0f) << full;
        }
    }
}
} // namespace
