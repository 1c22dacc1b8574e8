/*
 * Playback of a sprite-sheet animation. Each constructor binds an AnimationResource, either by
 * name through the animation table, directly, or through a metadata record, and starts the
 * playback state at frame 0 with a frame time of 0.1 s and no repeat limit. Owners move time on
 * with Advance, which keeps the previous frame for HasLooped. UpdateFrame turns elapsed time, play
 * mode and repeat count into the frame index, and every draw call recomputes it before handing the
 * frame to the resource, adding the record's offset.
 */
#include "game/presentation/Animation.h"

#include "game/app/GameFailure.h"
#include "game/metadata/Presentation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <climits>

namespace Game
{
Animation::Animation(AnimationRef resource, uint8_t mirrorX, uint8_t mirrorY)
{
    InitFromResource(resource, mirrorX, mirrorY);
}

Animation::Animation(const MetadataNative::Animation* descriptor) : descriptor(descriptor)
{
    // Zeroed before Refresh so that any record revision other than 0 binds the sheet at once; a
    // record still at revision 0 leaves the animation without a sheet until its counter moves.
    seenChangeCount = 0;
    Refresh();
    mirrorX = 0;
    mirrorY = 0;
    elapsed = 0.0f;
    frameTime = 0.1f;
    frame = 0;
    previousFrame = 0;
    cycleCount = 0;
    repeatCount = -1;
    playMode = 0;
}

Animation::Animation(const PoolString& name, uint8_t mirrorX)
{
    InitByName(name, mirrorX);
}

void Animation::InitByName(const PoolString& name, uint8_t mirror)
{
    descriptor = nullptr;
    ResourceTableRef<AnimationResource> found = GetAnimation(name);
    // A caller that can do without the picture catches the throw; one that cannot lets it end the
    // program, which then names the picture.
    if (!found)
    {
        NoteUnloadableFile("animation", name.CStr());
        throw 0;
    }
    resource = AnimationRef(found.Get());
    mirrorX = mirror;
    mirrorY = 0;
    elapsed = 0.0f;
    frameTime = 0.1f;
    frame = 0;
    previousFrame = 0;
    cycleCount = 0;
    repeatCount = -1;
    playMode = 0;
}

void Animation::InitFromResource(AnimationRef from, uint8_t mx, uint8_t my)
{
    descriptor = nullptr;
    resource = from;
    mirrorX = mx;
    mirrorY = my;
    elapsed = 0.0f;
    frameTime = 0.1f;
    frame = 0;
    previousFrame = 0;
    cycleCount = 0;
    repeatCount = -1;
    playMode = 0;
}

void Animation::Refresh()
{
    // When the record's path no longer resolves, the resource becomes empty and nothing draws; the
    // counter is still taken, so the lookup waits for the next revision.
    if (!descriptor || descriptor->revision == seenChangeCount)
        return;
    resource = AnimationRef(GetAnimation(descriptor->Path).Get());
    seenChangeCount = descriptor->revision;
}

// Only the playback position restarts; mode, frame time, repeat count and mirroring stay.
void Animation::Reset()
{
    elapsed = 0.0f;
    frame = 0;
    previousFrame = 0;
    cycleCount = 0;
}

void Animation::UpdateFrame()
{
    if (!resource)
        return;
    const int32_t count = resource->FrameCount();
    if (count == 0)
    {
        frame = 0;
        cycleCount = 0;
        return;
    }
    // Mode 0 plays as 1, and so does a single frame. A ping-pong pass is 2*count-2 steps long and
    // indices past the last frame fold back to 2*count-2-f: with 4 frames mode 3 shows
    // 0,1,2,3,2,1, mode 4 shows 1,2,3,2,1,0 and mode 2 shows 3,2,1,0.
    int32_t mode = playMode == 0 ? 1 : playMode;
    if (count <= 1)
        mode = 1;
    const int32_t n = mode == 3 || mode == 4 ? 2 * count - 2 : count;
    // A frame time of 0, or a time beyond any step number, leaves the frame where it is.
    if (frameTime == 0.0f)
        return;
    const float steps = elapsed / frameTime;
    if (!(steps > float(INT_MIN) && steps < float(INT_MAX)))
        return;
    int32_t t = int32_t(steps);
    // With a repeat limit the step stops at the last step of the last pass: 4 frames forwards with
    // repeatCount 2 hold at step 7, which is frame 3 with cycleCount 1.
    if (repeatCount >= 1 && int64_t(t) >= int64_t(n) * repeatCount)
        t = int32_t(int64_t(n) * repeatCount - 1);
    cycleCount = t / n;
    // An unknown mode still updates cycleCount but leaves frame where it is.
    if (mode < 1 || mode > 4)
        return;
    const int32_t d = t % n;
    int32_t f = mode == 1 || mode == 3 ? d : n - 1 - d;
    if (f >= count)
        f = 2 * count - 2 - f;
    frame = f;
}

bool Animation::HasLooped() const
{
    if (!resource)
        return false;
    const int32_t count = resource->FrameCount();
    // Each case looks for the first step of a new pass in its mode, using previousFrame, which
    // only Advance records: forwards last then 0, backwards 0 then last, ping-pong 1 then 0, and
    // from the far end 0 then 1.
    switch (playMode)
    {
    case 2:
        return frame == count - 1 && previousFrame == 0;
    case 3:
        return frame == 0 && previousFrame == 1;
    case 4:
        return frame == 1 && previousFrame == 0;
    default:
        return frame == 0 && previousFrame == count - 1;
    }
}

// Only record-bound animations carry an offset; the others draw at the given point.
FloatPoint Animation::Offset() const
{
    if (!descriptor)
        return {0.0f, 0.0f};
    return {float(descriptor->Offset.x), float(descriptor->Offset.y)};
}

void Animation::Draw(RenderQueue& queue, FloatPoint p, Color colour)
{
    if (!resource)
        return;
    UpdateFrame();
    const FloatPoint o = Offset();
    resource->DrawFrame(queue, frame, {p.x + o.x, p.y + o.y}, mirrorX, mirrorY, colour);
}

void Animation::DrawBottomPart(RenderQueue& queue, FloatPoint p, float fraction, Color colour)
{
    if (!resource || fraction <= 0.0f)
        return;
    if (fraction >= 1.0f)
    {
        Draw(queue, p, colour);
        return;
    }
    UpdateFrame();
    AnimationResource& sheet = *resource.Get();
    if (frame < 0 || frame >= sheet.frames.Count() || colour.bytes[3] == 0)
        return;
    const FloatPoint o = Offset();
    // The cut runs across the frame's box: everything above it stays out.
    const float cut = sheet.box.y + sheet.box.height * (1.0f - fraction);
    const AnimationFrame& parts = sheet.frames.ItemAt(frame);
    for (int32_t i = 0; i < parts.Count(); ++i)
    {
        const AnimationPart& part = parts.ItemAt(i);
        // Parts wholly above the cut are skipped, and so are parts without height, which also
        // keeps the division below off zero.
        if (part.y + part.height <= cut || part.height <= 0.0f)
            continue;
        FloatRect texture;
        ImageTableRef image = sheet.GetPartTexture(part, texture);
        // Example: a box with top 0 and height 100 at fraction 0.25 cuts at 75. A part at y 50
        // with height 50 then loses its upper 25, is drawn from y 75 with height 25, and its
        // texture starts half way down.
        const float hidden = std::max(0.0f, cut - part.y);
        const float share = hidden / part.height;
        FloatRect rect{part.x + p.x + o.x, part.y + hidden + p.y + o.y, part.width, part.height - hidden};
        texture.y += texture.height * share;
        texture.height -= texture.height * share;
        queue.DrawImageBatched(image.Get(), rect, texture, colour);
    }
}

void Animation::DrawScaled(RenderQueue& queue, const FloatRect& rect, float angle, FloatPoint pivot, Color colour)
{
    if (!resource)
        return;
    UpdateFrame();
    const FloatPoint o = Offset();
    // The scaled rectangle moves by the record's offset too; its size is unchanged.
    const FloatRect moved{rect.x + o.x, rect.y + o.y, rect.width, rect.height};
    resource->DrawFrameScaled(queue, frame, moved, mirrorX, mirrorY, angle, pivot, colour);
}
} // namespace Game

int32_t CreateAnimationByName(const char* name)
{
    Handle<Game::Animation> created = CreateNamedAnimation(PoolString(name));
    // The slot goes out carrying the reference; the handle drops its own.
    MemoryManager::AddReference(created.Slot());
    return created.Slot();
}

Handle<Game::Animation> CreateNamedAnimation(const PoolString& name)
{
    return CreateObject<Game::Animation>(name, uint8_t{0});
}

Handle<Game::Animation> CreateAnimationWithMode(const PoolString& name, uint8_t mode)
{
    return CreateObject<Game::Animation>(name, mode);
}

Handle<Game::Animation> CreateAnimationFromResource(AnimationResource* resource)
{
    return CreateObject<Game::Animation>(AnimationRef(resource), uint8_t{0}, uint8_t{0});
}

Handle<Game::Animation> CreateAnimationFromResourceWithMode(AnimationResource* resource, uint8_t mode)
{
    return CreateObject<Game::Animation>(AnimationRef(resource), mode, uint8_t{0});
}

Handle<Game::Animation> CreateAnimationFromRecord(const MetadataNative::Animation* descriptor)
{
    return CreateObject<Game::Animation>(descriptor);
}
