#pragma once
// The files of one level, as the level screen reads them: its editors file (prototypes, then the
// level record with its placed records), its metadata file and where its walk map goes. Shared by
// the level tests and the sample-data builder.

#include "testkit/EditorsFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testkit
{
// "02" for level 2: the number as the level's file names carry it.
std::string LevelFileNumber(int32_t number);

// Paths below the program folder, with '/'.
std::string LevelEditorsPath(int32_t number); // data/settings/levels/level_NN.bin
std::string LevelMetadataPath(int32_t number); // data/settings/levels/level_metadata_NN.bin
std::string LevelMapPath(int32_t number);      // data/images/levels/level_NN.map

// The level's editors file in text form: the prototypes first, then the record "Levels\level_NN"
// holding the placed records in order.
std::string LevelEditorsFile(int32_t number, const std::vector<EditorsNode>& prototypes,
                             const std::vector<EditorsNode>& placed);

// The level's metadata file in text form: the fields given inside its "Level" element.
std::string LevelMetadataFile(const std::string& body);
} // namespace testkit
