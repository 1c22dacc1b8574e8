#pragma once
// The sample's playable level, level 2: a village by a river with its main building and first
// worker, a druid hut with its druid, a farm, a free build place, trees and berry bushes. Besides the
// level's own files (editors file, metadata, walk map, ground and water) the level needs kinds in
// the editors file, looks in the metadata and rows in the balance sheet: those are handed to the
// writers of those files.

#include "testkit/EditorsFileWriter.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/TreeWriter.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
// The attribute kinds the records of the editors files are written with.
inline constexpr auto I = testkit::EditorsAttr::Int;
inline constexpr auto F = testkit::EditorsAttr::Float;
inline constexpr auto B = testkit::EditorsAttr::Bool;

inline constexpr int kSampleLevel = 2;
// The snow level: it opens in falling snow.
inline constexpr int kSnowLevel = 32;
// The level of the landmarks: obstacles, the big bridge, the statue, ice and ships.
inline constexpr int kLandmarkLevel = 4;
// The level of the road obstacles, the bridges and the fire places.
inline constexpr int kObstacleLevel = 3;
// The mushroom glade: the forest restorator, the crystal, the red-bearded man and the sprout.
inline constexpr int kGladeLevel = 30;

// The selection rings' pictures, the normal and the big one. A tip's light over an object stands on
// the object's ring and is as tall as its picture, so the light pictures take the rings' sizes: the
// light is then centred where the ring is, on the object's middle.
inline constexpr int kRingWidth = 60, kBigRingWidth = 120, kRingHeight = 30;

// A kind of the game's catalogue by name: the name itself, or nothing when the game no longer
// knows it (the writer then fails rather than place a kind the game would not create).
std::string Prototype(const char* name);
// A placed record of the kind at (x, y).
testkit::EditorsNode At(const std::string& kind, int x, int y);
// A kind touched on its whole picture whose unit works at (workX, workY) from its point, facing
// south-east.
testkit::EditorsNode WorkedKind(const std::string& name, int type, int workX, int workY);

// What one group of the level's objects adds to the sample data. Each group lives in a file of
// its own; the level's writers join them in the order of SampleLevelGroups.
struct SampleLevelGroup
{
    // Prototypes of the editors file: the kinds with their doors, work points and touch boxes.
    std::vector<testkit::EditorsNode> kinds;
    // Records of the objects file that placed objects look up by name.
    std::vector<testkit::EditorsNode> placements;
    // The objects placed on the sample level, in list order.
    std::vector<testkit::EditorsNode> levelObjects;
    // Fields inside the metadata's "Objects" field.
    std::string objectsMetadata;
    // Fields of the sample level's own metadata file.
    std::string levelMetadata;
    // Rows of the balance sheet: key first, then the common columns and SampleLevelBalanceColumns.
    std::vector<std::vector<std::string>> balanceRows;
    // Sounds the group's objects play: each gets a short tone in the sound script.
    std::vector<std::string> sounds;
    // Rows of the translation sheet: key, english, german.
    std::vector<std::vector<std::string>> strings;
    // Pictures, clips and effects of the group.
    std::function<bool(TreeWriter&)> write;
};

// The village the level starts with: the main building and its worker, the druid hut and its druid,
// the farm, a free place, firs and berry bushes.
SampleLevelGroup VillageSamples();
// The other buildings of the level: houses, factories, wells and what grows beside them.
SampleLevelGroup BuildingSamples();
// What grows and lives around the village: trees, food sources, animals, characters, the river's objects.
SampleLevelGroup NatureSamples();
// What a worker finds on the grass: a gem to bring home and a sign post to read.
SampleLevelGroup QuestSamples();
// What sits on the roads at the top of the village: a polar bear, a spider and a druid's cocoon.
SampleLevelGroup CreatureSamples();
// What lies about for workers and the druid: chests, a crate, flowers, a time flower, an acorn, a fragment.
SampleLevelGroup QuestItemSamples();
// The level's life and air: the bonus bar, decorations, animals, birds, fish, the river's rings,
// lilies and waves, the weather and the sounds and music.
SampleLevelGroup AmbienceSamples();
// Its fish leaping out of the water (frames 0 to 7, highest at 4) on a square of the side, for the
// pictures of fish elsewhere.
Canvas Fish(int frame, int size = 30);
// The music file of the level music kind: the notes, a quarter second each, in Ogg Vorbis.
bool PutLevelMusic(TreeWriter& tree, int32_t kind, std::initializer_list<double> notes);
// The snow level's kinds, rows and texts; its writer writes the level's own files.
SampleLevelGroup SnowLevelSamples();
// The snow level's quests (spiders and their nest, a cauldron, a barrel, a cole plot, a snowdrift,
// a broken statue): their kinds, records, rows, sounds, texts and pictures, joined into the snow
// level's group; their placed objects and camp fires go on the snow level.
SampleLevelGroup SnowQuestSamples();
std::vector<testkit::EditorsNode> SnowQuestObjects();
// The snow levels' weather field: snow from the first moment to the end, with or without a blizzard.
std::string SnowWeather(bool blizzard);
// The level's play: its goals, time limits, tips and the villagers' cheering.
SampleLevelGroup PlaySamples();
// Level 4's landmarks: their kinds, settings records, rows, sounds and texts, and the level's own
// files with its objects and its ship paths.
SampleLevelGroup LandmarkSamples();
// Level 3's road obstacles, bridges and fire places: their kinds, rows, texts and pictures; its
// objects go on level 3, whose files the group writes.
SampleLevelGroup ObstacleSamples();
// The points (in level pixels) of level 3's river crossing: walkable ground under its bridge.
std::vector<std::pair<int, int>> ObstacleLevelCrossing();
// The goal-bound quest objects of the mushroom glade (whose files the group writes), and the
// fishing-bonus platform and the layer of the level's own picture on the sample level.
SampleLevelGroup QuestObjectSamples();
// Every group, in the order their objects go on the level.
std::vector<SampleLevelGroup> SampleLevelGroups();

// The level's files and every picture, sound and effect its objects load.
bool WriteSampleLevel(TreeWriter& tree);

// What a level paints of its own over the sample's ground (in level pixels), before it is written.
using GroundMarks = std::function<void(Canvas&)>;

// A level's own files on the sample's ground with the river down its right side: its editors file
// with the objects, its metadata with the fields, its walk map, ground and water. The walk map's
// cells under the crossing's points (in level pixels) stay walkable over the river.
bool WriteLevelByTheRiver(TreeWriter& tree, int n, const std::vector<testkit::EditorsNode>& objects,
                          const std::string& metadata, const std::vector<std::pair<int, int>>& crossing = {},
                          const GroundMarks& marks = {});
// The same with a walk map of the level's own (a ".map" file's bytes).
bool WriteLevelWithWalkMap(TreeWriter& tree, int n, const std::vector<testkit::EditorsNode>& objects,
                           const std::string& metadata, const std::string& map, const GroundMarks& marks = {});

// The first level, the chapter's opening: the main building and its worker, a free place to build
// a house on, firs and berry bushes, a tip on a bush. Its objects' kinds and pictures are level 2's.
bool WriteFirstLevel(TreeWriter& tree);
// Its texts (key, english, german): the tip.
std::vector<std::vector<std::string>> FirstLevelStrings();

// The kinds of the level's objects (their doors, work points and touch boxes), for the editors file.
// Groups share some; a name described twice with other values is refused, named in the error.
bool AddSampleLevelKinds(testkit::EditorsNode& editors, std::string& error,
                         const std::vector<SampleLevelGroup>& groups = SampleLevelGroups());
// Placements the buildings on a build place look up by name (their offset on the place), and the
// records effects take their settings from, for the objects file; refused the same way.
bool AddSampleLevelPlacements(testkit::EditorsNode& objects, std::string& error,
                              const std::vector<SampleLevelGroup>& groups = SampleLevelGroups());

// The groups' fields of the metadata's "Objects" field (the buildings' looks among them).
std::string SampleLevelObjectsMetadata();
// The build places' record of the metadata's one "OtherSettings" field: a free place's hint arrow
// stands over the middle of its ring.
std::string BuildPlaceOtherSettings();

// The balance sheet's columns the level's rows fill beyond the common ones, and those rows
// (key first, the common columns, then these).
std::vector<std::string> SampleLevelBalanceColumns();
std::vector<std::vector<std::string>> SampleLevelBalanceRows();

// The sounds the level's objects and villagers play.
std::vector<std::string> SampleLevelSounds();

// The texts the level shows: goal names, tips, the panel's labels.
std::vector<std::vector<std::string>> SampleLevelStrings();
} // namespace sampledata
