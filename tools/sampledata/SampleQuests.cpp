// What a worker finds between the druid hut and the main building: a gem lying in the grass and a
// sign post beside it. Their pictures, rows and texts go under the names the game's own tables give.
#include "game/quests/Diamond.h"
#include "game/quests/Waymark.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

constexpr int kGemWidth = 30, kGemHeight = 24;
constexpr int kSignWidth = 28, kSignHeight = 48;
const char* const kGemKind = "Objects\\Diamond";
const char* const kSignKind = "Objects\\waymark_0";

// A cut gem: a light crown over a deeper pavilion.
Canvas Gem(Rgba crown, Rgba pavilion)
{
    Canvas c(kGemWidth, kGemHeight);
    c.Ellipse(15, 21, 12, 3, {0, 0, 0, 60});
    c.Roof(15, 20, 3, 27, 9, pavilion);
    c.Rect(3, 4, 24, 6, crown);
    c.Rect(9, 5, 4, 2, {240, 250, 255, 255});
    return c;
}

std::string FilePath(std::string gamePath)
{
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return gamePath;
}

bool WriteQuestPictures(TreeWriter& tree)
{
    const Game::SignKind& sign = Game::WaymarkKinds()[0];
    // The gems of every kind, also the bonus levels' result dialog's counters: the level's blue one,
    // then green, red, and the three of level 44.
    const struct
    {
        Rgba crown, pavilion;
    } tints[] = {{{140, 210, 250, 255}, {60, 150, 230, 255}}, {{150, 240, 160, 255}, {50, 170, 80, 255}},
                 {{250, 150, 150, 255}, {200, 40, 50, 255}},  {{220, 170, 250, 255}, {140, 60, 200, 255}},
                 {{250, 235, 140, 255}, {220, 170, 30, 255}}, {{245, 245, 250, 255}, {180, 190, 210, 255}}};
    for (size_t i = 0; i < Game::DiamondKinds().size(); ++i)
        if (i >= std::size(tints) || !PutFramesAnimation(tree, Game::DiamondKinds()[i].image,
                                                         {Gem(tints[i].crown, tints[i].pavilion)}, 0, 0))
            return false;
    // The sparkles of the collected gem: one burst, gone once its sparks have faded.
    const auto burst = pyrotest::Fading(0xC0E8FFFFu, {120.0f, 0.6f, 20.0f, 6.3f, 5.0f, 3.0f, 0.5f});
    return PutFramesAnimation(tree, sign.image, {Sign()}, 0, 0) &&
           tree.Put(FilePath(Game::kCollectedDiamondParticles), burst);
}
} // namespace

Canvas Sign()
{
    Canvas c(kSignWidth, kSignHeight);
    c.Ellipse(14, 45, 10, 3, {0, 0, 0, 60});
    c.Rect(12, 10, 4, 36, {110, 75, 40, 255});
    c.Rect(2, 6, 24, 12, {180, 140, 85, 255});
    c.Rect(4, 11, 20, 2, {90, 60, 30, 255});
    return c;
}

SampleLevelGroup QuestSamples()
{
    const Game::DiamondKind& gem = Game::DiamondKinds()[0];
    const Game::SignKind& sign = Game::WaymarkKinds()[0];
    SampleLevelGroup group;
    // Each worked from its left, on the line of its foot, where the worker leaves it in sight.
    group.kinds = {WorkedKind(kGemKind, 162, -14, kGemHeight - 4), WorkedKind(kSignKind, 42, -14, kSignHeight - 4)};
    // On the open grass between the druid hut and the main building.
    group.levelObjects = {At(kGemKind, 330, 300), At(kSignKind, 240, 290)};
    // wood, stone, food, people costs, level, time: one worker for a short while, free.
    group.balanceRows = {{gem.row, "0", "0", "0", "1", "0", "3", "0", "0", "0"},
                         {Game::kWaymarkRow, "0", "0", "0", "1", "0", "2", "0", "0", "0"}};
    group.strings = {{gem.infoKey, "A diamond. A worker brings it home.", "Ein Diamant. Ein Arbeiter bringt ihn heim."},
                     {sign.infoKey, "A sign post. A worker reads it.", "Ein Wegweiser. Ein Arbeiter liest ihn."},
                     {sign.textKey, "The way to the old mill lies east, over the river.",
                      "Der Weg zur alten Muehle fuehrt nach Osten, ueber den Fluss."},
};
    group.write = WriteQuestPictures;
    return group;
}
} // namespace sampledata
