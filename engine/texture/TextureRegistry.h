#pragma once

#include "engine/texture/Texture.h"

#include <functional>
#include <string>

// The texture registry: every texture the engine made, keyed by its normalised file name
// (ASCII letters lower-cased, '/' turned into '\') or, without a name, by a running counter.

// The registry key of a name.
std::string grTextureKey(const char* name);

void grRegisterTexture(const char* name, CBaseTexture* texture);
// The registered texture of that name, or null; no reference is added.
CBaseTexture* grFindTexture(const char* name);
// Removes a registered texture, releases its device object and deletes it; a texture that
// is not registered is left alone.
void grReleaseTexture(CBaseTexture* texture);
// Visits the registered textures in registry order (insertion order).
void grForEachTexture(const std::function<void(CBaseTexture*)>& visit);
int grTextureCount();
// The first registered texture, in registry order, that the test accepts; the test must not
// change the registry.
CBaseTexture* grFindTextureIf(const std::function<bool(CBaseTexture*)>& test);
// Device reset and shutdown: surfaces release their device objects, then every registered
// texture is deleted and the registry emptied.
void grReleaseAllTextures();

// A device texture of one level, or 0 unless width and height are powers of two from 2
// to 32768 within the device's limits.
host::GpuTexture grCreateTexture(int width, int height, const grPixelFormat* format);
// An existing texture of that name with one reference added, else a new registered
// CRegularTexture of that size (loaded when asked); null when no device texture can be made.
CBaseTexture* grGetRegularTexture(const char* name, int width, int height, const grPixelFormat* format,
                                  bool asLoaded);
CSoftwareAtlasTexture* grCreateAtlasTexture(int width, int height, const grPixelFormat* format);
// Registered wrappers without a device object; the caller attaches one.
CBitmapTexture* grCreateBitmapTexture(int width, int height);
CSurfaceTexture* grCreateSurfaceTexture(int width, int height);
// Creates the device texture of a caller-built texture and registers it; on failure the
// object is deleted and null returned.
CBaseTexture* grAttachTexture(CBaseTexture* texture);
