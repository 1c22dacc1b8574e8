#pragma once
// Sprites: named, reference-counted drawable images made of frames of pieces on textures, shared
// through one registry keyed by normalised name.

#include "engine/texture/AtlasPack.h"
#include "engine/render/RenderSprite.h"

#include <cstdint>
#include <memory>
#include <string>

class cFileImage;
class CRenderTarget;
class SpriteXml;

class CSprite
{
public:
    virtual ~CSprite() = default;
    virtual void EnsureLoaded() = 0;
    virtual const char* GetName() const { return nullptr; }
};

class CBaseSprite : public CSprite, public grDrawableSprite
{
public:
    CBaseSprite();
    ~CBaseSprite() override;
    CBaseSprite(const CBaseSprite&) = delete;
    CBaseSprite& operator=(const CBaseSprite&) = delete;

    void EnsureLoaded() override;
    // The image path; null when the sprite has none.
    const char* GetName() const override;
    virtual void Load(int quality);
    virtual void Unload();
    virtual bool IsFileSprite() const { return true; }

    void SetFiles(const char* imagePath, const char* alphaPath);
    void SetQuality(int quality);
    void SplitFrames(int periodMs, int frames);
    int GetFrameAt(int timeMs);
    // Reads the size without loading pixels; false when neither description nor image header is found.
    bool ProbeSize();

    // Drawing interface.
    void LoadForDrawing() override { EnsureLoaded(); }
    int Width() const override { return width; }
    int Height() const override { return height; }
    int FrameCount() const override { return int(frames.size()); }
    int Period() const override { return animPeriod; }
    int PieceCount(int frame) const override;
    grSpritePiece Piece(int frame, int index) const override;

    int16_t width = 0;
    int16_t height = 0;
    int refCount = 1;
    std::unique_ptr<std::string> imagePath; // null when none
    std::unique_ptr<std::string> alphaPath;
    bool loaded = false;
    int quality = 0;
    int requestedPeriod = -1;
    int requestedFrames = -1;
    CSpriteFrames frames;
    uint16_t animPeriod = 0;
    int16_t fullWidth = 0;
    int16_t fullHeight = 0;
    uint32_t nameHash = 0;

    // Registry bookkeeping.
    std::string registryKey;
    bool registered = false;

protected:
    void LoadPlainImage();
    void LoadFromDescription(const SpriteXml& doc);
    bool LoadPieceImage(const char* path, CSpritePiece& piece, bool grow);
    void UploadPiece(const CSpritePiece& piece, cFileImage* image, cFileImage* alpha);
    int AddRegularPiece(const char* path, int frame, int piece, const grPixelFormat* format, int x0, int y0,
                        int x1, int y1);
    void FreeFrames(CSpriteFrames& list, bool freeCells);
};

// A sprite showing an off-screen render target's texture.
class CRenderTargetSprite : public CBaseSprite
{
public:
    explicit CRenderTargetSprite(CRenderTarget* target);
    ~CRenderTargetSprite() override;

    void Load(int quality) override;
    bool IsFileSprite() const override { return false; }
    CRenderTarget* Target() const { return m_target; }

private:
    CRenderTarget* m_target;
};

// 0 for a null or empty name; else MurmurHash2 (seed 12345) of the name as registry keys spell it
// (ASCII letters lower-cased, '/' turned into '\', at most 259 characters).
uint32_t sprNameHash(const char* name);
// The registry key of a name.
std::string sprRegistryKey(const char* name);
// The smallest power of two not below n (1 for 0).
int nextPow2(int n);

CBaseSprite* sprLoad(const char* name, const char* alphaPath, int quality);
CBaseSprite* sprLoadByName(const char* name, const char* alphaPath);
CBaseSprite* sprLoadFile(CBaseSprite* sprite, const char* name, const char* alphaPath, int quality);
void sprAddRef(CBaseSprite* sprite);
void sprRelease(CBaseSprite* sprite);
int sprGetFrameCount(CBaseSprite* sprite);
int sprGetAnimTime(CBaseSprite* sprite);
int sprSetAnimation(CBaseSprite* sprite, int periodMs, int frameCount);
CBaseSprite* sprCreateFromRenderTarget(CRenderTarget* target);
void sprRegisterSized(CBaseSprite* sprite, int width, int height);
void sprUnloadUsers(CBaseTexture* texture);

// Registry: enters a sprite under a name (null or empty: a running counter), finds one by name.
void sprRegister(const char* name, CBaseSprite* sprite);
CBaseSprite* sprFind(const char* name);
int sprCount();
// Device reset and shutdown: unload every registered sprite, load every one again, delete all.
void sprUnloadAll();
void sprReloadAll();
void sprDeleteAll();
// The sprite lines of the statistics dump, one per registered sprite, to the error log.
void sprDumpRegistry();
