/*
 * Supplies the six lower-case words and lets the reader map each name the file announces to one of
 * them by its id.
 */
#include "game/metadata/MetadataReader.h"

namespace MetadataNative
{
const PoolString& MetaWordText(MetaWord word)
{
    static const PoolString words[kWordCount] = {
        PoolString("SimpleField").ToLower(), PoolString("Field").ToLower(),
        PoolString("SimpleList").ToLower(),  PoolString("List").ToLower(),
        PoolString("Name").ToLower(),        PoolString("Value").ToLower(),
    };
    return words[word];
}

void MetadataReader::OnName(const PoolString& name, int32_t id)
{
    if (name.IsEmpty())
        return;
    // A name that matches no word is ignored; a word announced again takes the later id.
    for (int32_t w = 0; w < kWordCount; ++w)
        if (PoolString::Equals(name, MetaWordText(MetaWord(w))))
        {
            wordIds_[w] = id;
            return;
        }
}
} // namespace MetadataNative
