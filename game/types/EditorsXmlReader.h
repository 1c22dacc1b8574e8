#pragma once

#include "engine/data/XmlBinReader.h"

#include <cstdint>

namespace Game
{
// The data-file reader of the editors files, level files and the world-map
// file: it learns the id of each word of its vocabulary as the file
// announces its names, and then recognises elements and attributes by id.
class EditorsXmlReader : public XmlBinReader
{
public:
    // The vocabulary, in the order names are compared.
    enum Word
    {
        kEditor,
        kName,
        kType,
        kX,
        kY,
        kHotSpotX,
        kHotSpotY,
        kTouchX,
        kTouchY,
        kTouchWidth,
        kTouchHeight,
        kDepth,
        kRotation,
        kSize,
        kIndex,
        kUsed,
        kWorkerPoint,
        kEnterPoint,
        kFlip,
        kResourcesBuy,
        kResourcesBuyType,
        kResourcesSale,
        kResourcesSaleType,
        kHidden,
        kSnow,
        kStone,
        kMoss,
        kOrder,
        kRange,
        kTag,
        kRefreshTime,
        kDeltaRefreshTime,
        kBroken,
        kDecor,
        kAlpha,
        kColorR,
        kColorG,
        kColorB,
        kOrientation,
        kDelay,
        kSelectionX,
        kSelectionY,
        kSelectionSize,
        kSelectionOverlap,
        kLock,
        kBuilding,
        kTreasure,
        kTreasureList,
        kOrientationReal,
        kBurning,
        kSrcPath,
        kLayer,
        kRadius,
        kTimerBurning,
        kWordCount
    };

    // Opens the file; a missing or unreadable one reads as an empty document.
    explicit EditorsXmlReader(const PoolString& path);

    void OnName(const PoolString& name, int32_t id) override;

    // The id the file gave the word; -1 while it has not announced it.
    int32_t IdOf(Word word) const { return ids_[word]; }
    // Whether a name id is the word's (never for a word the file lacks).
    bool Is(int32_t nameId, Word word) const { return ids_[word] >= 0 && ids_[word] == nameId; }
    // The current node is the start of an element of this name.
    bool AtStart(Word word) const { return nodeType == NodeStart && Is(nameId, word); }

    // The four conversions of attribute values; a value type a conversion
    // does not take, or text that does not parse, throws the int 0.
    static int32_t ToInt(const XmlBinAttribute& value) { return value.AsInt(); }
    static float ToFloat(const XmlBinAttribute& value) { return value.AsFloat(); }
    static bool ToBool(const XmlBinAttribute& value) { return value.AsBool(); }
    static PoolString ToText(const XmlBinAttribute& value) { return value.AsString().ToNarrow(); }

private:
    int32_t ids_[kWordCount];
};
} // namespace Game
