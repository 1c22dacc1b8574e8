#include "tools/sampledata/Speeches.h"

#include "testkit/Anm2Writer.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Effects.h"

#include <algorithm>

namespace sampledata
{
namespace
{
// The words are written at forty letters a second, then stay long enough to be read at a
// newcomer's pace (twelve letters a second, three seconds at least) before the clip ends.
float WrittenBy(float from, const std::string& words)
{
    return from + float(words.size()) / 40.0f;
}

float ClipLength(float from, const std::string& words)
{
    return WrittenBy(from, words) + std::max(3.0f, float(words.size()) / 12.0f);
}
const char* const kFont = "data\\fonts\\font.font";

std::string DiskPath(std::string gamePath)
{
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return gamePath;
}

// The words of a node: the key's text in the translation file, wrapped in the node's box and
// written letter by letter in dark ink from `from` to `to`; they hold until `length`.
Anm2Writer Words(const std::string& key, float width, float height, float x, float y, float from, float to,
                 float length)
{
    Anm2Writer words;
    words.Text(11, key).Text(13, kFont).Int(15, 1);
    std::vector<std::vector<Anm2KeySpec>> channels = CentredChannels(
        width, height, {ComicKey(0.0f, 0.0f), ComicKey(from, 1.0f), ComicKey(length, 1.0f)});
    channels[0] = {ComicKey(0.0f, x)};
    channels[1] = {ComicKey(0.0f, y)};
    channels[5] = {ComicKey(from, 0.0f), ComicKey(to, 1.0f)};
    channels[8] = {ComicKey(0.0f, 0.0f)};
    channels[8][0].colour[3] = 255;
    words.End(channels);
    return words;
}

// A picture node that fades in over the first `from` seconds and holds until `length`.
Anm2Writer Picture(const std::string& picture, float width, float height, float x, float y, float from,
                   float length)
{
    Anm2Writer node;
    node.Text(12, picture);
    std::vector<std::vector<Anm2KeySpec>> channels = CentredChannels(
        width, height, {ComicKey(0.0f, 0.0f), ComicKey(from, 1.0f), ComicKey(length, 1.0f)});
    channels[0] = {ComicKey(0.0f, x)};
    channels[1] = {ComicKey(0.0f, y)};
    node.End(channels);
    return node;
}

bool PutClip(TreeWriter& tree, const std::string& title, const std::vector<Anm2Writer>& nodes, float length)
{
    Anm2Writer root;
    root.End(CentredChannels(0.0f, 0.0f, {ComicKey(0.0f, 1.0f), ComicKey(length, 1.0f)}), nodes);
    return tree.Put("data/comics/" + title + ".anm2", root.bytes) &&
           tree.Put("data/comics/" + title + ".apl", WritePlayTracks({{{}, {}, {}, 0.0f, length}}));
}

const Rgba kRim{60, 50, 40, 255}, kPaper{255, 252, 240, 255};

// A speech bubble with two small rounds below it towards the speaker.
Canvas Bubble()
{
    Canvas c(180, 90);
    c.Ellipse(90, 36, 88, 35, kRim);
    c.Ellipse(90, 36, 85, 32, kPaper);
    c.Ellipse(62, 76, 8, 6, kRim);
    c.Ellipse(62, 76, 6, 4, kPaper);
    c.Ellipse(52, 86, 4, 3, kRim);
    return c;
}

// The warden's speech: after the comic's wait the bubble fades in over his head and the words are
// written into it; the last frame holds.
bool WriteWardenSpeech(TreeWriter& tree, const std::string& key)
{
    const std::string bubble = "data\\images\\comics\\npc_warden_speech_0.png";
    const float lift = -70.0f, length = 4.0f;
    return tree.Put(DiskPath(bubble), Bubble().Png()) &&
           PutClip(tree, "npc_warden_speech_0",
                   {Picture(bubble, 180.0f, 90.0f, 0.0f, lift, 0.4f, length),
                    Words(key, 150.0f, 50.0f, 0.0f, lift - 6.0f, 0.4f, 2.4f, length)},
                   length);
}

// Who speaks, drawn in the left of the panel: a figure in a robe, or the ice ship on the floes.
enum class Speaker
{
    Elder,
    Trader,
    Tribesman,
    Druid,
    Azteck,
    RedBeard,
    IceShip
};

constexpr int kPanelWidth = kTalkPanelWidth, kPanelHeight = kTalkPanelHeight;

void DrawFigure(Canvas& c, Rgba robe, Rgba hat, bool beard, bool hood)
{
    const Rgba skin{225, 190, 150, 255};
    c.Ellipse(65, 150, 40, 6, {0, 0, 0, 60});
    c.Roof(65, 55, 25, 105, 150, robe);
    c.Ellipse(65, 45, 20, 22, skin);
    c.Rect(55, 42, 4, 4, {40, 30, 20, 255});
    c.Rect(71, 42, 4, 4, {40, 30, 20, 255});
    if (beard)
        c.Roof(65, 52, 50, 80, 95, {220, 220, 215, 255});
    if (hood)
        c.Roof(65, 10, 40, 90, 40, hat);
    else
        c.Rect(30, 20, 70, 8, hat);
}

// The panel: the speaker at the left, the bubble its words go in at the right.
Canvas Panel(Speaker speaker)
{
    Canvas c(kPanelWidth, kPanelHeight);
    const BubblePaper& b = kTalkBubble;
    c.Ellipse(b.centreX, b.centreY, b.radiusX + 4, b.radiusY + 4, kRim);
    c.Ellipse(b.centreX, b.centreY, b.radiusX, b.radiusY, kPaper);
    c.Ellipse(142, 100, 10, 8, kRim);
    c.Ellipse(142, 100, 8, 6, kPaper);
    c.Ellipse(128, 112, 5, 4, kRim);
    switch (speaker)
    {
    case Speaker::Elder:
        DrawFigure(c, {120, 90, 60, 255}, {90, 70, 50, 255}, true, true);
        c.Rect(108, 30, 4, 120, {110, 75, 40, 255});
        break;
    case Speaker::Trader:
        DrawFigure(c, {70, 130, 80, 255}, {150, 110, 50, 255}, false, false);
        c.Ellipse(100, 125, 18, 20, {190, 160, 110, 255});
        break;
    case Speaker::Tribesman:
        DrawFigure(c, {170, 60, 50, 255}, {200, 170, 80, 255}, false, false);
        break;
    case Speaker::Druid:
        DrawFigure(c, {235, 235, 225, 255}, {60, 130, 70, 255}, true, true);
        break;
    case Speaker::Azteck:
        DrawFigure(c, {200, 140, 40, 255}, {40, 150, 160, 255}, false, false);
        for (int feather = 0; feather < 3; ++feather)
            c.Rect(48 + feather * 14, 4, 5, 18, {220, 60, 50, 255});
        break;
    case Speaker::RedBeard:
        DrawFigure(c, {90, 110, 150, 255}, {110, 80, 50, 255}, false, false);
        c.Roof(65, 52, 50, 80, 95, {200, 80, 40, 255});
        break;
    case Speaker::IceShip:
        c.Ellipse(65, 140, 62, 16, {200, 230, 250, 255});
        c.Roof(65, 80, 10, 120, 135, {120, 85, 50, 255});
        c.Rect(62, 20, 5, 80, {100, 70, 40, 255});
        c.Roof(64, 25, 64, 100, 85, {235, 235, 225, 255});
        c.Ellipse(40, 128, 14, 6, {170, 210, 240, 255});
        break;
    }
    return c;
}

struct Talk
{
    SpokenClip clip;
    Speaker speaker;
    const char* words;
};

const std::vector<Talk>& Talks()
{
    static const std::vector<Talk> talks = {
        // The characters' talks: the stranger on level 2 speaks first, by the name his dialogue
        // and speech number make.
        {{"azteck_speech_1", "SPEECH_AZTECK_STRANGER"},
         Speaker::Azteck,
         "I come from far beyond the river, friends. Your village is kind to a stranger."},
        {{"d1_lvl11", "SPEECH_ELDER"},
         Speaker::Elder,
         "The storm broke my hut. Your workers can raise it again, wall by wall."},
        {{"d1_lvl13", "SPEECH_TRADER"},
         Speaker::Trader,
         "My wagon lost its wheels on your road. Mend it, and I will trade here again."},
        {{"d1_lvl25", "SPEECH_TRIBESMAN"},
         Speaker::Tribesman,
         "Our field lies dry. Mend our pipe, and when the water has made the field grow, work it."},
        // After his talk the tribes' man loads his second speech by his dialogue id and its number.
        {{"chinese_01_info_speech_2", "SPEECH_TRIBESMAN_2"},
         Speaker::Tribesman,
         "Thank you, friends. Our pipe waits for your workers, and then our field will grow."},
        {{"d1_lvl30", "SPEECH_RED_BEARD_GLADE"},
         Speaker::RedBeard,
         "This glade was green once. Now your workers may water the sprout, and a mushroom will grow."},
        // After his talk a character who speaks for a goal loads his second speech the same way:
        // the red-bearded man on level 30, the elder and the trader on level 40.
        {{"red_bear_npc_info_speech_2", "SPEECH_RED_BEARD_GLADE_2"},
         Speaker::RedBeard,
         "Thank you, friends. Water the sprout, and the glade will grow green again."},
        {{"npc_elder_speech_2", "SPEECH_ELDER_2"},
         Speaker::Elder,
         "Thank you, friends. Wall by wall, my hut will stand again."},
        {{"npc_trader_speech_2", "SPEECH_TRADER_2"},
         Speaker::Trader,
         "Thank you, friends. Once my wagon rolls, I will trade here again."},
        {{"d1_lvl9", "SPEECH_AZTECK_ROAD"},
         Speaker::Azteck,
         "Friends, the road to my people is long. Help me along it."},
        {{"d1_lvl17_1", "SPEECH_AZTECK_AGAIN"},
         Speaker::Azteck,
         "We meet again, friends. My people need your help once more."},
        // The levels' opening words.
        {{"d1_lvl6", "SPEECH_WATERFALL"},
         Speaker::Druid,
         "The skull's waters run wild. Wake the altar, and a druid's cast will still them."},
        {{"d1_lvl10", "SPEECH_VALLEY"},
         Speaker::Druid,
         "A new valley lies ahead. Look around, then set the workers going."},
        {{"d1_lvl14", "SPEECH_ROAD_ON"},
         Speaker::Druid,
         "The road goes on. Clear it, and the village will follow."},
        {{"d1_lvl18", "SPEECH_SAND_SKULL"},
         Speaker::Druid,
         "Three fragments mend the statues. Wake the altar: the skull's sand will open the gate."},
        {{"d1_lvl29", "SPEECH_CANYON_DRUID"},
         Speaker::Druid,
         "A burning gate closes the canyon. Take it down block by block: its stone builds the village."},
        // The ice ship's story on the landmarks' level.
        {{"d1_lvl31", "SPEECH_ICE_SHIP"},
         Speaker::IceShip,
         "The floes are gone, and the ice ship has run aground. Mend it at its repair spot."},
    };
    return talks;
}

const SpokenClip kWarden{"npc_warden_speech_0", "NPC_WARDEN_SPEECH_0"};
const char* const kWardenWords = "Mind the old bridge, stranger: its planks are rotten.";
} // namespace

std::vector<SpokenClip> SpokenClips()
{
    std::vector<SpokenClip> clips{kWarden};
    for (const Talk& talk : Talks())
        clips.push_back(talk.clip);
    return clips;
}

bool WriteSpeeches(TreeWriter& tree)
{
    std::string comics = "\xEF\xBB\xBF[Comics]\r\n" + kWarden.key + "=" + kWardenWords + "\r\n";
    if (!WriteWardenSpeech(tree, kWarden.key))
        return false;
    for (const Talk& talk : Talks())
    {
        const std::string picture = "data\\images\\comics\\" + talk.clip.title + ".png";
        // The panel in the middle of the screen, above the dialog's buttons; the words in its bubble.
        const float y = -60.0f, from = 0.3f, length = ClipLength(from, talk.words);
        if (!tree.Put(DiskPath(picture), Panel(talk.speaker).Png()) ||
            !PutClip(tree, talk.clip.title,
                     {Picture(picture, float(kPanelWidth), float(kPanelHeight), 0.0f, y, from, length),
                      Words(talk.clip.key, 250.0f, 90.0f, 70.0f, y - 10.0f, from, WrittenBy(from, talk.words),
                            length)},
                     length))
            return false;
        comics += talk.clip.key + "=" + talk.words + "\r\n";
    }
    return tree.Put("data/translation.ini", comics);
}
} // namespace sampledata
