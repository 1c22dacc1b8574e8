/*
 * Finds, opens and measures the engine's data files. A name relative to the program folder is
 * tried in each search folder in turn, and the first candidate that exists wins. Each candidate is
 * served from an update archive, then the mounted pack, then the disk. SearchFolders keeps the
 * ordered folder list and rebuilds it when the language or the program folder changes. A finder
 * object tries one folder at a time and records the hit. cFileManagerImpl joins these together.
 * The plain file functions forward to the singleton, and the confined ones refuse rooted names or
 * names with "..".
 */
#include "engine/files/FileManager.h"

#include "engine/files/AssetsUpdater.h"
#include "engine/files/DiskPath.h"
#include "engine/files/Folders.h"
#include "engine/text/LanguageCodes.h"
#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"
#include "engine/files/ZipReader.h"
#include "host/FileReplace.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace
{
// Set only through the static setters below; while null, the zip reader and the system language
// are used.
cFileManager::ArchiveFactory g_ArchiveFactory = nullptr;
cFileManager::LanguageSource g_LanguageSource = nullptr;

// Folds only 'A'–'Z', so bytes of UTF-8 sequences pass unchanged; a null gives an empty string.
// Every relative name is lowered this way before a search, so "UI/Menu.XML" is sought as
// "ui/menu.xml".
std::string lowerAscii(const char* s)
{
    std::string r(s ? s : "");
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}

char lowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Compares language codes, so a source that returns "EN" where "en" was stored does not force a
// rebuild of the folder list.
bool equalsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i]))
            return false;
    return true;
}

bool isSlash(char c)
{
    return c == '/' || c == '\\';
}

std::string backslashes(std::string s)
{
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

// An empty string becomes a lone '\', and a string already ending in either slash is left as it
// is.
std::string endInSeparator(std::string s)
{
    if (s.empty() || !isSlash(s.back()))
        s += '\\';
    return s;
}

// The zip reader unless a test put another source in its place.
std::unique_ptr<cArchiveReader> newArchiveReader()
{
    // A new reader on every call: one for the pack and one for each update folder.
    return g_ArchiveFactory ? g_ArchiveFactory() : std::make_unique<cZipReader>();
}

const char* currentLanguage()
{
    const char* code = g_LanguageSource ? g_LanguageSource() : nullptr;
    // A source that returns null or "" falls back to the system language, so the language code is
    // never null.
    return code && code[0] ? code : appGetSystemLanguage();
}

// The name split at its last slash; the directory part keeps the slash and uses '\'.
struct SplitName
{
    std::string dir;
    std::string file;
};

// "ui/fonts/title" gives dir "ui\fonts\" and file "title"; a name with no slash gives an empty
// dir, so the file lands straight in the search folder.
SplitName splitName(const std::string& name)
{
    std::size_t slash = name.find_last_of("/\\");
    if (slash == std::string::npos)
        return {std::string(), name};
    return {backslashes(name.substr(0, slash + 1)), name.substr(slash + 1)};
}

// The name with its extension replaced by ext, or extended with it when it has none.
std::string withExtension(const std::string& name, const char* ext)
{
    std::size_t slash = name.find_last_of("/\\");
    std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/font" gives "a.b/font.fxml", while
    // "font.fh" gives "font.fxml".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + "." + ext;
    return name.substr(0, dot + 1) + ext;
}

// Holds the lowered name split into its directory and file parts. SearchFolders::Find calls Try
// once for each folder in order and stops at the first true. A Try that succeeds sets m_Found, and
// m_IsFxml is set only by the font finder.
class cBaseFinder
{
public:
    explicit cBaseFinder(const std::string& name)
    {
        SplitName s = splitName(name);
        m_Dir = s.dir;
        m_File = s.file;
    }
    virtual ~cBaseFinder() = default;
    virtual bool Try(const std::string& folder) = 0;

    std::string m_Dir;
    std::string m_File;
    std::string m_Found;
    bool m_IsFxml = false;
};

class cFileManagerImpl;

// Succeeds when the exact name exists in a folder.
class cFileFinder : public cBaseFinder
{
public:
    cFileFinder(cFileManagerImpl& fm, const std::string& name) : cBaseFinder(name), m_Fm(fm) {}
    bool Try(const std::string& folder) override;

private:
    cFileManagerImpl& m_Fm;
};

// Succeeds when the name exists with an "fxml" or "fh" extension.
class cFontFinder : public cBaseFinder
{
public:
    cFontFinder(cFileManagerImpl& fm, const std::string& name) : cBaseFinder(name), m_Fm(fm) {}
    bool Try(const std::string& folder) override;

private:
    cFileManagerImpl& m_Fm;
};

// Lookup order: each added folder's localised data folder, then the added folders themselves, then
// the program folder's localised data folder, then the program folder. localisedAdded is always
// rebuilt from added, so the two lists stay parallel.
struct SearchFolders
{
    std::string language;
    std::vector<std::string> localisedAdded;
    std::vector<std::string> added;
    std::string localisedProgram;
    std::string program;
    // The program folder as it was given when the list was built: a process that moves to another
    // data tree (the tests do) looks in the new one, not the first.
    std::string given;

    static std::string Localised(const std::string& folder, const std::string& lang)
    {
        // The folder keeps its own form (the program folder is a path on disk); what is added uses '\'.
        std::string tail = "data\\";
        // Program "/game/" with language "fr" gives "/game/data\_localization\fr\". An empty
        // language gives "/game/data\".
        if (!lang.empty())
            tail += "_localization/" + lang + "/";
        std::string r = folder;
        if (r.empty() || !isSlash(r.back()))
            r += '\\';
        return endInSeparator(r + backslashes(tail));
    }

    // Must run after any change to added or to language. The program folder always gets a trailing
    // '/' here, so prefix tests and stripping in the manager line up with paths built from it.
    void Rebuild()
    {
        given = appGetProgramFolder();
        program = given;
        if (program.empty() || !isSlash(program.back()))
            program += '/';
        localisedAdded.clear();
        for (const std::string& f : added)
            localisedAdded.push_back(Localised(f, language));
        localisedProgram = Localised(program, language);
    }

    // Rebuilds only when the language changed (ignoring case) or the program folder string differs
    // from the one recorded; otherwise the lists are kept as they are.
    void Refresh()
    {
        std::string code = currentLanguage();
        if (!equalsNoCase(code, language))
        {
            language = code;
            Rebuild();
        }
        else if (given != appGetProgramFolder())
            Rebuild();
    }

    // Refreshed on every lookup, so a language switch applies from the next search on. The first
    // folder whose Try succeeds wins, and later folders are not checked.
    bool Find(cBaseFinder& finder)
    {
        Refresh();
        for (const std::string& f : localisedAdded)
            if (finder.Try(f))
                return true;
        for (const std::string& f : added)
            if (finder.Try(f))
                return true;
        return finder.Try(localisedProgram) || finder.Try(program);
    }
};

class cFileManagerImpl : public cFileManager
{
public:
    cFileManagerImpl()
    {
        // The language is set before the first Rebuild, so the localised folders exist from
        // construction on.
        m_Folders.language = currentLanguage();
        m_Folders.Rebuild();
    }

    const std::string& Program() const { return m_Folders.program; }

    bool UnderProgram(const std::string& path) const
    {
        // A byte-for-byte prefix test against the program folder string, which ends in '/'.
        return path.compare(0, Program().size(), Program()) == 0;
    }

    gString StripRoot(const char* fullPath) override { return gString(StripRootText(fullPath).c_str()); }

    std::string StripRootText(const char* fullPath) const
    {
        std::string p(fullPath ? fullPath : "");
        if (p.size() < Program().size())
            return std::string();
        std::size_t i = Program().size();
        while (i < p.size() && isSlash(p[i]))
            ++i;
        return backslashes(p.substr(i));
    }

    // A rooted name is returned unchanged without a check that it exists. Any other name is
    // lowered and searched for, and an empty result means it was found in no folder.
    std::string ResolveText(const char* name)
    {
        if (!name || !name[0])
            return std::string();
        if (fileIsRootedPath(name))
            return name;
        cDiskLookup lookup;
        cFileFinder finder(*this, lowerAscii(name));
        return m_Folders.Find(finder) ? finder.m_Found : std::string();
    }

    gString Resolve(const char* name) override { return gString(ResolveText(name).c_str()); }

    FontLocation FindFont(const char* name) override
    {
        FontLocation loc;
        if (!name || !name[0])
            return loc;
        // For a rooted name the "fxml" file is preferred when it exists. Otherwise the "fh" path
        // is returned even if that file does not exist.
        if (fileIsRootedPath(name))
        {
            std::string fxml = withExtension(name, "fxml");
            loc.isFxml = ExistsFullPath(fxml.c_str());
            loc.path = gString(loc.isFxml ? fxml.c_str() : withExtension(name, "fh").c_str());
            return loc;
        }
        std::string lowered = lowerAscii(name);
        cDiskLookup lookup;
        cFontFinder finder(*this, lowered);
        if (m_Folders.Find(finder))
        {
            loc.path = gString(finder.m_Found.c_str());
            loc.isFxml = finder.m_IsFxml;
        }
        else
            appLog("Font was not found: %s", lowered.c_str());
        return loc;
    }

    std::string FullPath(const char* name)
    {
        if (!name || !name[0])
            return std::string();
        // Rooted names pass through, and other names go through the folder search.
        return fileIsRootedPath(name) ? std::string(name) : ResolveText(name);
    }

    bool Exists(const char* name) override
    {
        cDiskLookup lookup;
        return ExistsFullPath(FullPath(name).c_str());
    }

    bool ExistsFullPath(const char* path) override
    {
        if (!path || !path[0])
            return false;
        cDiskLookup lookup;
        cArchiveReader* pack = PackFor(path);
        // Archives are consulted only when the path lies under the program folder while a pack is
        // mounted, or when updates are active. An update archive is asked by bare file name, the
        // pack by the path relative to the program folder, and the disk last.
        if (pack || updIsActive())
        {
            std::string rel = StripRootText(path);
            if (cArchiveReader* upd = UpdateReader(rel))
                if (upd->Contains(splitName(path).file.c_str()))
                    return true;
            if (pack && pack->Contains(rel.c_str()))
                return true;
        }
        return fileIsDiskFile(path);
    }

    bool Delete(const char* path) override
    {
        // Deleting nothing counts as success.
        if (!path || !path[0])
            return true;
        // With a pack mounted, nothing under the program folder is deleted, since such a file may
        // be served from the pack.
        if (m_PackMounted && UnderProgram(path))
            return false;
        std::string native = fileNativePath(path);
        std::error_code ec;
        if (std::filesystem::is_directory(native, ec))
            return false;
        // The cached listings are dropped whatever the outcome, so a later search sees the disk as
        // it now is.
        bool removed = std::filesystem::remove(native, ec) && !ec;
        fileForgetListings();
        return removed;
    }

    cFileBase* Open(const char* name, int mode) override
    {
        cDiskLookup lookup;
        // Only read mode goes through the folder search. Other modes take the name as given, so a
        // relative name there is relative to the process's working folder.
        std::string path = mode == FILE_MODE_READ ? ResolveText(name) : std::string(name ? name : "");
        if (path.empty())
            return nullptr;
        std::string rel = StripRootText(path.c_str());
        if (cArchiveReader* upd = UpdateReader(rel))
        {
            std::string file = splitName(path).file;
            if (upd->Contains(file.c_str()))
                return upd->OpenEntry(file.c_str());
        }
        if (cArchiveReader* pack = PackFor(path.c_str()))
            if (pack->Contains(rel.c_str()))
                return pack->OpenEntry(rel.c_str());
        return OpenDisk(path, mode);
    }

    cFileBase* OpenDisk(const std::string& path, int mode)
    {
        // Any mode other than read or write opens for update ("r+b"), which fails when the file
        // does not exist.
        const char* modeText = mode == FILE_MODE_READ ? "rb" : mode == FILE_MODE_WRITE ? "wb" : "r+b";
        std::string native = fileNativePath(path.c_str());
        std::error_code ec;
        // A folder opens as a stream here; it is never a file for the engine.
        if (std::filesystem::is_directory(native, ec))
            return nullptr;
        std::FILE* f = std::fopen(native.c_str(), modeText);
        // Opening for write may create or truncate a file, so the listings are dropped even when
        // fopen failed.
        if (mode == FILE_MODE_WRITE)
            fileForgetListings();
        return f ? new cFileUsual(f) : nullptr;
    }

    void Close(cFileBase* file) override
    {
        if (!file)
            return;
        // A file deriving from cFileBaseImpl is handed back through Release. Any other file is
        // deleted here.
        if (cFileBaseImpl* impl = dynamic_cast<cFileBaseImpl*>(file))
            impl->Release();
        else
            delete file;
    }

    // Same order as Open: update archive, pack, disk. A missing file and an empty file both give
    // 0.
    std::uint32_t GetFileSize(const char* name) override
    {
        cDiskLookup lookup;
        std::string path = FullPath(name);
        if (path.empty())
            return 0;
        std::string rel = StripRootText(path.c_str());
        if (cArchiveReader* upd = UpdateReader(rel))
        {
            std::string file = splitName(path).file;
            if (upd->Contains(file.c_str()))
                return upd->EntrySize(file.c_str());
        }
        if (cArchiveReader* pack = PackFor(path.c_str()))
            if (pack->Contains(rel.c_str()))
                return pack->EntrySize(rel.c_str());
        cFileBase* f = OpenDisk(path, FILE_MODE_READ);
        if (!f)
            return 0;
        std::uint32_t size = f->GetSize();
        Close(f);
        return size;
    }

    std::uint32_t LoadFile(const char* name, void** buffer) override
    {
        if (!name || !name[0])
            return 0;
        cFileBase* f = Open(name, FILE_MODE_READ);
        if (!f)
            return 0;
        std::uint32_t size = f->GetSize();
        if (!size)
        {
            Close(f);
            return 0;
        }
        char* data = static_cast<char*>(memAlloc(size));
        std::uint32_t got = 0;
        // Reads until the size is reached or a Read returns 0. With size 100 and Reads returning
        // 60 and then 0, the result is 60 and the buffer keeps its 100 allocated bytes.
        while (got < size)
        {
            std::uint32_t n = f->Read(data + got, size - got);
            if (!n)
                break; // shortened while read: keep what came
            got += n;
        }
        Close(f);
        // When nothing was read, the buffer is freed and *buffer is left untouched, so the caller
        // frees only on a non-zero result.
        if (!got)
        {
            memFree(data);
            return 0;
        }
        *buffer = data;
        return got;
    }

    std::uint32_t SaveFile(const char* name, const void* data, std::uint32_t size) override
    {
        if (!name || !name[0])
            return 0;
        cFileBase* f = Open(name, FILE_MODE_WRITE);
        if (!f)
            return 0;
        // One Write call; a short write shows up as a count below size.
        std::uint32_t n = f->Write(data, size);
        Close(f);
        return n;
    }

    void OpenPack(const char* name, std::uint32_t baseOffset, std::uint32_t size) override
    {
        m_PackMounted = true;
        // The reader is made once. A later OpenPack mounts again on the same reader, and the pack
        // stays marked as mounted from then on.
        if (!m_Pack)
            m_Pack = newArchiveReader();
        m_Pack->Mount(name, baseOffset, size);
        // Runs after every mount, so that what was read from the disk can be read again from the
        // pack.
        if (g_PackListener)
            g_PackListener();
    }

    void AddFolder(const char* folder) override
    {
        std::string f(folder ? folder : "");
        // A relative folder is joined below the program folder using '\' separators, for example
        // "mods" gives the program folder followed by "mods".
        if (!fileIsRootedPath(f.c_str()))
            f = std::string(
                gString::JoinPath(gString(Program().c_str()), gString(backslashes(f).c_str())).c_str());
        m_Folders.added.push_back(endInSeparator(f));
        // Rebuild recomputes the localised entry for the new folder; without it that entry would
        // never be searched.
        m_Folders.Rebuild();
    }

    void ClearFolders() override
    {
        m_Folders.added.clear();
        m_Folders.localisedAdded.clear();
        m_Folders.Rebuild();
    }

    // Set by cFileManager::SetPackListener and called from OpenPack.
    static inline void (*g_PackListener)() = nullptr;

private:
    cArchiveReader* PackFor(const char* path)
    {
        // The pack answers only for paths under the program folder, and only once OpenPack has
        // run.
        return m_PackMounted && m_Pack && UnderProgram(path) ? m_Pack.get() : nullptr;
    }

    cArchiveReader* UpdateReader(const std::string& rel)
    {
        if (rel.empty() || !updIsActive())
            return nullptr;
        std::string folder = splitName(rel).dir;
        if (!folder.empty())
            folder.pop_back();
        if (!updIsPathUpdated(folder.c_str()))
            return nullptr;
        auto it = m_Updates.find(folder);
        if (it != m_Updates.end())
            return it->second.get();
        std::string archive = std::string(updGetArchiveFolder()) + updArchiveName(folder.c_str());
        // A missing archive is not cached, so it is looked for again on the next call.
        if (!Exists(archive.c_str()))
            return nullptr;
        std::unique_ptr<cArchiveReader> reader = newArchiveReader();
        reader->Mount(archive.c_str(), 0, 0);
        // A reader stays cached per folder for the manager's lifetime once its archive has been
        // mounted.
        return (m_Updates[folder] = std::move(reader)).get();
    }

    std::unordered_map<std::string, std::unique_ptr<cArchiveReader>> m_Updates;
    std::unique_ptr<cArchiveReader> m_Pack;
    cFileReader m_Disk;
    SearchFolders m_Folders;
    bool m_PackMounted = false;
};

bool cFileFinder::Try(const std::string& folder)
{
    std::string candidate = folder + m_Dir + m_File;
    if (!m_Fm.ExistsFullPath(candidate.c_str()))
        return false;
    m_Found = candidate;
    return true;
}

bool cFontFinder::Try(const std::string& folder)
{
    // Both extensions are tried within one folder before the next folder, so an "fh" font in an
    // earlier folder wins over an "fxml" font in a later one.
    for (bool fxml : {true, false})
    {
        std::string candidate = folder + m_Dir + withExtension(m_File, fxml ? "fxml" : "fh");
        if (m_Fm.ExistsFullPath(candidate.c_str()))
        {
            m_Found = candidate;
            m_IsFxml = fxml;
            return true;
        }
    }
    return false;
}

cFileManager* manager()
{
    return cFileManager::GetInstance();
}

// Returns true when the name must be refused, after logging it; a confined name passes silently.
bool refuseOutside(const char* name)
{
    if (fileIsConfinedName(name))
        return false;
    appLog("Refused a data file name outside the game folder: %s", name);
    return true;
}
} // namespace

cFileManager* cFileManager::Create()
{
    return new cFileManagerImpl();
}

void cFileManager::SetArchiveFactory(ArchiveFactory factory)
{
    g_ArchiveFactory = factory;
}

void cFileManager::SetLanguageSource(LanguageSource source)
{
    g_LanguageSource = source;
}

void cFileManager::SetPackListener(void (*listener)())
{
    cFileManagerImpl::g_PackListener = listener;
}

cFileBase* fileOpen(const char* name, int mode)
{
    return manager()->Open(name, mode);
}

bool fileClose(cFileBase* file)
{
    // Always reports success, because Close returns nothing.
    manager()->Close(file);
    return true;
}

std::uint32_t fileRead(cFileBase* file, void* buffer, std::uint32_t count)
{
    return file ? file->Read(buffer, count) : 0;
}

std::uint32_t fileWrite(cFileBase* file, const void* buffer, std::uint32_t count)
{
    return file ? file->Write(buffer, count) : 0;
}

bool fileSeek(cFileBase* file, std::uint32_t position)
{
    return file && file->Seek(position);
}

std::uint32_t fileGetSize(cFileBase* file)
{
    return file ? file->GetSize() : 0;
}

bool fileExists(const char* name)
{
    return manager()->Exists(name);
}

std::uint32_t fileLoadToMemory(const char* name, void** buffer)
{
    return manager()->LoadFile(name, buffer);
}

gString& fileResolvePath(gString& out, const char* name)
{
    out = manager()->Resolve(name);
    return out;
}

bool fileDelete(const char* path)
{
    return manager()->Delete(path);
}

bool fileSync(cFileBase* file)
{
    auto* disk = dynamic_cast<cFileUsual*>(file);
    // Only disk files from OpenDisk can be synced; archive entries and null give false.
    return disk && disk->Sync();
}

bool fileReplace(const char* from, const char* to)
{
    const bool replaced = host::ReplaceFile(fileNativePath(from), fileNativePath(to));
    // The listings are dropped whether or not the replace worked.
    fileForgetListings();
    return replaced;
}

bool fileIsConfinedName(const char* name)
{
    // A null or empty name counts as confined, and the calls it is passed to then treat it as
    // missing.
    if (!name || !name[0])
        return true;
    // Refuses "/etc/x", "\x", any rooted path and "ui/../../x"; "ui/menu.xml" passes.
    return !fileIsRootedPath(name) && !isSlash(name[0]) && !fileHasParentStep(name);
}

cFileBase* fileOpenConfined(const char* name)
{
    return refuseOutside(name) ? nullptr : fileOpen(name, FILE_MODE_READ);
}

bool fileExistsConfined(const char* name)
{
    return !refuseOutside(name) && fileExists(name);
}

std::uint32_t fileLoadConfined(const char* name, void** buffer)
{
    return refuseOutside(name) ? 0 : fileLoadToMemory(name, buffer);
}

gString& fileResolveConfined(gString& out, const char* name)
{
    if (refuseOutside(name))
        out = gString();
    else
        fileResolvePath(out, name);
    return out;
}
