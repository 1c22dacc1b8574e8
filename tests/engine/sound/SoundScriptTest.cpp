/*
 * Checks how sndLoadScript turns an ini script into sound table entries, and how requests,
 * unloading and name limits treat those entries. SetUp gives the shared sound state a mutex and a
 * device opened without output. It then writes three small wav files under sfx/ for scripts to
 * name. Each test writes data/sound.ini through Script, loads it, and reads entries back through
 * Entry; TearDown calls sndDone before the folder fixture goes.
 */
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "host/MessageBox.h"
#include "host/SoundDevice.h"

#include <gtest/gtest.h>

#include "testkit/SoundWriters.h"
#include "testkit/EngineFolderFixture.h"

#include <string>
#include <vector>

using namespace soundtest;

namespace
{

class SoundScript : public EngineFolderTest
{
protected:
    void SetUp() override
    {
        EngineFolderTest::SetUp();
        SoundLibState& state = sndState();
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        // a, b and c get identical bodies of 1000 bytes of 0x90, so only their paths tell them
        // apart.
        for (const char* name : {"a", "b", "c"})
        {
            const auto wav = MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0x90));
            Put(std::string("sfx/") + name + ".wav", std::string(wav.begin(), wav.end()));
        }
    }

    void TearDown() override
    {
        // Shuts the sound library down while the fixture's folder still exists.
        sndDone();
        EngineFolderTest::TearDown();
    }

    // Writes with a forward slash while the tests load data\\sound.ini, and both spellings reach
    // the same file.
    void Script(const std::string& text) { Put("data/sound.ini", text); }

    // On a miss the lookup fails the test with the name and returns a static default entry, so the
    // caller's field reads still have an object.
    static SoundLibEntry& Entry(const char* name)
    {
        SoundLibEntry* entry = sndTableFind(name);
        EXPECT_NE(entry, nullptr) << name;
        static SoundLibEntry none;
        return entry ? *entry : none;
    }
};

} // namespace

TEST_F(SoundScript, SectionsTakeTheirKeysThenMainThenBuiltIns)
{
    Script("[main]\nmode=1\nmaxvolume=0.8\nminfrq=0.5\n"
           "[both]\nsound=sfx\\a.wav\nmusic=sfx\\b.wav\n"
           "[own]\nname=sfx\\c.wav\nmode=0\nloop=1\nonce=1\npan=0.25\nr=3\nmaxfrq=2\nminvolume=0.1\n"
           "[plain]\nname=sfx/a.wav\n");
    sndLoadScript("data\\sound.ini");

    // [both] gives sound= and music=, and the entry ends with the music file and the music group.
    SoundLibEntry& both = Entry("both");
    EXPECT_STREQ(both.variants[0].file.c_str(), "sfx\\b.wav");
    EXPECT_EQ(both.Group(), kSoundGroupMusic);
    EXPECT_FALSE(both.Has(kSndLoop));
    // 0.8 comes from [main], while minVolume, set nowhere, keeps its built-in 0.
    EXPECT_FLOAT_EQ(both.variants[0].maxVolume, 0.8f);
    EXPECT_FLOAT_EQ(both.variants[0].minVolume, 0.0f);
    // No maximum frequency: both become 1, whatever the minimum said.
    EXPECT_FLOAT_EQ(both.variants[0].maxFrequency, 1.0f);
    EXPECT_FLOAT_EQ(both.variants[0].minFrequency, 1.0f);
    EXPECT_NE(both.variants[0].reader, nullptr); // music streams

    // Upper case finds [own], so lookups ignore case.
    SoundLibEntry& own = Entry("OWN");
    // The section's mode=0 wins over [main]'s mode=1.
    EXPECT_EQ(own.Group(), kSoundGroupSound);
    EXPECT_TRUE(own.Has(kSndLoop));
    EXPECT_TRUE(own.Has(kSndOnce));
    EXPECT_FLOAT_EQ(own.variants[0].panFactor, 0.25f);
    // r=3 is stored squared: 3 * 3 = 9.
    EXPECT_EQ(own.variants[0].rSquared, 9u);
    EXPECT_FLOAT_EQ(own.variants[0].maxFrequency, 2.0f);
    // Here [main]'s minfrq=0.5 survives because the section sets maxfrq=2.
    EXPECT_FLOAT_EQ(own.variants[0].minFrequency, 0.5f);
    EXPECT_FLOAT_EQ(own.variants[0].minVolume, 0.1f);
    EXPECT_NE(own.variants[0].buffer, nullptr);
    EXPECT_EQ(own.variants[0].reader, nullptr);

    // [plain] sets no mode, so [main]'s mode=1 puts it in the music group.
    EXPECT_EQ(Entry("plain").Group(), kSoundGroupMusic);
    EXPECT_EQ(Entry("plain").VariantCount(), 1);

    // Requests copy the script's entry, or hand out the shared "once" one.
    SoundLibEntry* copy = sndGetByName("both", kSoundGroupMusic);
    ASSERT_NE(copy, nullptr);
    // A different object from the table entry, yet with the same file and volume.
    EXPECT_NE(copy, &both);
    EXPECT_STREQ(copy->variants[0].file.c_str(), "sfx\\b.wav");
    EXPECT_FLOAT_EQ(copy->variants[0].maxVolume, 0.8f);
    EXPECT_EQ(sndGetByName("own", kSoundGroupSound), &own);
}

TEST_F(SoundScript, VariantSectionsNameOtherSections)
{
    std::string nine = "[nine]\n";
    for (int n = 0; n < 9; ++n)
    {
        // Names alternate between v0 and v1, from name0=v0 to name8=v0, nine in all.
        nine += "name" + std::to_string(n) + "=v" + std::to_string(n % 2) + "\n";
    }
    Script("[v0]\nname=sfx\\a.wav\npan=0.5\n[v1]\nname=sfx\\c.wav\n[both]\nmusic=sfx\\b.wav\n"
           "[choice]\nname0=v0\nname1=v1\nevent1=both\nloop=1\n" +
           nine + "[gap]\nname0=v1\nname2=v0\n[ghost]\nname0=nosuchsection\n");
    sndLoadScript("data\\sound.ini");

    SoundLibEntry& choice = Entry("choice");
    ASSERT_EQ(choice.VariantCount(), 2);
    // variants has eight slots though only two are filled.
    EXPECT_EQ(choice.variants.size(), 8u);
    EXPECT_STREQ(choice.variants[0].file.c_str(), "sfx\\a.wav");
    EXPECT_FLOAT_EQ(choice.variants[0].panFactor, 0.5f);
    // Slot 1 holds [both]'s music file, so event1=both takes the place of name1=v1.
    EXPECT_STREQ(choice.variants[1].file.c_str(), "sfx\\b.wav");
    EXPECT_TRUE(choice.Has(kSndLoop));
    EXPECT_LT(choice.VariantIndex(), 2);

    // Of nine names only eight are kept.
    EXPECT_EQ(Entry("nine").VariantCount(), 8);
    // name1 is missing, so counting stops after name0 and name2 is not used.
    EXPECT_EQ(Entry("gap").VariantCount(), 1);

    SoundLibEntry& ghost = Entry("ghost");
    // A name with no matching section still yields one variant, with an empty file and no buffer.
    EXPECT_EQ(ghost.VariantCount(), 1);
    EXPECT_TRUE(ghost.variants[0].file.IsEmpty());
    EXPECT_EQ(ghost.variants[0].buffer, nullptr);
    // The variant sections are entries of their own too.
    EXPECT_STREQ(Entry("v1").variants[0].file.c_str(), "sfx\\c.wav");
}

TEST_F(SoundScript, ValuesAboveOneAreClampedWithAWarning)
{
    Script("[loud]\nname=sfx\\a.wav\npan=2\nmaxvolume=1.5\n[fine]\nname=sfx\\b.wav\npan=1\nmaxvolume=1\n");
    std::vector<std::string> shown;
    host::setMessageBoxHook(
        [&shown](const std::string& caption, const std::string& text, host::MessageBoxButtons)
        {
            shown.push_back(caption + ": " + text);
            return host::MessageBoxAnswer::Ok;
        });
    sndLoadScript("data\\sound.ini");
    // The hook is cleared at once so later message boxes are not captured.
    host::setMessageBoxHook(nullptr);
    EXPECT_FLOAT_EQ(Entry("loud").variants[0].panFactor, 1.0f);
    EXPECT_FLOAT_EQ(Entry("loud").variants[0].maxVolume, 1.0f);
    EXPECT_FLOAT_EQ(Entry("fine").variants[0].panFactor, 1.0f);
    // One warning per clamped key, in script order; [fine]'s values of exactly 1 add none.
    EXPECT_EQ(shown, (std::vector<std::string>{"Warning: Sounds script: pan>1",
                                               "Warning: Sounds script: maxVolume>1"}));
}

TEST_F(SoundScript, OnlyMainDefinesNothingAndUnloadRemovesTheSections)
{
    const size_t before = sndTableCount();
    Script("[Main]\nmode=1\nname=sfx\\a.wav\n");
    sndLoadScript("data\\sound.ini");
    // An empty script name changes nothing either.
    sndLoadScript("");
    EXPECT_EQ(sndTableCount(), before);

    // The cache is cleared before the same file gets new text.
    iniClearCache();
    Script("[main]\n[one]\nname=sfx\\a.wav\n[two]\nname=sfx\\b.wav\n");
    sndLoadScript("data\\sound.ini");
    SoundLibEntry* one = sndTableFind("one");
    ASSERT_NE(one, nullptr);
    sndUnloadScript("data\\sound.ini");
    // The old pointer is only compared against the table, never read.
    EXPECT_FALSE(sndTableContains(one));
    EXPECT_EQ(sndTableFind("two"), nullptr);
}

TEST_F(SoundScript, SectionNamesBeyondTheLimitAreLeftOut)
{
    std::string text;
    const std::string padding(200, 'x');
    for (int i = 0; i < 300; ++i)
    {
        text += "[s" + std::to_string(i) + padding + "]\nname=sfx\\a.mp3\n";
    }
    Script(text);
    sndLoadScript("data\\sound.ini");
    // Each name is over 200 characters long: early sections are kept and the last one is left out.
    EXPECT_NE(sndTableFind(("s0" + padding).c_str()), nullptr);
    EXPECT_NE(sndTableFind(("s150" + padding).c_str()), nullptr);
    EXPECT_EQ(sndTableFind(("s299" + padding).c_str()), nullptr);
}
