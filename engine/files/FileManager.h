#pragma once

#include "engine/files/File.h"
#include "engine/app/Singleton.h"
#include "engine/text/gString.h"

#include <cstdint>
#include <memory>

// Where a font was found: its description path (empty when none) and whether it is an "fxml"
// description (else an "fh" bitmap font).
struct FontLocation
{
    gString path;
    bool isFxml = false;
};

// Every file the engine and the game read goes through the file manager. A name relative to the program
// folder is sought in the search folders (the localised program folder first, then the program folder),
// each candidate served from an update archive, the mounted pack or the disk, in that order. All names
// and paths are UTF-8.
class cFileManager : public cSingleton<cFileManager>
{
public:
    using ArchiveFactory = std::unique_ptr<cArchiveReader> (*)();
    using LanguageSource = const char* (*)();

    static cFileManager* Create();

    virtual gString StripRoot(const char* fullPath) = 0;
    virtual gString Resolve(const char* name) = 0;
    virtual FontLocation FindFont(const char* name) = 0;
    virtual bool Exists(const char* name) = 0;
    virtual bool ExistsFullPath(const char* path) = 0;
    virtual bool Delete(const char* path) = 0;
    virtual cFileBase* Open(const char* name, int mode) = 0;
    virtual void Close(cFileBase* file) = 0;
    virtual std::uint32_t GetFileSize(const char* name) = 0;
    // The whole file in a new memAlloc buffer (the caller frees it with memFree); 0 when the file is
    // missing or empty, and then *buffer is left alone.
    virtual std::uint32_t LoadFile(const char* name, void** buffer) = 0;
    virtual std::uint32_t SaveFile(const char* name, const void* data, std::uint32_t size) = 0;
    virtual void OpenPack(const char* name, std::uint32_t baseOffset, std::uint32_t size) = 0;
    virtual void AddFolder(const char* folder) = 0;
    virtual void ClearFolders() = 0;

    // Hooks for the services built above this layer: the archive reader behind the resource pack and the
    // update archives (the zip reader while none is set), and the language that selects the localised
    // folder (the system language until set).
    static void SetArchiveFactory(ArchiveFactory factory);
    static void SetLanguageSource(LanguageSource source);
    // Called after every pack mount, so that what was read from the disk can be read again.
    static void SetPackListener(void (*listener)());
};

// Plain functions over the manager.
cFileBase* fileOpen(const char* name, int mode);
bool fileClose(cFileBase* file);
std::uint32_t fileRead(cFileBase* file, void* buffer, std::uint32_t count);
std::uint32_t fileWrite(cFileBase* file, const void* buffer, std::uint32_t count);
bool fileSeek(cFileBase* file, std::uint32_t position);
std::uint32_t fileGetSize(cFileBase* file);
bool fileExists(const char* name);
std::uint32_t fileLoadToMemory(const char* name, void** buffer);
gString& fileResolvePath(gString& out, const char* name);
bool fileDelete(const char* path);
// Waits until what was written to a disk file is on the disk; false for any other file or a failure.
bool fileSync(cFileBase* file);
// Puts the disk file `from` in place of `to` in one step; both are full paths.
bool fileReplace(const char* from, const char* to);

// Names read from data files may only reach into the program folder and the pack: a rooted name or one
// with a ".." component is refused with a log line and reads as missing.
bool fileIsConfinedName(const char* name);
cFileBase* fileOpenConfined(const char* name);
bool fileExistsConfined(const char* name);
std::uint32_t fileLoadConfined(const char* name, void** buffer);
gString& fileResolveConfined(gString& out, const char* name);
