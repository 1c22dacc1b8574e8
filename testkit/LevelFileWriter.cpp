/*
 * Builds the paths and text of one level's files for tests. Each path and the level record's name
 * carry the number as LevelFileNumber formats it, and LevelEditorsFile builds an EditorsNode tree
 * that EditorsText turns into text.
 */
#include "testkit/LevelFileWriter.h"

namespace testkit
{
std::string LevelFileNumber(int32_t number)
{
    // Only 0 to 9 get a leading zero: 2 gives "02", 12 gives "12", and -3 stays "-3".
    return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

std::string LevelEditorsPath(int32_t number)
{
    return "data/settings/levels/level_" + LevelFileNumber(number) + ".bin";
}

std::string LevelMetadataPath(int32_t number)
{
    return "data/settings/levels/level_metadata_" + LevelFileNumber(number) + ".bin";
}

std::string LevelMapPath(int32_t number)
{
    return "data/images/levels/level_" + LevelFileNumber(number) + ".map";
}

std::string LevelEditorsFile(int32_t number, const std::vector<EditorsNode>& prototypes,
                             const std::vector<EditorsNode>& placed)
{
    EditorsNode root{"editors"};
    for (const EditorsNode& kind : prototypes)
        root.Child(kind);
    // The record name uses a backslash, unlike the '/' paths. It is added after the loop, so it
    // follows every prototype.
    EditorsNode record = EditorElement("Levels\\level_" + LevelFileNumber(number), 1);
    for (const EditorsNode& object : placed)
        record.Child(object);
    root.Child(record);
    return EditorsText(root);
}

std::string LevelMetadataFile(const std::string& body)
{
    return "<?xml version=\"1.0\"?><Level>" + body + "</Level>";
}
} // namespace testkit
