// A snow level of the sample tree, level 32: it opens in falling snow and a blizzard. A fire warms
// the village core (the main building and the druid hut); the farm stands away from it. Two totems
// in order guard a secret road (their "tag_0" and "tag_1" splines), a hidden entrance, the cave
// door with its roof and a concealed chest; a snowman waits to be built. The quests of the snow
// quests' file and their camp fires join it. Its kinds and metadata go with the sample level's groups;
// its own files are written by the group's writer.
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/PrototypeCatalogue.h"
#include "game/metadata/LevelSound.h"
#include "game/metadata/Weather.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <cstring>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

constexpr int kWinterAmbience = 6;
constexpr int kWinterMusic = 2;
// The first totem's reach: the secret road, the entrance, the cave door and the chest lie within it.
constexpr int kTotemRange = 420;

// The cave in the rock south of the first totem (level pixels): its mouth under a snow drift, the
// room beside it under a rock roof, and the room's doorway below, shut by the stone door. What the
// totem uncovers is drawn on the ground: the covers go, and the dark cave shows.
constexpr int kMouthX = 300, kMouthY = 555, kMouthWidth = 70, kMouthHeight = 50;
constexpr int kRoomX = 180, kRoomY = 555, kRoomWidth = 110, kRoomHeight = 60;
constexpr int kDoorX = 190, kDoorY = kRoomY + kRoomHeight, kDoorWidth = 90, kDoorHeight = 70;
// The secret road: from the first totem's foot down to the cave's mouth.
constexpr int kRoadX = 130, kRoadY = 478, kRoadWidth = 210, kRoadHeight = 95;

const char* const kHiddenPathKind = "Objects\\HiddenPath\\road_to_cave";
const char* const kHiddenEntranceKind = "Objects\\HiddenEntrance\\cave";

std::vector<EditorsNode> LevelObjects()
{
    return {
        At("Objects\\MainBuilding", 430, 250),
        At("Objects\\BuildingPlace", 250, 300).Attr("building", "13", I),
        // The farm, far from the fire's warmth.
        At("Objects\\BuildingPlace", 640, 520).Attr("building", "7", I),
        At("Objects\\Trees\\BlueFir", 110, 210),
        At("Objects\\Trees\\BlueFir", 190, 150),
        At("Objects\\bush", 720, 250),
        // The fire between the main building and the hut.
        At(Prototype("Objects\\fire1"), 390, 420).Attr("range", "260", I),
        // The totems: the first opens the way, the second follows it.
        At(Prototype("Objects\\Totem\\water_totem"), 120, 470)
            .Attr("order", "0", I)
            .Attr("tag", "tag")
            .Attr("range", std::to_string(kTotemRange), I)
            .Attr("snow", "true", B),
        At(Prototype("Objects\\Totem\\fire_totem"), 760, 140).Attr("order", "1", I).Attr("tag", "way").Attr("range", "200", I),
        At(kHiddenPathKind, kRoadX, kRoadY),
        At(kHiddenEntranceKind, kMouthX, kMouthY),
        At(Prototype("Objects\\CaveDoor\\cave_door_32"), kDoorX, kDoorY),
        At(Prototype("Objects\\CaveDoor\\room_top_32"), kRoomX, kRoomY),
        At(Prototype("Objects\\Chests\\TreasureChestNormal"), 60, 380)
            .Attr("decor", "true", B)
            .Child(EditorsNode("treasurelist").Attr("treasure", "0", I)),
        At(Prototype("Objects\\snowman"), 560, 440),
    };
}

std::vector<EditorsNode> AllLevelObjects()
{
    std::vector<EditorsNode> objects = LevelObjects();
    for (EditorsNode& quest : SnowQuestObjects())
        objects.push_back(std::move(quest));
    return objects;
}

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string Narrow(const char16_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out += char(*text);
    return out;
}

std::string Spline(const std::string& name, const std::vector<std::pair<int, int>>& points)
{
    std::string out = "<Field>" + Simple("Name", name) + Simple("Directed", "false") + "<SimpleList Name=\"Points\">";
    for (const auto& [x, y] : points)
        out += "<SimpleField Value=\"" + std::to_string(x) + ";" + std::to_string(y) + "\"/>";
    return out + "</SimpleList></Field>";
}

// Snow from the first moment to the end, the blizzard, the totems' splines and the winter sounds.
std::string Metadata()
{
    return SnowWeather(true) +
           "<Field Name=\"LevelMap\"><List Name=\"Splines\">" +
           // The road to the cave's mouth, and on through the room to its door.
           Spline("tag_0", {{150, 490}, {235, 527}, {318, 563}}) +
           Spline("tag_1", {{330, 580}, {260, 585}, {235, 655}}) +
           // The secret ford: the only way over the river to its far bank.
           Spline("tag_2", {{850, 300}, {920, 300}, {990, 300}}) +
           Spline("way_0", {{760, 170}, {700, 230}, {620, 260}}) +
           "</List></Field>"
           "<Field Name=\"LevelSoundSettings\">" +
           Simple("Ambient", Narrow(MetadataNative::kAmbienceTexts[kWinterAmbience])) +
           Simple("Music", Narrow(MetadataNative::kMusicTexts[kWinterMusic])) + "</Field>";
}

Canvas Totem(Rgba body, bool active)
{
    Canvas c(40, 90);
    c.Rect(10, 10, 20, 78, body);
    c.Ellipse(20, 12, 12, 10, body);
    c.Rect(14, 24, 4, 4, {20, 20, 20, 255});
    c.Rect(23, 24, 4, 4, {20, 20, 20, 255});
    if (active)
        c.Ellipse(20, 50, 14, 30, {255, 255, 200, 120});
    return c;
}

Canvas Oval(int w, int h, Rgba colour)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
    return c;
}

// Stepping stones from the road's top left to its bottom right.
Canvas CaveRoad()
{
    Canvas road(kRoadWidth, kRoadHeight);
    constexpr int stones = 9;
    for (int t = 0; t < stones; ++t)
        road.Ellipse(20 + t * (kRoadWidth - 40) / (stones - 1), 12 + t * (kRoadHeight - 24) / (stones - 1), 14, 8,
                     {170, 150, 120, 230});
    return road;
}

// The snow drift that hides the cave's mouth, a little larger than the mouth.
Canvas MouthDrift()
{
    Canvas drift(kMouthWidth, kMouthHeight);
    drift.Ellipse(35, 26, 34, 23, {225, 232, 245, 255});
    drift.Ellipse(30, 20, 24, 14, {245, 248, 255, 255});
    return drift;
}

// The cave on the ground: a hill of rock, the dark mouth, the room and the doorway below it, each
// inside what covers it until the totem wakes.
void CaveMarks(Canvas& ground)
{
    const Rgba rock{120, 114, 108, 255}, dark{38, 32, 30, 255}, floor{62, 54, 48, 255};
    ground.Ellipse(kRoomX + 95, kRoomY + 55, 130, 80, rock);
    ground.Rect(kDoorX - 10, kDoorY, kDoorWidth + 20, 768 - kDoorY, rock);
    ground.Ellipse(kMouthX + kMouthWidth / 2, kMouthY + kMouthHeight / 2, kMouthWidth / 2 - 5, kMouthHeight / 2 - 5,
                   dark);
    ground.Rect(kRoomX + 6, kRoomY + 6, kRoomWidth - 12, kRoomHeight - 6, dark);
    for (int stone = 0; stone < 4; ++stone)
        ground.Ellipse(kRoomX + 24 + stone * 22, kRoomY + 22 + (stone % 2) * 16, 8, 5, floor);
    ground.Rect(kDoorX + 14, kDoorY, kDoorWidth - 28, kDoorHeight - 8, dark);
}

bool WriteSnowPictures(TreeWriter& tree)
{
    const std::string totems = "data\\images\\objects\\totems\\";
    for (const auto& [look, colour] : {std::pair{"water", Rgba{80, 120, 200, 255}}, std::pair{"fire", Rgba{200, 90, 60, 255}}})
    {
        const std::string base = totems + look;
        if (!PutFramesAnimation(tree, base + "_totem", {Totem(colour, false)}, -20, -88) ||
            !PutFramesAnimation(tree, base + "_totem_active", {Totem(colour, true)}, -20, -88) ||
            !PutFramesAnimation(tree, base + "_shadow", {Oval(60, 16, {0, 0, 0, 70})}, -10, -8) ||
            !PutFramesAnimation(tree, base + "_snow", {Oval(30, 10, {250, 250, 255, 230})}, -15, -90) ||
            !PutFramesAnimation(tree, base + "_moss", {Oval(24, 10, {80, 130, 60, 200})}, -12, -40) ||
            !PutFramesAnimation(tree, base + "_stone", {Oval(30, 16, {140, 140, 140, 255})}, -15, -14) ||
            !PutFramesAnimation(tree, base + "_sand", {Oval(30, 12, {210, 190, 130, 220})}, -15, -10))
            return false;
    }
    if (!PutFramesAnimation(tree, totems + "white_light", {Oval(40, 200, {255, 255, 255, 120})}, -20, -200) ||
        !PutFramesAnimation(tree, "data\\images\\particles\\Wisps\\wisp", {Oval(10, 10, {200, 240, 255, 220})}, -5, -5) ||
        !PutFramesAnimation(tree, "data\\images\\particles\\Snowcloud", {Oval(120, 60, {240, 240, 250, 90})}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\particles\\snow\\flake", {Oval(6, 6, {255, 255, 255, 230})}, 0, 0))
        return false;
    // The secret road, the snow drift over the cave's mouth, the cave door and its roof.
    if (!PutFramesAnimation(tree, "data\\images\\levels\\level_03\\road_to_cave_lvl_3", {CaveRoad()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\levels\\level_03\\cave_hidden_entrance", {MouthDrift()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\levels\\level_32\\door_0", {CaveDoor()}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\levels\\level_32\\room_top_0", {RoomTop()}, 0, 0))
        return false;
    // The snowman: three looks of its first and last stages, and the two between. Finished, he has
    // eyes, a carrot nose and a hat, whose colour is his look.
    const std::string snowman = "data\\images\\objects\\questitems\\snowman\\";
    const auto man = [](int balls) {
        Canvas c(40, 60);
        c.Ellipse(20, 50, 16, 9, {250, 250, 255, 255});
        if (balls > 1)
            c.Ellipse(20, 32, 12, 10, {250, 250, 255, 255});
        if (balls > 2)
            c.Ellipse(20, 16, 8, 8, {250, 250, 255, 255});
        return c;
    };
    const auto finished = [&](int look) {
        Canvas c = man(3);
        const Rgba hats[] = {{40, 40, 50, 255}, {170, 40, 40, 255}, {40, 80, 160, 255}};
        c.Rect(12, 6, 16, 3, hats[look]);
        c.Rect(15, 0, 10, 7, hats[look]);
        c.Rect(16, 13, 2, 2, {20, 20, 20, 255});
        c.Rect(22, 13, 2, 2, {20, 20, 20, 255});
        c.Rect(20, 17, 7, 2, {240, 130, 30, 255});
        for (int button = 0; button < 3; ++button)
            c.Rect(19, 27 + 4 * button, 2, 2, {20, 20, 20, 255});
        return c;
    };
    for (int look = 0; look < 3; ++look)
        if (!PutFramesAnimation(tree, snowman + "snowman_0_" + std::to_string(look), {man(1)}, 0, 0) ||
            !PutFramesAnimation(tree, snowman + "snowman_3_" + std::to_string(look), {finished(look)}, 0, 0))
            return false;
    if (!PutFramesAnimation(tree, snowman + "snowman_1", {man(2)}, 0, 0) ||
        !PutFramesAnimation(tree, snowman + "snowman_2", {man(3)}, 0, 0))
        return false;
    // Snow dust and the sparks of the secret road and of a totem about to wake: pale flakes that rise
    // a little, swell and fade.
    for (const char* file : {"snow_dust", "secret_path_sparks", "new_totem_before"})
        if (!tree.Put(std::string("data/particles/") + file + ".pyro", pyrotest::Fading(0xF0F8FFD0u, {})))
            return false;
    // The winter music.
    return PutLevelMusic(tree, kWinterMusic, {294.0, 349.0, 440.0});
}
} // namespace

Canvas SecretRoad(int stones)
{
    Canvas road(20 * stones + 20, 40 + 5 * stones);
    for (int t = 0; t < stones; ++t)
        road.Ellipse(20 + t * 20, road.height - 20 - t * 5, 16, 9, {170, 150, 120, 220});
    return road;
}

Canvas CaveDoor()
{
    // A slab of stone, its blocks' joints a little darker.
    Canvas door(90, 70);
    door.Rect(6, 0, 78, 68, {110, 100, 95, 255});
    for (int joint = 1; joint < 3; ++joint)
        door.Rect(6, 2 + joint * 22, 78, 2, {90, 82, 78, 255});
    door.Rect(44, 2, 2, 22, {90, 82, 78, 255});
    door.Rect(30, 26, 2, 22, {90, 82, 78, 255});
    door.Rect(58, 48, 2, 20, {90, 82, 78, 255});
    return door;
}

Canvas RoomTop()
{
    // Rock over the whole room, snow on its crest.
    Canvas roof(110, 60);
    roof.Rect(0, 6, 110, 54, {130, 125, 120, 255});
    roof.Ellipse(55, 8, 54, 8, {130, 125, 120, 255});
    roof.Ellipse(55, 8, 46, 6, {240, 244, 252, 255});
    return roof;
}

std::string SnowWeather(bool blizzard)
{
    const std::string snow = Narrow(MetadataNative::kWeatherTypeTexts[int(MetadataNative::WeatherType::Snow)]);
    return "<Field Name=\"Weather\">" + (blizzard ? Simple("Blizzard", "true") : std::string()) +
           "<List Name=\"WeatherEffectManager\"><Field>" + Simple("Type", snow) + Simple("Power", "60") +
           Simple("BeginTime", "0") + Simple("EndTime", "100000") + "</Field></List></Field>";
}

SampleLevelGroup SnowLevelSamples()
{
    SampleLevelGroup group;
    group.kinds = {EditorElement(kHiddenPathKind, 35), EditorElement(kHiddenEntranceKind, 36),
                   WorkedKind(Prototype("Objects\\Totem\\water_totem"), 39, 35, 104),
                   WorkedKind(Prototype("Objects\\Totem\\fire_totem"), 39, 35, 104),
                   // The snowman's builder stands at its left, not in front of it.
                   WorkedKind(Prototype("Objects\\snowman"), 135, -15, 64)};
    // wood, stone, food, people costs, level, time: the druid's cast and the snowman's stages.
    for (const char* row : {"totem", "snowman0", "snowman1", "snowman2"})
        group.balanceRows.push_back({row, "0", "0", "0", "1", "0", "3", "0", "0", "0"});
    group.sounds = {Game::AmbienceSoundName(kWinterAmbience), "totem_activated", "secret_path_found",
                    "stone_gate_down"};
    // The first totem's hint names what its waking uncovers: the chest shows nothing till then.
    group.strings = {
        {"innactive water totem info",
         "A sleeping totem. The druid wakes it, and it uncovers the way to the cave and a hidden chest.",
         "Ein schlafendes Totem. Der Druide weckt es, und es zeigt den Weg zur Hoehle und eine "
         "verborgene Truhe."},
        {"water totem info", "An awake totem.", "Ein waches Totem."},
        {"innactive fire totem info", "A sleeping totem. The druid wakes it.",
         "Ein schlafendes Totem. Der Druide weckt es."},
        {"fire totem info", "An awake totem.", "Ein waches Totem."},
        // One hint a stage of the snowman, for what its picture shows: one ball, two, then three
        // still bare.
        {"snowman0 info", "The snowman's first ball. Workers roll the second.",
         "Die erste Kugel des Schneemanns. Arbeiter rollen die zweite."},
        {"snowman1 info", "The snowman's two balls. Workers roll its head.",
         "Die zwei Kugeln des Schneemanns. Arbeiter rollen seinen Kopf."},
        {"snowman2 info", "The snowman has its head. Workers give it a hat, eyes and a nose.",
         "Der Schneemann hat seinen Kopf. Arbeiter geben ihm Hut, Augen und Nase."}};
    // The quests join the level's group.
    SampleLevelGroup quests = SnowQuestSamples();
    group.kinds.insert(group.kinds.end(), quests.kinds.begin(), quests.kinds.end());
    group.placements.insert(group.placements.end(), quests.placements.begin(), quests.placements.end());
    group.balanceRows.insert(group.balanceRows.end(), quests.balanceRows.begin(), quests.balanceRows.end());
    group.sounds.insert(group.sounds.end(), quests.sounds.begin(), quests.sounds.end());
    group.strings.insert(group.strings.end(), quests.strings.begin(), quests.strings.end());
    group.write = [writeQuests = quests.write](TreeWriter& tree) {
        return WriteSnowPictures(tree) && writeQuests(tree) &&
               WriteLevelByTheRiver(tree, kSnowLevel, AllLevelObjects(), Metadata(), {}, CaveMarks);
    };
    return group;
}
} // namespace sampledata
