#include "engine/image/ImagePrefetch.h"

#include "engine/image/Image.h"

#include <cstring>
#include <future>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

namespace
{
struct Pending
{
    std::string key;
    std::vector<uint8_t> bytes; // what was decoded, to be compared with the file at the load
    const std::type_info* decoder = nullptr;
    std::future<std::unique_ptr<cFileImage>> picture;
};

// Only the loading thread touches the list; the decoding threads own nothing but their job.
std::vector<Pending>& pendingList()
{
    static std::vector<Pending> list;
    return list;
}

std::string keyOf(const char* name)
{
    std::string key = name ? name : "";
    for (char& c : key)
    {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

std::unique_ptr<cFileImage> decode(std::unique_ptr<cFileImage> image, imgFileBuffer data, size_t size)
{
    if (image->LoadFromMemory(std::move(data), size) != 0)
        return nullptr;
    return image;
}
} // namespace

void imgPrefetchFile(const char* path)
{
    if (!path || !path[0])
        return;
    std::string key = keyOf(path);
    for (const Pending& p : pendingList())
        if (p.key == key)
            return;
    std::unique_ptr<cFileImage> image = imgCreateForFile(path);
    imgFileBuffer data;
    size_t size = 0;
    if (!image || !imgReadWholeFile(path, data, size))
        return;
    Pending entry;
    entry.key = std::move(key);
    entry.bytes.assign(data.get(), data.get() + size);
    entry.decoder = &typeid(*image);
    try
    {
        entry.picture = std::async(std::launch::async, decode, std::move(image), std::move(data), size);
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the load decodes the file itself.
        return;
    }
    pendingList().push_back(std::move(entry));
}

std::unique_ptr<cFileImage> imgTakePrefetched(const char* name, const cFileImage& kind, const uint8_t* data,
                                              size_t size)
{
    std::vector<Pending>& list = pendingList();
    if (list.empty())
        return nullptr;
    const std::string key = keyOf(name);
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].key != key)
            continue;
        Pending entry = std::move(list[i]);
        list.erase(list.begin() + std::ptrdiff_t(i));
        std::unique_ptr<cFileImage> picture;
        try
        {
            picture = entry.picture.get();
        }
        catch (...)
        {
            // The load decodes the file itself and meets whatever stopped the decoding.
            return nullptr;
        }
        const bool same = *entry.decoder == typeid(kind) && entry.bytes.size() == size &&
                          (size == 0 || std::memcmp(entry.bytes.data(), data, size) == 0);
        return same ? std::move(picture) : nullptr;
    }
    return nullptr;
}

void imgForgetPrefetched()
{
    // The futures wait for their decoding as they go.
    pendingList().clear();
}

size_t imgPrefetchedCount()
{
    return pendingList().size();
}
