#pragma once

#include "core/PoolString.h"
#include "game/metadata/Level.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/Objects.h"

namespace MetadataNative
{
// Root of the metadata tree. Its Read resets both parts before reading them.
class Metadata : public MetaRecord<Metadata>
{
public:
    Metadata() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Objects Objects;
    MetadataNative::Level Level;
};

// The one metadata tree of the game, built with every default before main().
extern Metadata gMetadata;

// Path of the level file that LoadLevelMetadata read last.
extern PoolString gLastLevelMetadataPath;
// Set when a level's metadata has been loaded (and by the level screen's
// destruction); cleared by the game's data loading.
extern bool gLevelMetadataFlag;

// Reads a metadata file into a record: the record is read from the file's
// first element on. A missing or unreadable file only resets what the
// record's Read resets. False when the file is there but malformed.
bool ReadMetadataFile(const PoolString& path, MetadataBase& record);

// The game's data loading: "Data\settings\metadata.bin" into gMetadata, after
// which the level record no longer counts as loaded.
void LoadMetadata();

// A level's own file, "data\settings\levels\level_metadata_NN.bin" (the number
// at least two digits), into gMetadata.Level. False when the file is malformed.
bool LoadLevelMetadata(int32_t levelNumber);
} // namespace MetadataNative
