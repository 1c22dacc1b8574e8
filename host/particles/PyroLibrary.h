#pragma once

#include "host/particles/PyroDeviceInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host
{

class PyroFile;

// The interface version a program is built against; the library refuses any other.
constexpr uint32_t kPyroInterfaceVersion = 0x0001010F;
// Option bit: keep the shapes that no emitter uses.
constexpr uint32_t kPyroKeepUnusedShapes = 4;

// An open file the program hands the library to read a particle file from.
class PyroInputStream
{
public:
    virtual ~PyroInputStream() = default;
    virtual uint64_t GetSize() = 0;
    // Reads up to bytes; returns how many were read.
    virtual uint32_t Read(void* out, uint32_t bytes) = 0;
};

// The particle library: loads particle files and holds the graphics device they draw through.
class PyroParticleLibrary
{
public:
    // Throws PyroException when the version is not the library's own.
    static std::unique_ptr<PyroParticleLibrary> Create(uint32_t interfaceVersion, uint32_t options);

    ~PyroParticleLibrary();
    PyroParticleLibrary(const PyroParticleLibrary&) = delete;
    PyroParticleLibrary& operator=(const PyroParticleLibrary&) = delete;

    // Takes the device (not owned) and creates the vertex buffer the emitters draw from;
    // throws PyroGraphicsException when the device cannot make it.
    void Init(PyroGraphics::IDevice* device);
    // Deletes every file still loaded and the vertex buffer; the device is left to its owner.
    void Done();

    // Both throw PyroException on failure; the partly read file is deleted first. The file
    // belongs to the caller until it deletes it, or to the library until Done.
    PyroFile* LoadPyroFile(const std::string& path);
    PyroFile* LoadPyroFile(PyroInputStream& stream);

    // How LoadPyroFile (path) reads a file: the host program's own file layer when given
    // (false: the file cannot be read); the disk by the path as given when none is.
    using FileReader = std::function<bool(const std::string& path, std::vector<uint8_t>& bytes)>;
    void SetFileReader(FileReader reader) { reader_ = std::move(reader); }

    uint32_t GetOptions() const { return options_; }
    PyroGraphics::IDevice* GetDevice() const { return device_; }

    // Used by files and emitters.
    void Unregister(PyroFile* file);
    uint32_t NextSeed();
    // Writes quads to the shared vertex buffer and draws them; false when there is none.
    bool DrawQuads(const uint8_t* quads, uint32_t count);

private:
    explicit PyroParticleLibrary(uint32_t options) : options_(options) {}
    PyroFile* Load(const std::vector<uint8_t>& bytes, const std::string* path);

    uint32_t options_;
    PyroGraphics::IDevice* device_ = nullptr;
    PyroGraphics::IVertexBuffer2* buffer_ = nullptr;
    uint32_t cursor_ = 0; // next free quad of the buffer
    uint32_t seed_ = 0x2F6B3A41;
    std::vector<PyroFile*> files_;
    FileReader reader_;
};

} // namespace host
