#include "engine/particles/Pyro.h"

#include "engine/app/MemAlloc.h"
#include "engine/files/FileManager.h"
#include "engine/particles/PyroGraphicsAdaptor.h"

#include <memory>

host::PyroParticleLibrary* gPyroLibrary = nullptr;
PyroParticles::CPyroGraphics* gPyroGraphics = nullptr;

namespace
{

constexpr uint32_t kPyroOptions = 2;

// Particle files are data files like any other: found through the file manager, so engine
// paths, the language folder, case-insensitive names and the resource pack all apply.
bool ReadThroughFileLayer(const std::string& path, std::vector<uint8_t>& bytes)
{
    void* data = nullptr;
    std::uint32_t size = fileLoadToMemory(path.c_str(), &data);
    if (!data)
        return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes.assign(p, p + size);
    memFree(data);
    return true;
}

} // namespace

void pyroInit()
{
    if (gPyroLibrary)
        return;
    auto library = host::PyroParticleLibrary::Create(host::kPyroInterfaceVersion, kPyroOptions);
    library->SetFileReader(ReadThroughFileLayer);
    auto graphics = std::make_unique<PyroParticles::CPyroGraphics>();
    library->Init(graphics.get());
    gPyroLibrary = library.release();
    gPyroGraphics = graphics.release();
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
}
