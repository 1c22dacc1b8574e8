#pragma once
// Sprite-sheet animations: frames of rectangular parts cut from numbered sheet images, described in
// XML files listed by data\animations.xml and shared by name through the animation table.

#include "core/Color.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/ResourceRef.h"
#include "core/ResourceTable.h"
#include "engine/data/XmlBinReader.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

class RenderQueue;

// The description files' reader: it learns the ids of its 18 names as it meets them.
class AnimationXmlReader : public XmlBinReader
{
public:
    enum Name
    {
        kAnimation,
        kName,
        kDesignName,
        kLink,
        kDelay,
        kType,
        kFrame,
        kSprite,
        kFilename,
        kLeft,
        kTop,
        kWidth,
        kHeight,
        kX,
        kY,
        kRealWidth,
        kRealHeight,
        kImage,
        kNameCount
    };

    AnimationXmlReader();
    void OnName(const PoolString& name, int32_t id) override;

    bool Is(Name name) const { return nameId >= 0 && nameId == ids[name]; }
    bool AttributeIs(const XmlBinAttribute& a, Name name) const { return a.nameId >= 0 && a.nameId == ids[name]; }

    int32_t ids[kNameCount];
};

// One part of a frame.
struct AnimationPart
{
    uint8_t sheet = 0;
    float x = 0.0f; // from the animation's origin
    float y = 0.0f;
    float width = 0.0f; // drawn size (absolute values)
    float height = 0.0f;
    // Sheet pixels as read; fractions of the sheet once that sheet has been loaded.
    FloatRect texture;
};

using AnimationFrame = PoolArray<AnimationPart>;

struct AnimationResource : SharedRecord
{
    // An empty animation: registered, no frame, one sheet.
    explicit AnimationResource(const PoolString& basePath);
    // Reads the frames of the "animation" element the reader stands on, to the end of its scope.
    AnimationResource(AnimationXmlReader& reader, const PoolString& basePath);
    ~AnimationResource();

    // A new record with one table reference.
    static ResourceTableRef<AnimationResource> Create(AnimationXmlReader& reader, const PoolString& basePath);

    int32_t FrameCount() const { return frames.Count(); }

    // Sheet i (loaded, and its parts' rectangles turned into fractions, on first use); an index
    // outside the sheets throws the int 0.
    ImageTableRef GetImage(int32_t i);
    ImageTableRef GetPartTexture(const AnimationPart& part, FloatRect& texture);
    // The first part of frame 0; none and (0, 0, 1, 1) without one.
    ImageTableRef GetFrameTexture(FloatRect& texture);
    void DrawFrame(RenderQueue& queue, int32_t frame, FloatPoint position, bool mirrorX, bool mirrorY, Color colour);
    void DrawFrameScaled(RenderQueue& queue, int32_t frame, const FloatRect& rect, bool mirrorX, bool mirrorY,
                         float angle, FloatPoint pivot, Color colour);
    // 1 opaque, 0 transparent, -1 when the mask cannot tell; a negative frame throws the int 0.
    int32_t HitTest(int32_t frame, FloatPoint point);
    // Drops the sheets; they load again when next needed.
    void ReleaseImages();

    PoolArray<AnimationFrame> frames;
    PoolArray<ImageTableRef> sheets;
    PoolArray<uint8_t> converted;
    int32_t sheetCount = 0;
    PoolString basePath; // the description file's path without its extension
    FloatRect box{1000000.0f, 1000000.0f, -1000000.0f, -1000000.0f};
    float realWidth = 0.0f;
    float realHeight = 0.0f;
    // Cleared for the level's big pictures: their frames never go into the shared frame atlas.
    uint8_t atlasAllowed = 1;

private:
    void ReadFrame(AnimationXmlReader& reader, AnimationFrame& frame);
    void ReadSpriteAttributes(AnimationXmlReader& reader, AnimationPart& part, int32_t& largestSheet);
    void SetSheetCount(int32_t count);
};

using AnimationRef = ResourceRef<AnimationResource>;

// Reads data\animations.xml and every description file it lists into the animation table.
void LoadAnimationsXml();
// Reads one description file into the animation table.
void LoadAnimationFile(const PoolString& path);
