#include "tools/sampledata/SampleGuiExtras.h"

#include "game/ambience/DecorationObject.h"
#include "testkit/Anm2Writer.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Effects.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
// The village decoration whose picture the game names with Cyrillic letters.
constexpr int32_t kWideNamedDecoration = 70009;
// The year's-end music kind.
constexpr int32_t kNewYearMusic = 9;
constexpr float kSpeechLength = 4.0f;
// The speech's words: the comic names them by this key, the "Comics" section of the translation
// file holds them.
const std::string kWardenSpeechKey = "NPC_WARDEN_SPEECH_0";

std::string DiskPath(std::string gamePath)
{
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return gamePath;
}

// The result dialog's three fish counters, small to big: the river's fish mid-leap, which stands in
// the middle of its square.
bool WriteFishCounters(TreeWriter& tree)
{
    const struct
    {
        const char* name;
        int size;
    } fish[] = {{"fish_small", 20}, {"fish_med", 26}, {"fish_big", 32}};
    for (const auto& f : fish)
        if (!PutFramesAnimation(tree, std::string("data\\images\\levels\\level_43\\") + f.name,
                                {Fish(2, f.size)}, 0, 0))
            return false;
    return true;
}

// A speech bubble with two small rounds below it towards the speaker.
Canvas Bubble()
{
    Canvas c(180, 90);
    const Rgba rim{60, 50, 40, 255}, paper{255, 252, 240, 255};
    c.Ellipse(90, 36, 88, 35, rim);
    c.Ellipse(90, 36, 85, 32, paper);
    c.Ellipse(62, 76, 8, 6, rim);
    c.Ellipse(62, 76, 6, 4, paper);
    c.Ellipse(52, 86, 4, 3, rim);
    return c;
}

// The warden's speech: after the comic's wait the bubble fades in over his head and the words are
// written into it; the last frame holds. The words are the key's text in the translation file.
bool WriteWardenSpeech(TreeWriter& tree)
{
    const std::string bubble = "data\\images\\comics\\npc_warden_speech_0.png";
    const float lift = -70.0f;
    Anm2Writer picture;
    picture.Text(12, bubble);
    std::vector<std::vector<Anm2KeySpec>> pictureChannels = CentredChannels(
        180.0f, 90.0f, {ComicKey(0.0f, 0.0f), ComicKey(0.4f, 1.0f), ComicKey(kSpeechLength, 1.0f)});
    pictureChannels[1] = {ComicKey(0.0f, lift)};
    picture.End(pictureChannels);

    Anm2Writer words;
    words.Text(11, kWardenSpeechKey).Text(13, "data\\fonts\\font.font").Int(15, 1);
    std::vector<std::vector<Anm2KeySpec>> wordChannels = CentredChannels(
        150.0f, 50.0f, {ComicKey(0.0f, 0.0f), ComicKey(0.4f, 1.0f), ComicKey(kSpeechLength, 1.0f)});
    wordChannels[1] = {ComicKey(0.0f, lift - 6.0f)};
    // Written letter by letter, in dark ink.
    wordChannels[5] = {ComicKey(0.4f, 0.0f), ComicKey(2.4f, 1.0f)};
    wordChannels[8] = {ComicKey(0.0f, 0.0f)};
    wordChannels[8][0].colour[3] = 255;
    words.End(wordChannels);

    Anm2Writer root;
    root.End(CentredChannels(0.0f, 0.0f, {ComicKey(0.0f, 1.0f), ComicKey(kSpeechLength, 1.0f)}),
             {picture, words});
    return tree.Put(DiskPath(bubble), Bubble().Png()) &&
           tree.Put("data/comics/npc_warden_speech_0.anm2", root.bytes) &&
           tree.Put("data/comics/npc_warden_speech_0.apl",
                    WritePlayTracks({{{}, {}, {}, 0.0f, kSpeechLength}})) &&
           tree.Put("data/translation.ini", "\xEF\xBB\xBF[Comics]\r\n" + kWardenSpeechKey +
                                                "=Mind the old bridge, stranger: its planks are rotten.\r\n");
}
} // namespace

bool WriteGuiExtras(TreeWriter& tree)
{
    // The decoration's name as the game spells it: the wide name in UTF-8, which the program's
    // lookups keep as it is (they fold ASCII letters only).
    return WriteFishCounters(tree) && PutDecorationPicture(tree, kWideNamedDecoration) &&
           WriteWardenSpeech(tree) &&
           // A falling tune of four notes for the year's-end levels.
           PutLevelMusic(tree, kNewYearMusic, {523.0, 440.0, 392.0, 330.0});
}
} // namespace sampledata
