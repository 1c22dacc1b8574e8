/*
 * Matches the names a data file announces against the reader's fixed vocabulary and stores the id
 * the file gave each one. OnName runs as the names arrive; Is and AtStart then compare node ids
 * against what it stored.
 */
#include "game/types/EditorsXmlReader.h"

#include <cstring>

namespace Game
{
namespace
{
// Entry w is the text of Word w, so this order must follow the enum.
const char* const kWords[EditorsXmlReader::kWordCount] = {
    "editor",
    "name",
    "type",
    "x",
    "y",
    "hotspotx",
    "hotspoty",
    "touchx",
    "touchy",
    "touchwidth",
    "touchheight",
    "depth",
    "rotation",
    "size",
    "index",
    "used",
    "workerpoint",
    "enterpoint",
    "flip",
    "resourcesbuy",
    "resourcesbuytype",
    "resourcessale",
    "resourcessaletype",
    "hidden",
    "snow",
    "stone",
    "moss",
    "order",
    "range",
    "tag",
    "refreshtime",
    "deltarefreshtime",
    "broken",
    "decor",
    "alpha",
    "colorr",
    "colorg",
    "colorb",
    "orientation",
    "delay",
    "selectionx",
    "selectiony",
    "selectionsize",
    "selectionoverlap",
    "lock",
    "building",
    "treasure",
    "treasurelist",
    "orientation_real",
    "burning",
    "srcpath",
    "layer",
    "radius",
    "timerburning",
};
} // namespace

EditorsXmlReader::EditorsXmlReader(const PoolString& path)
{
    // -1 makes Is false for every word until the file announces it.
    for (int32_t& id : ids_)
        id = -1;
    Open(path, false);
}

void EditorsXmlReader::OnName(const PoolString& name, int32_t id)
{
    // Byte for byte over the whole length: the binary form keeps the case it
    // was stored with, the text form has lower-cased its names already.
    const size_t length = size_t(name.Length());
    for (int32_t w = 0; w < kWordCount; ++w)
    {
        if (std::strlen(kWords[w]) == length && std::memcmp(kWords[w], name.CStr(), length) == 0)
        {
            // Names outside the vocabulary leave every id as it was; a word announced again takes
            // the newer id.
            ids_[w] = id;
            return;
        }
    }
}
} // namespace Game
