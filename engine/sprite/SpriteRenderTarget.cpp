#include "engine/render/RenderTarget.h"
#include "engine/sprite/Sprite.h"

namespace
{

// The target's colour texture seen as a piece texture. The target owns the device object, so the
// view never releases it and is deleted with its last reference.
class CTargetTextureView : public CBitmapTexture
{
public:
    explicit CTargetTextureView(const grDeviceTexture& t) : CBitmapTexture(t.width, t.height)
    {
        deviceObject = t.deviceObject;
    }
    ~CTargetTextureView() override { deviceObject = 0; }
    void OnZeroRefs() override { delete this; }
};

} // namespace

CRenderTargetSprite::CRenderTargetSprite(CRenderTarget* target) : m_target(target)
{
    if (m_target)
        m_target->AddRef();
    Load(quality);
    if (requestedPeriod >= 0 && requestedFrames >= 0)
        SplitFrames(requestedPeriod, requestedFrames);
}

CRenderTargetSprite::~CRenderTargetSprite()
{
    Unload();
    if (m_target)
        grReleaseRenderTarget(m_target);
}

void CRenderTargetSprite::Load(int q)
{
    if (loaded)
        Unload();
    quality = q;
    const grDeviceTexture* texture = m_target ? m_target->GetTexture() : nullptr;
    if (!texture)
        return;
    auto* view = new CTargetTextureView(*texture);
    view->AddRef();
    frames.assign(1, CSpriteFrame());
    CSpritePiece piece;
    piece.tx1 = view->width;
    piece.ty1 = view->height;
    piece.texture = view;
    frames[0].pieces.push_back(piece);
    width = fullWidth = int16_t(view->width);
    height = fullHeight = int16_t(view->height);
    loaded = true;
}
