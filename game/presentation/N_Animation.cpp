/*
 * Reads .anm2 animation nodes into a tree of N_Animation objects and makes deep copies of such
 * trees. A file load clears the node, reads the play tracks of an optional companion file, then
 * walks the tagged records of the main file. Its 999 record reads up to kChannels key channels and
 * then the children, each child reading its own records from the same stream. Image and font names
 * resolve against the folder, and an image that is itself an .anm2 file loads into the same node.
 * Two static counters bound the recursion: the stack of files being loaded, and the depth of 999
 * records.
 */
#include "game/presentation/N_Animation.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "engine/font/FontManager.h"
#include "engine/sound/SoundLib.h"
#include "engine/sprite/Sprite.h"
#include "game/presentation/GlobalText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// A minimal child is a 999 record without channels or children.
constexpr int64_t kMinNodeSize = 16;
// The bytes per key and per play track that Fits weighs a count against before anything is read or
// allocated.
constexpr int64_t kKeySize = 40;
constexpr int64_t kMinTrackSize = 20;

// The .anm2 files being read, outermost first, as file names compare.
std::vector<std::string>& LoadingFiles()
{
    // Shared by every load on the thread of reading, including nested picture loads.
    static std::vector<std::string> files;
    return files;
}

std::string FileKey(const std::string& name)
{
    // Folding ASCII case and '/' makes "Data/A.anm2" and "data\\a.anm2" one key, so a different
    // spelling of the same file cannot slip past MayNest.
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '/')
            c = '\\';
    return key;
}

class LoadingFile
{
public:
    // Pushes on construction and pops on destruction, so the stack stays right on every return
    // path of Load.
    explicit LoadingFile(const std::string& name) { LoadingFiles().push_back(FileKey(name)); }
    ~LoadingFile() { LoadingFiles().pop_back(); }
    LoadingFile(const LoadingFile&) = delete;
    LoadingFile& operator=(const LoadingFile&) = delete;
};

// A nested picture that would load a file already on the way, or go too deep, is refused.
bool MayNest(const std::string& path)
{
    const std::vector<std::string>& files = LoadingFiles();
    if (std::find(files.begin(), files.end(), FileKey(path)) != files.end())
    {
        appLog("Animation file %s names itself as a picture; the node keeps no picture", path.c_str());
        return false;
    }
    // The check runs before this file is pushed, so a load is allowed while at most kMaxNesting
    // files are open and refused when more are open.
    if (int32_t(files.size()) > N_Animation::kMaxNesting)
    {
        appLog("Animation file %s nests deeper than %d files; the node keeps no picture", path.c_str(),
               N_Animation::kMaxNesting);
        return false;
    }
    return true;
}

// The 999 records being read, outermost first, nested pictures' included: the depth of the node
// whose children are read next.
int32_t& ReadDepth()
{
    // Raised and lowered only by ReadingChildren, so it returns to its earlier value whenever
    // ReadChannelsAndChildren returns.
    static int32_t depth = 0;
    return depth;
}

class ReadingChildren
{
public:
    ReadingChildren() { ++ReadDepth(); }
    ~ReadingChildren() { --ReadDepth(); }
    ReadingChildren(const ReadingChildren&) = delete;
    ReadingChildren& operator=(const ReadingChildren&) = delete;
};

std::string MaskFileName(const std::string& picture)
{
    // Cuts at the first '.', not the last: "a.b.png" gives "a.raw", and a name without a dot gets
    // ".raw" added at its end.
    return picture.substr(0, picture.find('.')) + ".raw";
}
} // namespace

N_Animation::N_Animation(int32_t sortTracks) : sortTracks(sortTracks)
{
    Reset();
}

N_Animation::N_Animation(const char* name, int32_t sortTracks) : sortTracks(sortTracks)
{
    Reset();
    // A null name leaves the name empty, as Reset left it.
    if (name)
        this->name = std::string(name);
}

N_Animation::~N_Animation()
{
    Clear();
}

// Sets every field to its empty state without releasing the sprite, font or sounds. Clear does the
// releasing, which is why Load calls Clear before Reset.
void N_Animation::Reset()
{
    world.SetIdentity();
    playingSounds.Free();
    textIndex = -1;
    phase = 0.0f;
    tracks.Free();
    currentTrack = -1;
    channelCount = kChannels;
    for (auto& channel : channels)
        channel.Free();
    tag17 = 0;
    objectCounter = 0;
    name.reset();
    frameCount = 1;
    textKey.reset();
    textAlignX = 0;
    textAlignY = 0;
    blend = 1;
    visible = 1;
    clip = 0;
    loop = 0;
    kind = 0;
    sprite = nullptr;
    mask.reset();
    font = nullptr;
    fontName.reset();
    copyCount = 0;
    spreadDone = 0;
    length = 0.0f;
    textWrap = 1;
    textFit = 1.0f;
    // Made again here because Clear drops the quad.
    quad = std::make_unique<float[]>(8);
    pivot[0] = pivot[1] = 0.0f;
    centre[0] = centre[1] = 0.0f;
    rotation = 0.0f;
    frameTime = 0.0f;
    childScale = 1.0f;
    childAlpha = 1.0f;
    alpha = 1.0f;
    lastTime = -1.0f;
    imageName.reset();
    folder.reset();
    children.Free();
    copies.Free();
    parent = nullptr;

    playingSounds.Reserve(5);
    tracks.Reserve(5);
    for (auto& channel : channels)
        channel.Reserve(5);
    children.Reserve(5);
    copies.Reserve(5);
}

void N_Animation::Clear()
{
    // Each playing sound is stopped and then released before the list is forgotten.
    for (SoundLibEntry* sound : playingSounds)
    {
        sndStop(sound);
        sndRelease(sound);
    }
    playingSounds.Free();
    if (font)
        fontRelease(font);
    font = nullptr;
    if (sprite)
        sprRelease(sprite);
    sprite = nullptr;
    world.SetIdentity();
    name.reset();
    imageName.reset();
    folder.reset();
    mask.reset();
    textKey.reset();
    fontName.reset();
    tracks.Free();
    for (auto& channel : channels)
        channel.Free();
    children.Free();
    copies.Free();
    quad.reset();
    textIndex = -1;
}

PtrList<std::unique_ptr<N_Key>>* N_Animation::ChannelByNumber(int32_t number)
{
    if (number < 1 || number > kChannels)
        return nullptr;
    return &channels[size_t(number - 1)];
}

void N_Animation::Load(const std::string& fileName, Anm2Stream* stream, bool openFile, const Anm2Text& folderIn)
{
    // Clearing frees this node's own strings, which the arguments may name.
    const std::string nameCopy = fileName;
    const Anm2Text folderCopy = folderIn;
    Clear();
    Reset();
    // A child read from its parent's stream has no file, no name and no play tracks of its own; a
    // null stream leaves it just reset.
    if (!openFile)
    {
        if (stream)
            ReadRecords(*stream, folderCopy);
        return;
    }

    // Stays pushed for the whole load, nested picture loads included.
    LoadingFile loading(nameCopy);
    name = nameCopy;
    // The companion's tracks are read before the node's own records.
    if (const Anm2Text companion = PlayTrackFileName(nameCopy))
    {
        const std::vector<uint8_t> bytes = Anm2LoadFile(*companion);
        if (!bytes.empty())
        {
            Anm2Stream tracksStream(bytes.data(), bytes.size(), *companion);
            const int32_t count = tracksStream.ReadInt32();
            // count > 0 together with Fits keeps a count the data cannot hold from driving the
            // loop, which also stops as soon as the stream ends.
            if (count > 0 && tracksStream.Fits(count, kMinTrackSize, "more play tracks than the data holds"))
                for (int32_t i = 0; i < count && !tracksStream.Ended(); ++i)
                {
                    auto track = std::make_unique<PlayTrack>();
                    track->Read(tracksStream);
                    tracks.Append(std::move(track));
                }
        }
        // Sorting happens whenever a companion name exists, even when its file gave no bytes.
        if (sortTracks)
            SortTracks();
    }

    const std::vector<uint8_t> data = Anm2LoadFile(nameCopy);
    if (data.empty())
        return;
    Anm2Stream fileStream(data.data(), data.size(), nameCopy);
    ReadRecords(fileStream, folderCopy);
}

void N_Animation::ReadRecords(Anm2Stream& stream, const Anm2Text& folderArg)
{
    while (!stream.Ended())
    {
        // Data that runs out exactly at a record boundary is refused, since every node has to
        // close with a 999 record.
        if (stream.Left() == 0)
        {
            stream.Refuse("the data ends before the node's end record");
            return;
        }
        const int32_t tag = stream.ReadInt32();
        const int32_t size = stream.ReadInt32();
        // The header read past the data, so the stream has ended and nothing is applied.
        if (stream.Ended())
            return;
        // size is used only by the string records and by unknown tags, which are skipped whole.
        // Fixed-size records read their value and pass over size.
        switch (tag)
        {
        case 0:
            break;
        case 1:
            objectCounter = stream.ReadInt32();
            break;
        case 2:
            frameCount = stream.ReadInt32();
            break;
        case 3:
            textAlignX = stream.ReadInt32();
            break;
        case 4:
            textAlignY = stream.ReadInt32();
            break;
        case 5:
            kind = stream.ReadInt32();
            break;
        case 6:
            copyCount = stream.ReadInt32();
            // A count above kMaxCopies is zeroed and the stream refused.
            if (copyCount > kMaxCopies)
            {
                copyCount = 0;
                stream.Refuse("a copy count above 1000");
            }
            break;
        case 7:
            length = stream.ReadFloat();
            break;
        case 8:
            blend = stream.ReadByte();
            break;
        case 9:
            visible = stream.ReadByte();
            break;
        case 10:
            name = stream.ReadString(size);
            break;
        case 11:
        {
            textKey = stream.ReadString(size);
            CGlobalTextContainer* texts = CGlobalTextContainer::Current();
            // The key is registered in the current text container so the node keeps an index.
            // Without a key or a container the index is -1.
            textIndex = textKey && texts ? texts->FindOrAdd(textKey->c_str()) : -1;
            break;
        }
        case 12:
        {
            const Anm2Text picture = stream.ReadString(size);
            // A string that ran past the data leaves the image unset.
            if (!stream.Ended())
                SetImage(picture, folderArg);
            break;
        }
        case 13:
        {
            const Anm2Text fontFile = stream.ReadString(size);
            if (!stream.Ended())
                SetFont(fontFile, folderArg);
            break;
        }
        case 14:
            clip = stream.ReadByte();
            break;
        case 15:
            textWrap = stream.ReadInt32();
            break;
        case 16:
            textFit = stream.ReadFloat();
            break;
        case 17:
            tag17 = stream.ReadByte();
            break;
        case 18:
            loop = stream.ReadByte();
            break;
        // 999 closes the node's own records; its channels and children follow, and this node's
        // read stops there.
        case 999:
            ReadChannelsAndChildren(stream, folderArg);
            return;
        default:
            stream.Skip(size);
            break;
        }
    }
}

void N_Animation::ReadChannelsAndChildren(Anm2Stream& stream, const Anm2Text& folderArg)
{
    // Counts this node while its children are read.
    const ReadingChildren reading;
    // Negative counts of channels, keys and children make their loops pass zero times.
    const int32_t channelTotal = stream.ReadInt32();
    if (stream.Ended())
        return;
    // A count above kChannels is refused whole. A smaller count fills channels 1 to that count and
    // leaves the rest empty, so ChannelByNumber never returns null in the loop.
    if (channelTotal > kChannels)
    {
        stream.Refuse("a channel count above 12");
        return;
    }
    for (int32_t number = 1; number <= channelTotal; ++number)
    {
        PtrList<std::unique_ptr<N_Key>>& channel = *ChannelByNumber(number);
        // The per-channel word is read and not used; channels are filled in stream order, starting
        // from 1.
        stream.ReadInt32();
        const int32_t keyCount = stream.ReadInt32();
        if (!stream.Fits(keyCount, kKeySize, "more keys than the data holds"))
            return;
        for (int32_t k = 0; k < keyCount; ++k)
        {
            auto key = std::make_unique<N_Key>();
            // A key that fails to read ends this node's reading; the keys and channels read so far
            // stay.
            if (!key->Read(stream))
                return;
            channel.Append(std::move(key));
        }
    }
    const int32_t childCount = stream.ReadInt32();
    if (!stream.Fits(childCount, kMinNodeSize, "more children than the data holds"))
        return;
    // The depth already includes this node, so a node that brings it to kMaxDepth may not have
    // children, though it may itself be read as a leaf.
    if (childCount > 0 && ReadDepth() >= kMaxDepth)
    {
        stream.Refuse("children nested deeper than 64");
        return;
    }
    for (int32_t i = 0; i < childCount; ++i)
    {
        auto child = std::make_unique<N_Animation>(sortTracks);
        // Each child reads from the current stream position up to its own 999 record and children,
        // so the next child begins where it stopped.
        child->Load(std::string(), &stream, false, folderArg);
        child->parent = this;
        children.Append(std::move(child));
        if (stream.Ended())
            return;
    }
}

void N_Animation::SortTracks()
{
    // A selection sort that each time takes the earliest non-negative start, with ties going to
    // the earlier track. Negative starts come last, in reverse order: starts 3, -1, 1, -2 come out
    // as 1, 3, -2, -1.
    PtrList<std::unique_ptr<PlayTrack>> sorted;
    sorted.Reserve(tracks.Count());
    while (tracks.Count() > 0)
    {
        int32_t pick = 0;
        for (int32_t j = 1; j < tracks.Count(); ++j)
        {
            const float candidate = tracks[pick]->start;
            const float start = tracks[j]->start;
            // A negative start never counts as smaller, and a negative candidate yields to the next track.
            if (candidate < 0.0f || (start >= 0.0f && start < candidate))
                pick = j;
        }
        sorted.Append(std::move(tracks[pick]));
        tracks.RemoveAt(pick);
    }
    tracks = std::move(sorted);
}

void N_Animation::SetImage(const Anm2Text& newName, const Anm2Text& newFolder)
{
    const Anm2Text nameCopy = newName;
    // A null folder keeps the node's current folder.
    if (newFolder)
        folder = Anm2Text(newFolder);
    if (!nameCopy)
        return;
    // Any earlier sprite and mask are dropped before the new image loads.
    imageName = nameCopy;
    if (sprite)
        sprRelease(sprite);
    sprite = nullptr;
    mask.reset();
    LoadImage(false);
}

void N_Animation::SetFont(const Anm2Text& newName, const Anm2Text& newFolder)
{
    const Anm2Text nameCopy = newName;
    if (newFolder)
        folder = Anm2Text(newFolder);
    if (!nameCopy)
        return;
    fontName = nameCopy;
    if (font)
        fontRelease(font);
    font = nullptr;
    LoadFont(false);
}

void N_Animation::LoadImage(bool recursive)
{
    // Only a node that has no sprite yet, with both a name and a folder, loads anything; the
    // recursion below runs regardless.
    if (!sprite && imageName && folder)
    {
        // The nested load clears this node, folder included: work on copies.
        const std::string folderCopy = *folder;
        const std::string path = folderCopy + *imageName;
        if (Anm2FileExists(path))
        {
            // A path that contains ".anm2" anywhere is taken as a nested animation, and the nested
            // load replaces this node's contents with that file's.
            if (path.find(".anm2") != std::string::npos)
            {
                if (MayNest(path))
                    Load(path, nullptr, true, folderCopy);
            }
            else if ((sprite = sprLoadByName(path.c_str(), nullptr)) != nullptr)
            {
                // frameCount has to be read already, so a record 2 placed after record 12 in the
                // data leaves a single-frame sprite.
                if (frameCount > 1)
                    sprSetAnimation(sprite, 1000, frameCount);
                mask.reset();
                const std::string maskName = MaskFileName(path);
                if (fileExistsConfined(maskName.c_str()))
                {
                    // The mask is described by the sprite's size and the frame count.
                    mask = std::make_unique<C_MaskDesc>(maskName, sprite->Width(), sprite->Height(), frameCount);
                    mask->Load();
                }
            }
        }
    }
    if (recursive)
    {
        for (auto& copy : copies)
            copy->LoadImage(true);
        for (auto& child : children)
            child->LoadImage(true);
    }
}

void N_Animation::LoadFont(bool recursive)
{
    if (!font && fontName && folder)
    {
        const std::string path = *folder + *fontName;
        if (fileExistsConfined(path.c_str()))
            font = fontLoad(path.c_str(), nullptr, nullptr);
    }
    if (recursive)
    {
        for (auto& copy : copies)
            copy->LoadFont(true);
        for (auto& child : children)
            child->LoadFont(true);
    }
}

std::unique_ptr<N_Animation> N_Animation::Clone(int32_t counter, bool asCopy, bool rename)
{
    // The name number is at least counter + 1, and this node's counter moves past it. Counter 5
    // against 3 gives Object6 and leaves 7, while counter 2 against 3 gives Object3 and leaves 4.
    if (objectCounter < counter)
        objectCounter = counter + 1;
    char copyName[32];
    std::snprintf(copyName, sizeof copyName, "Object%d", objectCounter);
    ++objectCounter;

    auto copy = std::make_unique<N_Animation>(sortTracks);
    copy->name = rename ? Anm2Text(copyName) : name;
    copy->textAlignX = textAlignX;
    copy->textAlignY = textAlignY;
    copy->blend = blend;
    copy->visible = visible;
    copy->kind = kind;
    copy->loop = loop;
    copy->frameCount = frameCount;
    // As a copy, the clone keeps the copyCount of 0 that Reset gave it.
    if (!asCopy)
        copy->copyCount = copyCount;
    // The image and font load anew for the clone from the same folder, so the clone owns its own
    // sprite and font.
    copy->SetImage(imageName, folder);
    copy->SetFont(fontName, folder);
    copy->textKey = textKey;
    copy->textIndex = textIndex;
    // Keys are copied one by one, so the clone never shares a key with its source.
    for (size_t c = 0; c < channels.size(); ++c)
        for (const auto& key : channels[c])
            copy->channels[c].Append(std::make_unique<N_Key>(*key));
    for (auto& child : children)
    {
        // A child clone with the larger counter lifts the clone one past it: 4 against 0 makes the
        // clone 5. Otherwise the child clone is set one past the clone, so 0 against 0 makes it 1.
        std::unique_ptr<N_Animation> childCopy = child->Clone(objectCounter, asCopy, rename);
        childCopy->parent = copy.get();
        if (copy->objectCounter < childCopy->objectCounter)
            copy->objectCounter = childCopy->objectCounter + 1;
        else
            childCopy->objectCounter = copy->objectCounter + 1;
        copy->children.Append(std::move(childCopy));
    }
    // Play tracks are copied into new records in their current order.
    for (const auto& track : tracks)
        copy->tracks.Append(std::make_unique<PlayTrack>(*track));
    return copy;
}
