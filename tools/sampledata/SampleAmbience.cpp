// The sample level's life and air: the bonus bar with all six bonuses, decorations of several kinds
// (with their shadows, a ground patch and a placed emitter), standing and wandering animals, birds
// over the wood, fish in the river with lilies and waves at its banks, a rain with a lightning in it,
// and the river-forest ambience with its music and animal calls. The names of decorations, bonus
// kinds, ambience loops, music files, animal calls and weather kinds come from the game's own tables.
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/DecorationObject.h"
#include "game/app/PrototypeCatalogue.h"
#include "game/metadata/BonusKind.h"
#include "game/metadata/LevelSound.h"
#include "game/metadata/Weather.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "testkit/SoundWriters.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/HudPictures.h"
#include "tools/sampledata/SampleLevel.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sampledata
{
// A four-legged animal standing, its head bobbing a little from frame to frame.
Canvas Beast(int w, int h, Rgba fur, int frame)
{
    Canvas c(w, h);
    c.Ellipse(w / 2, h - 3, w / 2 - 2, 3, {0, 0, 0, 60});
    for (int leg = 0; leg < 4; ++leg)
        c.Rect(w / 5 + leg * w / 6, h * 3 / 5, 3, h * 2 / 5 - 4, {70, 50, 30, 255});
    c.Ellipse(w / 2, h / 2, w * 2 / 5, h / 4, fur);
    c.Ellipse(w / 6, h / 3 + (frame % 2), w / 8, h / 6, fur);
    return c;
}

// A bird with its wings up and down in turn.
Canvas Bird(int frame, Rgba body)
{
    Canvas c(40, 24);
    const int lift = frame % 4 < 2 ? -6 : 4;
    c.Roof(8, 12 + lift, 2, 18, 13, body);
    c.Roof(32, 12 + lift, 22, 38, 13, body);
    c.Ellipse(20, 13, 7, 4, body);
    return c;
}

// A wave's crest, or the foam that rolls before it.
Canvas Wave(bool foam)
{
    Canvas c(40, 12);
    if (foam)
        c.Ellipse(20, 6, 16, 3, {255, 255, 255, 170});
    else
        c.Ellipse(20, 6, 19, 4, {200, 230, 250, 150});
    return c;
}

bool PutDecorationPicture(TreeWriter& tree, int32_t variant)
{
    const std::string name = Game::DecorationImageName(variant);
    const Game::DecorationVariant* row = Game::FindDecorationVariant(variant);
    if (name.empty() || row == nullptr)
        return false;
    Canvas picture(40, 30);
    picture.Ellipse(20, 18, 18, 11, {uint8_t(80 + variant * 37 % 150), uint8_t(120 + variant * 13 % 100), 70, 255});
    picture.Ellipse(14, 12, 6, 4, {230, 220, 200, 200});
    if (!PutFramesAnimation(tree, name, {picture}, 0, 0))
        return false;
    if (!row->shadow)
        return true;
    Canvas shadow(44, 12);
    shadow.Ellipse(22, 6, 21, 5, {0, 0, 0, 70});
    return PutFramesAnimation(tree, name + "_shadow", {shadow}, -2, 24);
}

namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The bonuses: the speed bonus comes first and soon, the others a little later each.
constexpr int kBonusBarTime = 60;
constexpr int kBonusOffsets[] = {4, 8, 12, 16, 20, 24};
// The rain's span in level seconds, and the lightning inside it.
constexpr int kRainBegins = 8, kRainEnds = 70, kLightningAt = 14;
// The level's music kind and ambience kind.
constexpr int kMusicKind = 1;
constexpr int kAmbienceKind = 2;

std::string Narrow(const char16_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out += char(*text);
    return out;
}

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

std::string Field(const std::string& name, const std::string& inner)
{
    return "<Field Name=\"" + name + "\">" + inner + "</Field>";
}

std::optional<int32_t> CatalogueVariant(const char* name)
{
    for (int32_t i = 0; i < Game::kPrototypeRowCount; ++i)
        if (std::strcmp(Game::kPrototypeRows[i].name, name) == 0)
            return Game::kPrototypeRows[i].variant;
    return std::nullopt;
}

// Decorations of the catalogue placed on the level: the picture of each is the decoration table's.
struct Decoration
{
    const char* prototype;
    int x, y;
};
constexpr Decoration kDecorations[] = {
    {"Objects\\Decorations\\Bush_0", 20, 150},     {"Objects\\Decorations\\Bush_2", 560, 330},
    {"Objects\\Decorations\\Stone_1", 250, 470},   {"Objects\\Decorations\\Stone_3", 840, 440},
    {"Objects\\Decorations\\grass_2", 140, 300},   {"Objects\\Decorations\\flowers_3", 600, 250},
    {"Objects\\Decorations\\sheep", 20, 380},
};
// A patch of the ground: a picture of a level's own folder laid over the ground.
constexpr const char* kGroundPatch = "Objects\\morlan2\\patches\\patches_27l_01";
// The mist over the river: a placed emitter of the level's own particle file.
constexpr const char* kMist = "river_mist";

// The kinds this group gives the editors file: animals, the fish zone, lilies and waves.
struct AnimalKind
{
    const char* name;
    int type;
    int touchW, touchH;
};
const AnimalKind kElk{"Objects\\Decorations\\Elk", 58, 60, 50};
const AnimalKind kGoose{"Objects\\Decorations\\Goose", 59, 30, 24};
const AnimalKind kHedgehog{"Objects\\Decorations\\Hedgehog", 60, 24, 16};
const AnimalKind kRabbit{"Objects\\Decorations\\Rabbit", 65, 24, 20};
const AnimalKind kFishZone{"Objects\\FishSpawnZone", 64, 60, 200};
const AnimalKind kLily{"Objects\\WaterLily", 12, 24, 16};
const AnimalKind kWave{"Objects\\ShoreWave", 6, 40, 20};
const AnimalKind kAnimalKinds[] = {kElk, kGoose, kHedgehog, kRabbit, kFishZone, kLily, kWave};

EditorsNode Kind(const AnimalKind& kind)
{
    return EditorElement(kind.name, kind.type)
        .Attr("touchx", "0", F)
        .Attr("touchy", "0", F)
        .Attr("touchwidth", std::to_string(kind.touchW), F)
        .Attr("touchheight", std::to_string(kind.touchH), F);
}

std::vector<EditorsNode> LevelObjects()
{
    std::vector<EditorsNode> placed;
    for (const Decoration& d : kDecorations)
        placed.push_back(At(d.prototype, d.x, d.y));
    placed.push_back(At(kGroundPatch, 20, 700));
    // Over open water down the river, clear of the fishing platform.
    placed.push_back(At(std::string("Objects\\Particles\\Edit\\") + kMist, 925, 600));
    placed.push_back(At(kElk.name, 20, 80));
    placed.push_back(At(kGoose.name, 845, 560));
    placed.push_back(At(kHedgehog.name, 150, 360));
    placed.push_back(At(kRabbit.name, 560, 240));
    // Fish leap in two stretches of the river; lilies and waves lie along it.
    placed.push_back(At(kFishZone.name, 890, 120));
    placed.push_back(At(kFishZone.name, 895, 450));
    for (const auto& [x, y] : {std::pair{900, 280}, std::pair{925, 520}, std::pair{910, 660}})
        placed.push_back(At(kLily.name, x, y));
    for (const auto& [x, y] : {std::pair{872, 200}, std::pair{880, 420}, std::pair{940, 600}})
        placed.push_back(At(kWave.name, x, y).Attr("delay", "3", F).Attr("size", "1", F));
    return placed;
}

// The bonus bar of each time mode, the sounds, the weather, the birds and the fish.
std::string LevelMetadata()
{
    std::string bonuses;
    for (int kind = 1; kind <= 6; ++kind)
        bonuses += "<Field>" + Simple("Bonus", Narrow(MetadataNative::kBonusKindTexts[kind])) +
                   Simple("TimeOffset", std::to_string(kBonusOffsets[kind - 1])) + "</Field>";
    std::string bar;
    for (const char* mode : {"Relax", "", "Hardcore"})
        bar += Simple(std::string("BonusBarMaxTime") + mode, std::to_string(kBonusBarTime)) + "<List Name=\"Bonuses" +
               mode + "\">" + bonuses + "</List>";
    const auto call = [](const char* animal, const char* period) {
        return Field(animal, Simple("Enabled", "true") + Simple("Period", period) + Simple("Chance", "50"));
    };
    const std::string sound =
        Field("LevelSoundSettings",
              Field("AnimalSounds", call("ElkSound", "20") + call("OwlSound", "30") + call("SheepSound", "25")) +
                  Simple("Ambient", Narrow(MetadataNative::kAmbienceTexts[kAmbienceKind])) +
                  Simple("Music", Narrow(MetadataNative::kMusicTexts[kMusicKind])));
    const std::string weather =
        Field("Weather",
              "<List Name=\"WeatherEffectManager\"><Field>" +
                  Simple("Type", Narrow(MetadataNative::kWeatherTypeTexts[int(MetadataNative::WeatherType::Rain)])) +
                  Simple("Power", "60") + Simple("BeginTime", std::to_string(kRainBegins)) +
                  Simple("EndTime", std::to_string(kRainEnds)) + "</Field></List><List Name=\"Lightnings\"><Field>" +
                  Simple("Time", std::to_string(kLightningAt)) + "</Field></List>");
    const std::string birds = Field("BirdsSettings", Simple("Eagle", "true") + Simple("Owl", "true") +
                                                         Simple("Time", "6") + Simple("Chance", "60") +
                                                         Simple("Value", "2"));
    const std::string fish = Field("FishSettings", Simple("Time", "3") + Simple("Chance", "70"));
    return bar + sound + weather + birds + fish;
}

// Strength, running time and cooldown of each bonus, in the metadata's "Objects" field.
std::string BonusesSettings()
{
    const char* const values[] = {"1.5", "2", "2", "2", "1", "1"};
    std::string records;
    for (int kind = 1; kind <= 6; ++kind)
        records += Field(Narrow(MetadataNative::kBonusKindTexts[kind]),
                         Simple("Value", values[kind - 1]) + Simple("Duration", "10") + Simple("Cooldown", "20"));
    return Field("BonusesSettings", records);
}


std::vector<Canvas> Frames(int count, const std::function<Canvas(int)>& draw)
{
    std::vector<Canvas> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(draw(f));
    return frames;
}

// Pale wisps over the water that drift slowly, swell and fade, so the mist is never a still square.
std::vector<uint8_t> RiverMist()
{
    return pyrotest::Write({"mist",
                            "mist",
                            "particle",
                            8,
                            0xE0F0FF38u,
                            {{0, pyrotest::Flat(3.0f)},
                             {1, pyrotest::Flat(2.5f)},
                             {2, pyrotest::Flat(4.0f)},
                             {3, pyrotest::Line(0, 6.0f, 1, 16.0f)},
                             {11, pyrotest::Flat(1.2f)}}});
}

bool WriteDecorations(TreeWriter& tree)
{
    for (const Decoration& d : kDecorations)
    {
        const std::optional<int32_t> variant = CatalogueVariant(d.prototype);
        if (!variant || !PutDecorationPicture(tree, *variant))
            return false;
    }
    // The patch: a darker round of earth, named by the prototype's asset.
    Canvas patch(120, 50);
    patch.Ellipse(60, 25, 58, 22, {110, 90, 60, 150});
    return PutFramesAnimation(tree, "data\\images\\levels\\level_27\\patches_27l_01", {patch}, 0, 0) &&
           tree.Put(std::string("data/particles/") + kMist + ".pyro", RiverMist()) &&
           PutFramesAnimation(tree, Game::DecorationObject::kFallbackImage, {Canvas(8, 8)}, 0, 0);
}

bool WriteAnimals(TreeWriter& tree)
{
    const std::string decorations = "data\\images\\objects\\Decorations\\";
    const auto beast = [&](const std::string& name, int w, int h, Rgba fur, int count) {
        return PutFramesAnimation(tree, decorations + name, Frames(count, [&](int f) { return Beast(w, h, fur, f); }),
                                  0, 0);
    };
    for (const char* clip : {"idle", "shake", "look"})
        if (!beast(std::string("Elk\\") + clip, 60, 50, {140, 95, 55, 255}, 6))
            return false;
    for (const char* clip : {"idle", "small_flitter", "flitter"})
        if (!beast(std::string("Gooses\\Goose1\\") + clip, 30, 24, {240, 240, 235, 255}, 4))
            return false;
    for (const char* clip : {"idle", "move_e", "move_ne", "move_se"})
        if (!beast(std::string("Hedgehogs\\Hedgehog1\\") + clip, 24, 16, {110, 90, 70, 255}, 4))
            return false;
    for (const char* clip : {"idle", "eat", "move_e", "move_ne", "move_se"})
        if (!beast(std::string("Rabbits\\Rabbit1\\") + clip, 24, 20, {180, 170, 160, 255}, 4))
            return false;
    // The birds overhead, the fish and the river's lilies and waves.
    for (const auto& [bird, colour] : {std::pair{"Eagle", Rgba{90, 70, 50, 255}}, std::pair{"BrownOwl", Rgba{140, 100, 60, 255}}})
        if (!PutFramesAnimation(tree, std::string("data\\images\\objects\\decorations\\birds\\") + bird,
                                Frames(8, [&](int f) { return Bird(f, colour); }), -20, -12))
            return false;
    for (const char* fish : {"fish3", "fish4"})
        if (!PutFramesAnimation(tree, decorations + "Fishes\\" + fish, Frames(8, [](int f) { return Fish(f); }), -15,
                                -30))
            return false;
    Canvas leaf(24, 16);
    leaf.Ellipse(12, 8, 11, 7, {60, 140, 60, 255});
    Canvas flower = leaf;
    flower.Ellipse(12, 7, 4, 4, {250, 210, 230, 255});
    return PutFramesAnimation(tree, "data\\images\\objects\\water_lily\\leaf", {leaf}, 0, 0) &&
           PutFramesAnimation(tree, "data\\images\\objects\\water_lily\\flower", {flower}, 0, 0) &&
           PutFramesAnimation(tree, "Data\\Images\\Objects\\wave", {Wave(false)}, 0, 0) &&
           PutFramesAnimation(tree, "Data\\Images\\Objects\\wave2", {Wave(true)}, 0, 0);
}

// The rain's drops, the bonuses' effects and the level's music.
bool WriteWeatherBonusesAndMusic(TreeWriter& tree)
{
    Canvas drop(2, 10), multi(16, 24);
    drop.Rect(0, 0, 2, 10, {200, 220, 255, 200});
    for (int i = 0; i < 4; ++i)
        multi.Rect(2 + i * 4, (i * 7) % 14, 1, 10, {200, 220, 255, 180});
    if (!PutFramesAnimation(tree, "data\\images\\particles\\raintest\\raindrop", {drop}, 0, 0) ||
        !PutFramesAnimation(tree, "data\\images\\particles\\raintest\\multidrop", {multi}, 0, 0))
        return false;
    // The frame of the bonuses' buttons, in its four looks.
    for (const auto& [look, colour] : {std::pair{"normal", Rgba{120, 90, 60, 200}}, std::pair{"over", Rgba{150, 115, 80, 220}},
                                       std::pair{"pressed", Rgba{100, 75, 50, 220}},
                                       std::pair{"innactive", Rgba{110, 110, 110, 180}}})
        if (!PutPictureAnimation(tree, std::string("data\\images\\gui\\load_button\\") + look,
                                 kBonusButtonSize, kBonusButtonSize, colour, 0, kBonusButtonTop))
            return false;
    for (const auto& [name, rgba] : {std::pair{"bonus_ready", 0xFFF080E0u}, std::pair{"bonus_available", 0xA0FFA0C0u},
                                     std::pair{"bonus_start", 0xFFFFFFE0u}, std::pair{"bonus_end", 0xC0C0FFC0u}})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro",
                      pyrotest::Fading(rgba, {30.0f, 0.6f, 16.0f, 6.3f, 6.0f, 3.0f})))
            return false;
    // A calm tune of four notes for the level.
    return PutLevelMusic(tree, kMusicKind, {330.0, 392.0, 440.0, 392.0});
}
} // namespace

Canvas Fish(int frame, int size)
{
    const auto at = [size](int v) { return v * size / 30; };
    Canvas c(size, size);
    const int up = frame < 4 ? frame * 5 : (8 - frame) * 5;
    c.Ellipse(at(15), at(24 - up), at(9), at(4), {150, 170, 190, 255});
    c.Roof(at(5), at(22 - up), at(1), at(9), at(27 - up), {120, 140, 160, 255});
    return c;
}

bool PutLevelMusic(TreeWriter& tree, int32_t kind, std::initializer_list<double> notes)
{
    std::vector<int16_t> tune;
    for (double hz : notes)
    {
        const std::vector<int16_t> note = soundtest::Sine(2, 44100, 11025, hz, 5000);
        tune.insert(tune.end(), note.begin(), note.end());
    }
    std::string music = Game::LevelMusicFile(kind);
    for (char& c : music)
        if (c == '\\')
            c = '/';
    return !music.empty() && tree.Put(music, soundtest::EncodeOgg(2, 44100, tune));
}

SampleLevelGroup AmbienceSamples()
{
    SampleLevelGroup group;
    for (const AnimalKind& kind : kAnimalKinds)
        group.kinds.push_back(Kind(kind));
    group.levelObjects = LevelObjects();
    group.levelMetadata = LevelMetadata();
    group.objectsMetadata = BonusesSettings();
    group.sounds = {Game::AmbienceSoundName(kAmbienceKind), "rain", "lightning_strike", "fish_angled",
                    "bonus_speed_up",  "bonus_build_up", "bonus_making", "bonus_res2x", "bonus_bar_active",
                    "bonus_stop",      "bonus_new_worker"};
    for (const char* call : Game::kAnimalCallSounds)
        group.sounds.push_back(call);
    group.strings = {{"speed bonus info", "Quick feet: the villagers walk faster.", "Schnelle Fuesse: schneller gehen."},
                     {"work speed bonus info", "Busy hands: work goes faster.", "Fleissige Haende: schneller arbeiten."},
                     {"resources generation speed bonus info", "The buildings make their goods faster.",
                      "Die Gebaeude erzeugen schneller."},
                     {"resources x2 bonus info", "Twice the goods for a while.", "Doppelte Ertraege fuer eine Weile."},
                     {"extra worker bonus info", "One more worker for a while.", "Ein Arbeiter mehr fuer eine Weile."},
                     {"freeze time bonus info", "The clock stands still.", "Die Uhr steht still."}};
    group.write = [](TreeWriter& tree) {
        return WriteDecorations(tree) && WriteAnimals(tree) && WriteWeatherBonusesAndMusic(tree);
    };
    return group;
}
} // namespace sampledata
