/*
 * Implements the texture wrapper classes. The base class gives its device object back when
 * destroyed and hands itself to the registry when its references reach zero. Cached textures join
 * the texture cache's recency list when built and leave it when destroyed. Regular textures read
 * their image file on demand into the locked device texture, then mark themselves as most recently
 * used and may shrink the cache.
 */
#include "engine/texture/Texture.h"

#include "engine/image/ImageLoad.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "engine/texture/TextureRegistry.h"
#include "engine/texture/TextureUpload.h"

CBaseTexture::CBaseTexture(int width, int height, const grPixelFormat* format, bool surface)
    : m_format(format), m_surface(surface)
{
    this->width = uint16_t(width);
    this->height = uint16_t(height);
}

CBaseTexture::~CBaseTexture()
{
    ReleaseDeviceObject();
}

void CBaseTexture::ReleaseDeviceObject()
{
    host::GpuDevice* device = grGetDevice();
    // With no created device, the handle is only forgotten.
    if (deviceObject && device && device->IsCreated())
    {
        if (m_surface)
            device->ReleaseSurface(deviceObject);
        else
            device->ReleaseTexture(deviceObject);
    }
    // The handle is zeroed in every case, so a second call, such as the destructor after
    // grReleaseTexture, does nothing.
    deviceObject = 0;
}

void CBaseTexture::OnZeroRefs()
{
    // grReleaseTexture deletes only registered textures; an unregistered one is left as it is at
    // zero references.
    grReleaseTexture(this);
}

CCachedTexture::CCachedTexture(int width, int height, const grPixelFormat* format)
    : CBaseTexture(width, height, format)
{
    grTextureCache().Append(this);
}

CCachedTexture::~CCachedTexture()
{
    grTextureCache().Unlink(this);
}

void CCachedTexture::Load()
{
    grTouchTexture(this);
}

int CCachedTexture::BytesPerTexel() const
{
    // A format whose fourth bits entry is above zero counts 4 bytes per texel. Any other format,
    // or a null one, counts 3.
    return m_format && m_format->bits[3] > 0 ? 4 : 3;
}

int CCachedTexture::SizeInBytes()
{
    // A 256 x 256 texture at 4 bytes counts 262,144.
    return width * height * BytesPerTexel();
}

CRegularTexture::CRegularTexture(int width, int height, const grPixelFormat* format, const char* fileName)
    : CCachedTexture(width, height, format), m_fileName(fileName ? fileName : ""), m_nameHash(sprNameHash(fileName))
{
}

int CRegularTexture::SizeInBytes()
{
    // An unloaded regular texture counts 0, so Unload lowers the cache total.
    return m_loaded ? CCachedTexture::SizeInBytes() : 0;
}

void CRegularTexture::Load()
{
    if (m_loaded)
        return;
    std::unique_ptr<cFileImage> image, alpha;
    std::string maskPath = imgAlphaMaskPath(m_fileName.c_str());
    // On failure m_loaded stays false, so the next Load tries again.
    if (imgLoadWithAlpha(m_fileName.c_str(), maskPath.c_str(), image, alpha) != 0)
    {
        imgReportMissingFile(m_fileName.c_str());
        return;
    }
    // When only one image comes back, it is used as the picture with no mask.
    cFileImage* picture = image ? image.get() : alpha.get();
    cFileImage* mask = image ? alpha.get() : nullptr;
    int pitch = 0;
    if (uint8_t* bits = grLockTexture(this, &pitch))
    {
        grCopyImageToTexture(m_format, picture, mask, 0, 0, width, height, bits, 0, 0,
                             m_format ? m_format->bytesPerPixel : 4, pitch);
        grUnlockTexture(this);
    }
    // The texture counts as loaded even when locking fails.
    m_loaded = true;
    grTouchTexture(this);
    // This texture was just moved to the most recently used end, so a shrink reaches it last.
    if (grTextureCacheBudgetApplies())
        grShrinkTextureCache();
}
