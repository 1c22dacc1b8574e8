/*
 * Loads a numbered pair of world-map pictures, one in colour and one gray, and draws one of them
 * at the position of its placement record. The map sets completed to switch to the colour picture.
 * UpdateBounds takes the hit box from the colour picture's frame, so an attraction without
 * pictures keeps whatever box it had.
 */
#include "game/screens/MapAttraction.h"

#include "game/gui/ControlDraw.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/types/Editor.h"

namespace Game
{
MapAttraction::MapAttraction(ObjectEditor* editorRecord)
{
    layer = 2;
    // A null record counts as variant -1, so no pictures are loaded.
    const int32_t variant = editorRecord != nullptr ? editorRecord->variant : -1;
    // Only the ten pictures exist; another variant has nothing to show.
    if (variant >= 0 && variant <= 9)
        Init(variant);
}

void MapAttraction::Init(int32_t variant)
{
    PoolString name("data\\images\\map\\big_map_objects\\");
    // Variant 3 gives a colour name ending in 4. The suffix is then appended to the same string,
    // so the gray name ends in 4_gray.
    name.Append(PoolString::FromInt(variant + 1));
    colourImage = MakeAnimation(name.CStr());
    name.Append(PoolString("_gray"));
    grayImage = MakeAnimation(name.CStr());
    completed = false;
    layer = 2;
}

void MapAttraction::UpdateBounds()
{
    if (!colourImage.Get())
        return;
    const FloatRect box = FrameOf(colourImage);
    const FloatPoint anchor = placementRecord ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                              : FloatPoint(0.0f, 0.0f);
    x = anchor.x + box.x;
    y = anchor.y + box.y;
    width = box.width;
    height = box.height;
}

void MapAttraction::Draw(RenderQueue& queue)
{
    const FloatPoint anchor = placementRecord ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                              : FloatPoint(0.0f, 0.0f);
    // When a gray picture exists, the completed state chooses between the two; with only a colour
    // picture, that one is always shown.
    if (grayImage.Get())
        (completed ? colourImage : grayImage)->Draw(queue, anchor, kWhite);
    else if (colourImage.Get())
        colourImage->Draw(queue, anchor, kWhite);
}
} // namespace Game

Handle<Game::MapAttraction> CreateMapAttraction(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::MapAttraction>(editorRecord);
}

Handle<Game::MapAttraction> CastToMapAttraction(const Handle<>& handle)
{
    return CheckedCast<Game::MapAttraction>(handle);
}
