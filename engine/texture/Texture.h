#pragma once

#include "engine/texture/AtlasSlotMap.h"
#include "engine/render/Graphics.h"
#include "engine/render/RefCounter.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>
#include <string>

// What the texture cache asks of the textures it keeps.
class CCachedTextureInterface
{
public:
    virtual ~CCachedTextureInterface() = default;
    virtual void Load() = 0;
    virtual void Unload() = 0;
    virtual int SizeInBytes() = 0;
    virtual void SetLoaded() = 0;
};

// A device texture or surface with its reference count, its place in the texture registry
// and, for atlas pages, the occupancy of its cells.
class CBaseTexture : public gRefCounter, public CCachedTextureInterface, public grDeviceTexture
{
public:
    CBaseTexture(int width = 0, int height = 0, const grPixelFormat* format = nullptr, bool surface = false);
    ~CBaseTexture() override;

    void OnZeroRefs() override;
    virtual bool IsSurface() const = 0;
    virtual bool IsAtlasPage() const { return false; }

    void Load() override {}
    void Unload() override {}
    int SizeInBytes() override { return 0; }
    void SetLoaded() override {}

    // Gives the device object back to the device; the wrapper stays.
    void ReleaseDeviceObject();

    // Width, height and the device object (a texture, or a surface for surfaces) come from
    // grDeviceTexture.
    gTextureSlotMap m_slots;
    const grPixelFormat* m_format = nullptr;

    // Registry bookkeeping.
    std::string m_key;
    bool m_registered = false;

private:
    bool m_surface = false;
};

// Render-target textures and particle bitmaps: no cache behaviour.
class CBitmapTexture : public CBaseTexture
{
public:
    using CBaseTexture::CBaseTexture;
    bool IsSurface() const override { return false; }
};

// Render-target and depth surfaces and the back buffer.
class CSurfaceTexture : public CBaseTexture
{
public:
    CSurfaceTexture(int width = 0, int height = 0) : CBaseTexture(width, height, nullptr, true) {}
    bool IsSurface() const override { return true; }
};

// A texture kept in the texture cache; construction appends it as the most recently used.
class CCachedTexture : public CBaseTexture
{
public:
    CCachedTexture(int width, int height, const grPixelFormat* format);
    ~CCachedTexture() override;

    bool IsSurface() const override { return false; }
    bool IsAtlasPage() const override { return true; }
    void Load() override;
    int SizeInBytes() override;

    // Links of the cache list.
    CCachedTexture* m_next = nullptr;
    CCachedTexture* m_prev = nullptr;

protected:
    int BytesPerTexel() const;
};

// A shared page of packed sprite pieces.
class CSoftwareAtlasTexture : public CCachedTexture
{
public:
    using CCachedTexture::CCachedTexture;
};

// A texture filled from an image file, which can be unloaded and read again.
class CRegularTexture : public CCachedTexture
{
public:
    CRegularTexture(int width, int height, const grPixelFormat* format, const char* fileName);

    bool IsAtlasPage() const override { return false; }
    void Load() override;
    void Unload() override { m_loaded = false; }
    int SizeInBytes() override;
    void SetLoaded() override { m_loaded = true; }

    const std::string& GetFileName() const { return m_fileName; }
    uint32_t GetNameHash() const { return m_nameHash; }
    bool IsLoaded() const { return m_loaded; }

private:
    std::string m_fileName;
    uint32_t m_nameHash = 0;
    bool m_loaded = false;
};
