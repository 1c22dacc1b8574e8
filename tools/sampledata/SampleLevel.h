#pragma once
// The sample's playable level, level 2: a village by a river with its main building and first
// worker, a druid hut with its druid, a farm, a free build place, trees and berry bushes. Besides the
// level's own files (editors file, metadata, walk map, ground and water) the level needs kinds in
// the editors file, looks in the metadata and rows in the balance sheet: those are handed to the
// writers of those files.

#include "testkit/EditorsFileWriter.h"
#include "tools/sampledata/TreeWriter.h"

#include <string>
#include <vector>

namespace sampledata
{
inline constexpr int kSampleLevel = 2;

// The level's files and every picture, sound and effect its objects load.
bool WriteSampleLevel(TreeWriter& tree);

// The kinds of the level's objects (their doors, work points and touch boxes), for the editors file.
void AddSampleLevelKinds(testkit::EditorsNode& editors);
// Placements the buildings on a build place look up by name (their offset on the place), for the
// objects file.
void AddSampleLevelPlacements(testkit::EditorsNode& objects);

// The looks of the main building, the druid hut and the farm: the "Buildings" field of the
// metadata's objects.
std::string SampleLevelBuildingsMetadata();

// The balance sheet's columns the level's rows fill beyond the common ones, and those rows
// (key first, the common columns, then these).
std::vector<std::string> SampleLevelBalanceColumns();
std::vector<std::vector<std::string>> SampleLevelBalanceRows();

// The sounds the level's objects and villagers play.
std::vector<std::string> SampleLevelSounds();
} // namespace sampledata
