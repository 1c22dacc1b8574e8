#pragma once

#include "engine/data/XmlBinReader.h"

namespace MetadataNative
{
// The six words of the metadata files, in the lower case in which files
// carry them.
enum MetaWord
{
    kWordSimpleField,
    kWordField,
    kWordSimpleList,
    kWordList,
    kWordName,
    kWordValue,
    kWordCount
};
const PoolString& MetaWordText(MetaWord word);

// Reader of metadata files: learns the ids of the six words as the file
// announces its names, so that the records compare integers only.
class MetadataReader : public XmlBinReader
{
public:
    void OnName(const PoolString& name, int32_t id) override;

    // Id of a word in this file; -1 until the file has announced it.
    int32_t WordId(MetaWord word) const { return wordIds_[word]; }
    // Whether the current node is named by the word.
    bool IsNamed(MetaWord word) const { return wordIds_[word] != -1 && nameId == wordIds_[word]; }

private:
    int32_t wordIds_[kWordCount] = {-1, -1, -1, -1, -1, -1};
};
} // namespace MetadataNative
