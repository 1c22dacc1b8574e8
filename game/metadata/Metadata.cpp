/*
 * Owns the global metadata tree and loads it from binary files: the settings file into the whole
 * tree, then one file per level into its Level record. Both loads go through ReadMetadataFile, so
 * a broken file never stops the game. A malformed file is read as an empty one and reported by a
 * false result.
 */
#include "game/metadata/Metadata.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"

#include "game/app/GameFailure.h"
#include "game/metadata/MetadataReader.h"

#include <memory>

namespace MetadataNative
{
Metadata gMetadata;
PoolString gLastLevelMetadataPath;
bool gLevelMetadataFlag = false;

const MetaSchema& Metadata::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst,
                                   {
                                       {u"Objects", &Metadata::Objects},
                                       {u"Level", &Metadata::Level},
                                   }};
    return schema;
}

bool ReadMetadataFile(const PoolString& path, MetadataBase& record)
{
    auto reader = std::make_unique<MetadataReader>();
    bool wellFormed = true;
    try
    {
        reader->Open(path, false);
    }
    catch (int)
    {
        Game::ForgetToleratedFailure();
        // A malformed binary file counts as unreadable: a reader without nodes.
        reader = std::make_unique<MetadataReader>();
        wellFormed = false;
    }
    // Skips to the first start element. On an empty reader Read fails at once, so the record reads
    // from nothing and only its reset applies.
    while (reader->Read() && reader->nodeType != XmlBinReader::NodeStart)
    {
    }
    record.Read(*reader);
    return wellFormed;
}

void LoadMetadata()
{
    gLevelMetadataFlag = false;
    // Every record keeps its defaults then; say so once.
    if (!fileExists("Data\\settings\\metadata.bin"))
        appLog("Metadata file was not found: Data\\settings\\metadata.bin");
    ReadMetadataFile(PoolString("Data\\settings\\metadata.bin"), gMetadata);
    gMetadata.Level.Loaded = false;
}

bool LoadLevelMetadata(int32_t levelNumber)
{
    gLastLevelMetadataPath = PoolString("data\\settings\\levels\\level_metadata_");
    // The number is padded to two digits: level 7 gives level_metadata_07.bin, and level 12 gives
    // level_metadata_12.bin.
    gLastLevelMetadataPath.Append(PoolString::FromInt(levelNumber, 2));
    gLastLevelMetadataPath.Append(PoolString(".bin"));
    const bool wellFormed = ReadMetadataFile(gLastLevelMetadataPath, gMetadata.Level);
    gMetadata.Level.Loaded = true;
    gLevelMetadataFlag = true;
    return wellFormed;
}
} // namespace MetadataNative
