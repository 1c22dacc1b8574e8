#include "engine/particles/Pyro.h"

#include "engine/particles/PyroGraphicsAdaptor.h"
#include "engine/particles/PyroSprite.h"
#include "engine/render/RenderServices.h"

#include <functional>
#include <memory>

host::PyroParticleLibrary* gPyroLibrary = nullptr;
PyroParticles::CPyroGraphics* gPyroGraphics = nullptr;

namespace
{

constexpr uint32_t kPyroOptions = 2;

// The renderer's sprite services as they were before pyroInit chained the particle sprites in.
std::function<void()> s_unloadSprites;
std::function<void()> s_reloadSprites;

} // namespace

void pyroInit()
{
    if (gPyroLibrary)
        return;
    auto library = host::PyroParticleLibrary::Create(host::kPyroInterfaceVersion, kPyroOptions);
    auto graphics = std::make_unique<PyroParticles::CPyroGraphics>();
    library->Init(graphics.get());
    gPyroLibrary = library.release();
    gPyroGraphics = graphics.release();

    // Particle sprites are not in the sprite registry yet: a device reset reaches them here.
    grRenderServices& svc = grServices();
    s_unloadSprites = svc.unloadAllSprites;
    s_reloadSprites = svc.reloadAllSprites;
    svc.unloadAllSprites = []
    {
        if (s_unloadSprites)
            s_unloadSprites();
        CPyroSprite::UnloadAll();
    };
    svc.reloadAllSprites = []
    {
        if (s_reloadSprites)
            s_reloadSprites();
        CPyroSprite::ReloadAll();
    };
}

void pyroDone()
{
    if (gPyroLibrary)
    {
        gPyroLibrary->Done();
        delete gPyroLibrary;
        gPyroLibrary = nullptr;
    }
    delete gPyroGraphics;
    gPyroGraphics = nullptr;
    if (s_unloadSprites || s_reloadSprites)
    {
        grServices().unloadAllSprites = s_unloadSprites;
        grServices().reloadAllSprites = s_reloadSprites;
        s_unloadSprites = nullptr;
        s_reloadSprites = nullptr;
    }
}
