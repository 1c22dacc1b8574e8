/*
 * Implements the file-backed sprite base: its paths, lazy loading at the stored quality, splitting
 * a loaded image into horizontal bands as animation frames, choosing a frame from a time, and
 * handing pieces to the renderer. Each piece holds a texture reference. FreeFrames either returns
 * the cells through grReleasePiece or drops one reference per piece. A SplitFrames call stores its
 * request, and EnsureLoaded applies it again after every Load.
 */
#include "engine/sprite/Sprite.h"

#include "engine/render/RenderBatch.h"
#include "engine/texture/TextureCache.h"
#include "engine/files/DiskPath.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr size_t kMaxPathChars = 65534;

// Null or empty gives null. At most 65534 characters are copied, and only relative paths are
// lower-cased.
std::unique_ptr<std::string> copyPath(const char* path)
{
    if (!path || !path[0])
        return nullptr;
    auto copy = std::make_unique<std::string>(path, strnlen(path, kMaxPathChars));
    if (!fileIsRootedPath(copy->c_str()))
        for (char& c : *copy)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
    return copy;
}

} // namespace

CBaseSprite::CBaseSprite() = default;

CBaseSprite::~CBaseSprite()
{
    // Derived loaders are gone by now; only the base part unloads.
    CBaseSprite::Unload();
}

const char* CBaseSprite::GetName() const
{
    return imagePath ? imagePath->c_str() : nullptr;
}

void CBaseSprite::EnsureLoaded()
{
    if (loaded)
        return;
    Load(quality);
    // The last SplitFrames request is applied again after each load.
    if (requestedPeriod >= 0 && requestedFrames >= 0)
        SplitFrames(requestedPeriod, requestedFrames);
}

void CBaseSprite::SetFiles(const char* image, const char* alpha)
{
    imagePath = copyPath(image);
    alphaPath = copyPath(alpha);
    // The hash comes from the image name only.
    nameHash = sprNameHash(GetName());
}

void CBaseSprite::SetQuality(int q)
{
    Unload();
    const char* name = GetName();
    if (!name || !name[0])
        return;
    // When the cache budget applies and the size is known, only the quality is stored, and loading
    // waits for EnsureLoaded.
    if (grTextureCacheBudgetApplies() && ProbeSize())
    {
        quality = q;
        return;
    }
    Load(q);
}

void CBaseSprite::FreeFrames(CSpriteFrames& list, bool freeCells)
{
    for (CSpriteFrame& frame : list)
        for (CSpritePiece& piece : frame.pieces)
        {
            if (!piece.texture)
                continue;
            // Cells are released through the renderer, or one reference is dropped when
            // SplitFrames has copied the pieces into bands holding their own references.
            if (freeCells)
                grReleasePiece(piece);
            else
            {
                CBaseTexture* texture = piece.texture;
                piece.texture = nullptr;
                texture->Release();
            }
        }
    list.clear();
}

void CBaseSprite::Unload()
{
    if (!loaded)
        return;
    // Pending draws are flushed before freeing textures they may still use.
    grFlush();
    FreeFrames(frames, true);
    loaded = false;
}

void CBaseSprite::SplitFrames(int periodMs, int count)
{
    requestedPeriod = periodMs;
    requestedFrames = count;
    animPeriod = uint16_t(periodMs);
    if (count <= 0)
        return;
    // Before loading, only empty placeholder frames are made, so FrameCount already reports the
    // count.
    if (frames.empty())
    {
        frames.resize(size_t(count));
        return;
    }
    if (size_t(count) == frames.size())
        return;

    // For example, fullHeight 100 and count 4 give bands of 25 rows: [0,25), [25,50) and so on.
    int bandHeight = int(std::lround(double(fullHeight) / double(count)));
    height = int16_t(bandHeight);
    CSpriteFrames bands(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        int top = k * bandHeight;
        int bottom = std::min<int>(fullHeight, (k + 1) * bandHeight);
        for (const CSpriteFrame& old : frames)
            for (const CSpritePiece& p : old.pieces)
            {
                int pw = p.tx1 - p.tx0, ph = p.ty1 - p.ty0;
                // A piece is skipped if it starts past the width, has x + width == 0, or misses
                // this band vertically.
                if (p.x >= width || p.x + pw == 0 || !(p.y < bottom && top < p.y + ph))
                    continue;
                CSpritePiece n;
                n.padX = p.padX;
                n.padY = p.padY;
                n.x = p.x;
                n.tx0 = p.tx0;
                if (p.y > top)
                {
                    n.y = int16_t(p.y - top);
                    n.ty0 = p.ty0;
                }
                else
                {
                    n.y = 0;
                    // A piece starting above the band is trimmed by moving its texture top down by
                    // the same number of rows.
                    n.ty0 = uint16_t(p.ty0 + top - p.y);
                }
                // Each piece is clipped to the sprite width and the band bottom in texture
                // coordinates.
                n.tx1 = p.x + pw < width ? p.tx1 : uint16_t(width + p.tx0 - p.x);
                n.ty1 = p.y + ph < bottom ? p.ty1 : uint16_t(bottom + p.ty0 - p.y);
                n.texture = p.texture;
                // Each band copy adds a reference, so releasing the old frames below leaves the
                // textures alive.
                if (n.texture)
                    n.texture->AddRef();
                bands[size_t(k)].pieces.push_back(n);
            }
    }
    FreeFrames(frames, false);
    frames = std::move(bands);
}

int CBaseSprite::GetFrameAt(int timeMs)
{
    EnsureLoaded();
    int64_t n = int64_t(frames.size());
    int64_t p = animPeriod;
    if (!n || !p)
        return 0;
    // With period 1000, 4 frames and t=1250, the frame is 250*4/1000 = 1. Negative times use their
    // absolute value, so -250 also gives 1.
    return int((std::llabs(int64_t(timeMs)) % p) * n / p);
}

int CBaseSprite::PieceCount(int frame) const
{
    return frame >= 0 && size_t(frame) < frames.size() ? int(frames[size_t(frame)].pieces.size()) : 0;
}

grSpritePiece CBaseSprite::Piece(int frame, int index) const
{
    // The caller must pass frame < FrameCount() and index < PieceCount(frame).
    const CSpritePiece& p = frames[size_t(frame)].pieces[size_t(index)];
    grSpritePiece out;
    out.offsetX = p.x;
    out.offsetY = p.y;
    out.tx0 = p.tx0;
    out.ty0 = p.ty0;
    out.tx1 = p.tx1;
    out.ty1 = p.ty1;
    out.mirrorX = p.mirrorX != 0;
    out.mirrorY = p.mirrorY != 0;
    out.texture = p.texture;
    return out;
}
