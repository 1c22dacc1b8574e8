#pragma once

#include "engine/sprite/Sprite.h"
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

// A particle image: a sprite of the engine's sprite registry whose pixels are a private copy of
// the particle kit's 32-bit pixels (R, G, B, A), packed into a particle atlas page while loaded.
// Being registered, it is unloaded and reloaded with every other sprite around a device reset.
class CPyroSprite : public CBaseSprite
{
public:
    // Keeps a copy of width x height x 4 bytes and enters the registry with that size.
    CPyroSprite(const uint8_t* rgba, int width, int height);

    // Uploads the pixel copy; the sprite stays unloaded when no page can take it.
    void Load(int quality) override;
    bool IsFileSprite() const override { return false; }
    bool IsLoaded() const { return loaded; }

    int Width() const { return width; }
    int Height() const { return height; }
    // The area on the page; null while unloaded.
    const CSpritePiece* Piece() const;

private:
    std::vector<uint8_t> m_pixels;
};
