#pragma once

#include "engine/texture/AtlasPack.h"
#include "engine/texture/Texture.h"

#include <cstdint>
#include <vector>

// An atlas page for particle images. All pages form one list, newest first; a page leaves the
// list when it is released or deleted.
class CPyroBitmapTexture : public CBitmapTexture
{
public:
    CPyroBitmapTexture(int width, int height, const grPixelFormat* format);
    ~CPyroBitmapTexture() override;
    void OnZeroRefs() override;

    static CPyroBitmapTexture* First() { return s_first; }
    CPyroBitmapTexture* Next() const { return m_next; }

private:
    void Unlink();

    static CPyroBitmapTexture* s_first;
    CPyroBitmapTexture* m_next = nullptr;
};

// A particle image: a private copy of the particle kit's 32-bit pixels (R, G, B, A) packed
// into a particle atlas page while loaded. Until the engine's sprite registry exists, the
// particle sprites keep their own list so that a device reset unloads and reloads them.
class CPyroSprite
{
public:
    // Keeps a copy of width x height x 4 bytes.
    CPyroSprite(const uint8_t* rgba, int width, int height);
    ~CPyroSprite();
    CPyroSprite(const CPyroSprite&) = delete;
    CPyroSprite& operator=(const CPyroSprite&) = delete;

    // Uploads the pixel copy when not loaded; false when no page can take it.
    bool EnsureLoaded();
    bool Load();
    // Gives the area back to its page and drops the page.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The area on the page; its texture is null while unloaded.
    const CSpritePiece* Piece() const;

    // Device reset: every particle sprite unloaded, then uploaded again.
    static void UnloadAll();
    static void ReloadAll();
    static int Count();

private:
    std::vector<uint8_t> m_pixels;
    int m_width;
    int m_height;
    bool m_loaded = false;
    CSpriteFrames m_frames;
};
