/*
 * Places an image layer relative to a placement record's position. Init resolves the named image
 * and the editor record, and takes the size from the image's frame box when it has frames.
 * DrawPosition adds the integer offset to the record's coordinates. UpdateBounds and Draw both
 * start from that position. Owners drive the layer by setting offsetX, offsetY and alpha.
 */
#include "game/ambience/AdditionObves.h"

#include "game/level/ObjectJob.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/types/KindEditors.h"

namespace Game
{
AdditionObves::AdditionObves(const char* imagePath, const char* recordName, GameObjectEditor* placement)
{
    Init(imagePath, recordName, placement);
}

void AdditionObves::Init(const char* imagePath, const char* recordName, GameObjectEditor* placement)
{
    // A name the tables lack leaves the layer without a picture rather than failing its owner.
    image = ImageOrBlank(imagePath != nullptr ? imagePath : "");
    editorRecord = AdditionObvesEditor::GetOrCreate(PoolString(recordName != nullptr ? recordName : ""));
    placementRecord = placement;
    // Without a frame, width and height keep their prior values.
    if (image.Get() != nullptr && image->resource.Get() != nullptr && image->resource->FrameCount() > 0)
    {
        const FloatRect frame = image->resource->box;
        width = frame.width;
        height = frame.height;
    }
    alpha = 0.0f;
    offsetX = offsetY = 0;
}

FloatPoint AdditionObves::DrawPosition() const
{
    // Without a placement record, the layer sits at its offset alone.
    const int32_t rx = placementRecord != nullptr ? placementRecord->x : 0;
    const int32_t ry = placementRecord != nullptr ? placementRecord->y : 0;
    return FloatPoint{float(rx + offsetX), float(ry + offsetY)};
}

void AdditionObves::UpdateBounds()
{
    const FloatPoint at = DrawPosition();
    x = at.x;
    y = at.y;
    // With no frames, the bounds are the bare draw position and the size is left as it was.
    if (image.Get() == nullptr || image->resource.Get() == nullptr || image->resource->FrameCount() == 0)
        return;
    const FloatRect frame = image->resource->box;
    x += frame.x;
    y += frame.y;
    width = frame.width;
    height = frame.height;
}

void AdditionObves::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    // The byte wraps above 1, as the layer's owners expect of their fades.
    const uint32_t level = uint32_t(int32_t(alpha * 255.0f)) & 0xFFu;
    image->UpdateFrame();
    image->Draw(queue, DrawPosition(), Color{{255, 255, 255, uint8_t(level * 255u / 255u)}});
}
} // namespace Game

Handle<Game::AdditionObves> CreateAdditionObves(const char* imagePath, const char* recordName, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::AdditionObves>(imagePath, recordName, placement);
}
