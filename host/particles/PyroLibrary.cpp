/*
 * Holds the library object that loads particle files and draws particles for all emitters. Create
 * checks the caller's interface version before constructing. Init takes the device and makes one
 * vertex buffer of kBufferQuads quads; DrawQuads fills it in batches, wrapping like a ring. Both
 * LoadPyroFile overloads collect the bytes and pass them to Load, which parses, resolves, requires
 * every byte to be used and records the new file, so Done can delete any the caller has not.
 * NextSeed gives emitters their seeds.
 */
#include "host/particles/PyroLibrary.h"

#include "host/particles/PyroArchive.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroFormat.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace host
{

namespace
{

constexpr uint32_t kBufferQuads = 512;

std::string VersionText(uint32_t v)
{
    // Major, minor and build come from the top 16 bits and the next two bytes, e.g. 0x0001010F
    // reads as 1.1.15.
    return std::to_string(v >> 16) + "." + std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

} // namespace

std::unique_ptr<PyroParticleLibrary> PyroParticleLibrary::Create(uint32_t interfaceVersion, uint32_t options)
{
    if (interfaceVersion != kPyroInterfaceVersion)
        throw PyroException(
            "Incompatible Pyro.dll and SDK version (DLL = " + VersionText(kPyroInterfaceVersion) +
            ", SDK = " + VersionText(interfaceVersion) + ")");
    return std::unique_ptr<PyroParticleLibrary>(new PyroParticleLibrary(options));
}

PyroParticleLibrary::~PyroParticleLibrary()
{
    Done();
}

void PyroParticleLibrary::Init(PyroGraphics::IDevice* device)
{
    device_ = device;
    if (!device_)
        return;
    device_->Initialize();
    PyroGraphics::IVertexBuffer2* buffer = nullptr;
    // The buffer holds four vertices per quad; a failure leaves no device, so DrawQuads and
    // CreateTextures do nothing afterwards.
    if (device_->CreateVertexBuffer2(&buffer, kBufferQuads * 4, PyroGraphics::kVertexBytes, 0) != 0 ||
        !buffer)
    {
        delete buffer;
        device_ = nullptr;
        throw PyroGraphicsException("Can't particles vertex buffer");
    }
    buffer_ = buffer;
    cursor_ = 0;
}

void PyroParticleLibrary::Done()
{
    std::vector<PyroFile*> files;
    // Swapping first means each file's destructor, which calls Unregister, erases from the now
    // empty files_ rather than from the vector being walked.
    files.swap(files_);
    for (PyroFile* f : files)
        delete f;
    delete buffer_;
    buffer_ = nullptr;
    device_ = nullptr;
}

void PyroParticleLibrary::Unregister(PyroFile* file)
{
    std::erase(files_, file);
}

uint32_t PyroParticleLibrary::NextSeed()
{
    // A 32-bit linear congruential step that wraps modulo 2^32, so the same order of calls yields
    // the same seeds.
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_;
}

bool PyroParticleLibrary::DrawQuads(const uint8_t* quads, uint32_t count)
{
    if (!device_ || !buffer_)
        return false;
    while (count > 0)
    {
        uint32_t n = std::min(count, kBufferQuads);
        // A batch that does not fit after the cursor starts again at 0: with the cursor at 500 and
        // 20 quads, they go to quads 0 to 19 and the cursor becomes 20.
        if (cursor_ + n > kBufferQuads)
            cursor_ = 0;
        // A nonzero Write stops the loop; batches already drawn stay drawn.
        if (buffer_->Write(cursor_ * PyroGraphics::kQuadBytes, quads, n * PyroGraphics::kQuadBytes) != 0)
            return false;
        device_->DrawQuads2(buffer_, cursor_, n);
        cursor_ += n;
        quads += size_t(n) * PyroGraphics::kQuadBytes;
        count -= n;
    }
    return true;
}

PyroFile* PyroParticleLibrary::LoadPyroFile(const std::string& path)
{
    // A file reader, when set, replaces the disk entirely, even when it fails.
    if (reader_)
    {
        std::vector<uint8_t> bytes;
        if (!reader_(path, bytes))
            throw PyroException("Unable to open .pyro file '" + path + "'");
        return Load(bytes, &path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PyroException("Unable to open .pyro file '" + path + "'");
    std::vector<uint8_t> bytes;
    char chunk[65536];
    // The final read fails on a short chunk yet still sets gcount, so the last bytes are still
    // appended.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    return Load(bytes, &path);
}

PyroFile* PyroParticleLibrary::LoadPyroFile(PyroInputStream& stream)
{
    // Read in chunks up to the stated size, so a wrong size costs no more than the data.
    uint64_t size = stream.GetSize();
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    while (bytes.size() < size)
    {
        uint32_t want = uint32_t(std::min<uint64_t>(sizeof chunk, size - bytes.size()));
        uint32_t got = stream.Read(chunk, want);
        bytes.insert(bytes.end(), chunk, chunk + std::min(got, want));
        // A short read ends the loop, and the bytes may fall short of the stated size; the parser
        // then reports a short read.
        if (got < want)
            break;
    }
    try
    {
        return Load(bytes, nullptr);
    }
    catch (const PyroArchiveException& e)
    {
        // This overload turns short-read errors into plain PyroException, so its callers never see
        // PyroArchiveException.
        throw PyroException(e.what());
    }
}

PyroFile* PyroParticleLibrary::Load(const std::vector<uint8_t>& bytes, const std::string* path)
{
    PyroArchiveReader in(bytes.data(), bytes.size());
    PyroFileData data;
    PyroReadRecords(in, data);
    PyroResolve(data, (options_ & kPyroKeepUnusedShapes) != 0);
    // Trailing bytes after the last record make the file invalid.
    if (in.Position() != bytes.size())
        throw PyroException(path ? "Invalid or corrupted .pyro file '" + *path + "'"
                                 : std::string("Invalid or corrupted .pyro file "));
    // The unique_ptr owns the file until it is listed, and release then hands the pointer to the
    // caller while files_ still tracks it.
    auto file = std::make_unique<PyroFile>(*this, std::move(data));
    files_.push_back(file.get());
    return file.release();
}

} // namespace host
