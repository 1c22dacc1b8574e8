/*
 * Keeps a parsed particle file and the device textures for its shape frames. The constructor
 * builds one prototype per emitter record, each pointing into data_.emitters, which is never
 * resized afterwards. Emitters are made by name and seeded from the library. textures_ is indexed
 * [shape][frame] to match data_.shapes; a frame that fails to decode or upload keeps a null entry.
 * The destructor frees the textures and removes the file from the library's list.
 */
#include "host/particles/PyroFile.h"

#include "host/particles/PyroEmitter.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroLibrary.h"

#include <climits>
#include <stb_image.h>

namespace host
{

namespace
{

constexpr int64_t kMaxFramePixels = 4096 * 4096;

} // namespace

PyroFile::PyroFile(PyroParticleLibrary& library, PyroFileData data)
    : library_(&library), data_(std::move(data))
{
    // Reserving once means the vector fills without reallocating; the prototypes only hold
    // pointers into data_.
    prototypes_.reserve(data_.emitters.size());
    for (const auto& e : data_.emitters)
        prototypes_.emplace_back(e);
}

PyroFile::~PyroFile()
{
    DestroyTextures();
    // Without this the library's Done would delete the file a second time.
    library_->Unregister(this);
}

const PyroEmitterPrototype* PyroFile::GetEmitter(int index) const
{
    if (index < 0 || index >= int(prototypes_.size()))
        return nullptr;
    return &prototypes_[size_t(index)];
}

PyroEmitter* PyroFile::CreateEmitter(const std::string& name)
{
    // When names repeat, the first prototype wins; each created emitter takes a fresh seed from
    // the library.
    for (const auto& p : prototypes_)
        if (p.GetName() == name)
            return new PyroEmitter(*this, p.Data(), library_->NextSeed());
    throw PyroException("Emitter '" + name + "' not found in the .pyro file");
}

void PyroFile::CreateTextures()
{
    PyroGraphics::IDevice* device = library_->GetDevice();
    // A second call does nothing until DestroyTextures clears textures_; with no device, no
    // textures are made.
    if (!device || !textures_.empty())
        return;
    textures_.resize(data_.shapes.size());
    for (size_t s = 0; s < data_.shapes.size(); ++s)
    {
        const auto& frames = data_.shapes[s].frames;
        textures_[s].assign(frames.size(), nullptr);
        for (size_t f = 0; f < frames.size(); ++f)
        {
            const auto& bytes = frames[f].data;
            // stb_image takes the length as an int, so larger blobs are skipped.
            if (bytes.empty() || bytes.size() > size_t(INT_MAX))
                continue;
            int w = 0, h = 0, comp = 0;
            // A few header bytes can claim a huge picture; no particle image is that large.
            if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp) ||
                int64_t(w) * h > kMaxFramePixels)
                continue;
            // Asking for 4 components yields RGBA pixels; w and h receive the decoded size.
            stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
            if (!px)
                continue;
            PyroGraphics::ITexture* tex = nullptr;
            // Zero means success; on failure any texture the device partly made is deleted.
            if (device->CreateTexture(&tex, PyroGraphics::BitmapData{px, w, h}) == 0)
                textures_[s][f] = tex;
            else
                delete tex;
            stbi_image_free(px);
        }
    }
}

void PyroFile::DestroyTextures()
{
    for (auto& frames : textures_)
        for (auto* t : frames)
            delete t;
    // Clearing lets CreateTextures build the textures again.
    textures_.clear();
}

PyroGraphics::ITexture* PyroFile::GetTexture(int shape, int frame) const
{
    if (shape < 0 || size_t(shape) >= textures_.size())
        return nullptr;
    const auto& frames = textures_[size_t(shape)];
    if (frame < 0 || size_t(frame) >= frames.size())
        return nullptr;
    return frames[size_t(frame)];
}

} // namespace host
