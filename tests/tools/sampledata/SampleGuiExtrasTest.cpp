// The tips' and result dialogs' pictures, the comics, the speeches with their texts, the new-year music
// and the hammering sound of the sample tree, read through the game's own lookups.
#include "SampleDataReadFixture.h"

#include "game/ambience/DecorationObject.h"
#include "game/presentation/Commix.h"
#include "game/presentation/DecorationComix.h"
#include "game/presentation/GlobalText.h"
#include "game/quests/Diamond.h"
#include "tools/sampledata/Speeches.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using sampletree::SampleDataRead;

// The village decoration the game names with Cyrillic letters.
constexpr int32_t kWideNamedDecoration = 70009;

TEST_F(SampleDataRead, TipAndResultPicturesLoadWithTheirSheets)
{
    Load();
    std::vector<std::string> names = {
        "data\\images\\GUI\\InfoWindows\\InfoZone",
        "data\\images\\GUI\\InfoWindows\\plahca",
        "data\\images\\gui\\load_button\\tutor",
        "data\\images\\gui\\progress_bar\\snow_grow_0",
        "data\\images\\gui\\progress_bar\\snow_grow_1",
        "data\\images\\gui\\progress_bar\\stone_grow_0",
        "data\\images\\gui\\progress_bar\\stone_grow_1",
        "data\\images\\gui\\tutorial\\shop_item_tutorial_border",
        "data\\images\\gui\\tutorial\\shop_item_tutorial_corner",
        "data\\images\\gui\\tutorial\\shop_tab_shadow",
        "data\\images\\gui\\tutorial\\time_bar",
        "data\\images\\levels\\level_43\\fish_small",
        "data\\images\\levels\\level_43\\fish_med",
        "data\\images\\levels\\level_43\\fish_big",
        // As the decoration asks for it: its wide name in UTF-8.
        Game::DecorationImageName(kWideNamedDecoration),
    };
    // Every gem kind, the result dialog's counters of levels 41 and 44 among them.
    for (const Game::DiamondKind& kind : Game::DiamondKinds())
        names.push_back(kind.image);
    for (const std::string& name : names)
    {
        ResourceTableRef<AnimationResource> picture = GetAnimation(PoolString(name.c_str()).ToLower());
        ASSERT_NE(nullptr, picture.Get()) << name;
        EXPECT_EQ(1, picture->FrameCount()) << name;
        FloatRect texture;
        EXPECT_NE(nullptr, picture->GetFrameTexture(texture).Get()) << name;
    }
    // The time tip's light lies exactly over the time panel it is drawn at.
    ResourceTableRef<AnimationResource> light =
        GetAnimation(PoolString("data\\images\\gui\\tutorial\\time_bar"));
    ResourceTableRef<AnimationResource> panel =
        GetAnimation(PoolString("data\\images\\gui\\menu_achieve\\time_panel"));
    ASSERT_NE(nullptr, panel.Get());
    EXPECT_EQ(panel->box.width, light->box.width);
    EXPECT_EQ(panel->box.height, light->box.height);
    EXPECT_EQ(0.0f, light->box.x);
    EXPECT_EQ(0.0f, light->box.y);
}

TEST_F(SampleDataRead, EveryComicScreenPlaysItsComic)
{
    Load();
    for (int32_t id : {3001, 3002, 3003, 3004, 3005, 4001, 4002, 4003, 4004, 4005, 4006})
    {
        gGame->CreateScreen(id);
        auto* screen = dynamic_cast<Game::Commix*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, screen) << id;
        Anm2PlayerRef comic(new Anm2Player(screen->fileName.CStr(), 1));
        ASSERT_TRUE(comic->root) << id;
        EXPECT_EQ(2, comic->root->tracks.Count()) << id;
        EXPECT_EQ(6.0f, comic->length) << id;
    }
}

TEST_F(SampleDataRead, TheWardensSpeechWritesItsTextFromTheTranslationFile)
{
    Load();
    Game::ObjectEditor kind;
    kind.variant = Game::DecorationComix::kSpeechVariant;
    Game::GameObjectEditor placement;
    Handle<Game::DecorationComix> speech = CreateDecorationComix(&kind, &placement);
    ASSERT_TRUE(speech->player);
    const N_Animation& root = *speech->player->root;
    EXPECT_EQ(1, root.tracks.Count());
    EXPECT_EQ(4.0f, speech->player->length);
    // The bubble's picture, and the words: a key the translation file answers, in a font that loads.
    ASSERT_EQ(2, root.children.Count());
    EXPECT_NE(nullptr, root.children[0]->sprite);
    const N_Animation& words = *root.children[1];
    EXPECT_NE(nullptr, words.font);
    ASSERT_GE(words.textIndex, 0);
    ASSERT_NE(nullptr, CGlobalTextContainer::Current());
    const char16_t* text = CGlobalTextContainer::Current()->GetText(words.textIndex);
    ASSERT_NE(nullptr, text);
    EXPECT_FALSE(std::u16string(text).empty());
}

// Every clip the game can open by name (its list of the comics folder, where the characters'
// speeches are found by the names their dialogues and speech numbers make) other than the comic
// screens' pages: none is an empty page, and each writes its own words.
TEST_F(SampleDataRead, EverySpokenClipShowsAPictureAndItsOwnWords)
{
    Load();
    ASSERT_NE(nullptr, CGlobalTextContainer::Current());
    std::set<std::string> pages;
    for (int32_t id : {3001, 3002, 3003, 3004, 3005, 4001, 4002, 4003, 4004, 4005, 4006})
    {
        gGame->CreateScreen(id);
        auto* screen = dynamic_cast<Game::Commix*>(gGame->currentScreen.Get());
        ASSERT_NE(nullptr, screen) << id;
        const std::string file = screen->fileName.CStr();
        pages.insert(file.substr(file.find_last_of('\\') + 1));
    }
    std::set<std::string> spoken;
    std::set<std::u16string> said;
    for (int32_t i = 0; i < gGame->anm2Files.Count(); ++i)
    {
        const std::string title = gGame->anm2Files.At(i).CStr();
        if (pages.count(title) != 0)
            continue;
        SCOPED_TRACE(title);
        spoken.insert(title);
        Anm2PlayerRef clip(new Anm2Player(("data\\comics\\" + title).c_str(), 1));
        ASSERT_TRUE(clip->root);
        EXPECT_EQ(1, clip->root->tracks.Count());
        EXPECT_GT(clip->length, 2.0f);
        ASSERT_EQ(2, clip->root->children.Count());
        EXPECT_NE(nullptr, clip->root->children[0]->sprite);
        const N_Animation& words = *clip->root->children[1];
        EXPECT_NE(nullptr, words.font);
        ASSERT_GE(words.textIndex, 0);
        const char16_t* text = CGlobalTextContainer::Current()->GetText(words.textIndex);
        ASSERT_NE(nullptr, text);
        EXPECT_FALSE(std::u16string(text).empty());
        // A talk's clip ends the talk by itself: it lasts long enough to read its words, a second for
        // every ten letters at the least (the warden's speech stands on its last frame instead).
        if (title != "npc_warden_speech_0.anm2")
        {
            EXPECT_GE(clip->length, float(std::u16string(text).size()) / 10.0f);
        }
        EXPECT_TRUE(said.insert(text).second);
    }
    // The level-2 stranger's first speech is among them, by the name the game builds for it.
    EXPECT_EQ(1u, spoken.count("azteck_speech_1.anm2"));
    EXPECT_EQ(sampledata::SpokenClips().size(), spoken.size());
}

TEST_F(SampleDataRead, TheHammerSoundsAndTheNewYearMusicDecodes)
{
    Load();
    SoundRef blow(GetSound(PoolString("worker_build_r2")).Get());
    ASSERT_NE(nullptr, blow.Get());
    ChannelRef channel = blow->Play(false);
    EXPECT_TRUE(channel && channel->IsPlaying());
    channel.Reset();
    ResourceTableRef<SoundInstance> music = GetSoundInstance(PoolString(Game::LevelMusicFile(9).c_str()));
    ASSERT_NE(nullptr, music.Get());
    EXPECT_NE(nullptr, music->engineSound);
}
} // namespace
