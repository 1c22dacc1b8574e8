#pragma once

#include "host/particles/PyroData.h"
#include "host/particles/PyroDeviceInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace host
{

class PyroParticleLibrary;
class PyroEmitter;

class PyroEmitterPrototype
{
public:
    explicit PyroEmitterPrototype(const PyroEmitterData& data) : data_(&data) {}
    const std::string& GetName() const { return data_->name; }
    const PyroEmitterData& Data() const { return *data_; }

private:
    const PyroEmitterData* data_;
};

// A loaded particle file: its emitter prototypes and, between CreateTextures and
// DestroyTextures, one device texture per shape frame. Emitters made from it must be deleted
// before it.
class PyroFile
{
public:
    PyroFile(PyroParticleLibrary& library, PyroFileData data);
    ~PyroFile();
    PyroFile(const PyroFile&) = delete;
    PyroFile& operator=(const PyroFile&) = delete;

    int GetNumEmitters() const { return int(prototypes_.size()); }
    // Null outside the range.
    const PyroEmitterPrototype* GetEmitter(int index) const;
    // Throws PyroException naming the emitter when the file has none of that name.
    PyroEmitter* CreateEmitter(const std::string& name);

    // A frame whose image cannot be decoded, or that the device refuses, gets no texture and
    // its particles are not drawn.
    void CreateTextures();
    void DestroyTextures();
    // Null when the shape or frame has none.
    PyroGraphics::ITexture* GetTexture(int shape, int frame) const;

    const PyroFileData& Data() const { return data_; }
    PyroParticleLibrary& Library() const { return *library_; }

private:
    PyroParticleLibrary* library_;
    PyroFileData data_;
    std::vector<PyroEmitterPrototype> prototypes_;
    std::vector<std::vector<PyroGraphics::ITexture*>> textures_;
};

} // namespace host
