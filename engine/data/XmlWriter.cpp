/*
 * Collects elements and attributes in memory as a flat list of begin and end nodes, with each name
 * replaced by the id of its lower-cased form, then writes them as a little-endian binary file.
 * Begin and End calls keep a stack of open name ids, so each end node repeats the id of its
 * element. Attribute calls attach to the node recorded last. Save sends the bytes through a
 * 1,024-byte block buffer into a temporary file, which then takes the target's place.
 */
#include "engine/data/XmlWriter.h"

#include "engine/data/FileStream.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/text/gString.h"

#include <cstring>

namespace
{
constexpr int32_t kMaxAttributes = 255;
constexpr int32_t kMaxNames = 65536;

// Fields go out in 1,024-byte blocks; a field never straddles two blocks.
class XmlWriteBuffer
{
public:
    explicit XmlWriteBuffer(FileStream& stream) : stream_(stream) {}

    void Put(const void* bytes, int32_t n)
    {
        // When the field does not fit in the room left, the filled part goes out first. For
        // example, with 1,022 bytes filled, a U32 flushes those 1,022 bytes and then starts the
        // next block at offset 0.
        if (capacity_ - filled_ < n)
            Flush();
        std::memcpy(block_ + filled_, bytes, size_t(n));
        filled_ += n;
    }
    void U8(uint32_t v)
    {
        const uint8_t b[1] = {uint8_t(v)};
        Put(b, 1);
    }
    // Low byte first: U16(0x1234) puts 0x34 and then 0x12, and U32 does the same over four bytes.
    void U16(uint32_t v)
    {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        Put(b, 2);
    }
    void U32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Put(b, 4);
    }
    // Units one by one, then the 0 unit, so a text longer than the block is written whole.
    void Wide(const char16_t* units, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            U16(units[i]);
        U16(0);
    }
    void Flush()
    {
        stream_.Write(block_, filled_);
        filled_ = 0;
    }

private:
    FileStream& stream_;
    uint8_t block_[1024];
    int32_t filled_ = 0;
    const int32_t capacity_ = 1024;
};
} // namespace

// Names are looked up and stored lower-cased, so "Item" and "ITEM" share one id. A new name gets
// the current count as its id, which gives 0, 1, 2 and so on in order of first use.
int32_t XmlWriter::GetNameId(const PoolString& name)
{
    const PoolString lower = name.ToLower();
    int32_t id;
    if (names_.TryGet(lower, id))
        return id;
    // Ids are stored in 16 bits: one more name would collide with id 0.
    if (names_.Count() >= kMaxNames)
        throw 0;
    id = names_.Count();
    names_.Insert(lower, id);
    return id;
}

// The id is resolved before either push, so a throw from GetNameId leaves both lists unchanged.
void XmlWriter::BeginElement(const PoolString& name)
{
    const int32_t id = GetNameId(name);
    open_.push_back(id);
    nodes_.push_back({id, 0, {}});
}

void XmlWriter::EndElement()
{
    if (open_.empty())
        throw 0;
    // The end node copies the id of the innermost open element, so begin and end ids always pair
    // up as a stack.
    const int32_t id = open_.back();
    open_.pop_back();
    nodes_.push_back({id, 1, {}});
}

XmlBinAttribute& XmlWriter::NewAttribute(const PoolString& name, int32_t type)
{
    if (nodes_.empty())
        throw 0;
    // The count is stored in one byte.
    if (int32_t(nodes_.back().attributes.size()) >= kMaxAttributes)
        throw 0;
    const int32_t id = GetNameId(name);
    // The attribute goes to whatever node was recorded last. The returned reference lives in that
    // node's vector, and each caller uses it at once, before a later emplace could move it.
    XmlBinAttribute& a = nodes_.back().attributes.emplace_back();
    a.nameId = id;
    a.type = type;
    return a;
}

void XmlWriter::WriteAttribute(const PoolString& name, const PoolWString& text)
{
    NewAttribute(name, XmlBinAttribute::TypeText).text = text;
}

void XmlWriter::WriteAttributeInt(const PoolString& name, int32_t value)
{
    NewAttribute(name, XmlBinAttribute::TypeInt32).intValue = value;
}

void XmlWriter::WriteAttributeFloat(const PoolString& name, float value)
{
    NewAttribute(name, XmlBinAttribute::TypeFloat).floatValue = value;
}

void XmlWriter::WriteAttributeBool(const PoolString& name, bool value)
{
    NewAttribute(name, XmlBinAttribute::TypeBool).intValue = value ? 1 : 0;
}

void XmlWriter::Save()
{
    // The document goes to a temporary file beside the target, which replaces the target only once
    // it is whole on the disk: a save cut short at any point leaves the previous file as it was.
    const PoolString temporary = PoolString::Concat(path_, PoolString(".tmp"));
    const gString folder(appGetUserFolder());
    const gString temporaryPath = gString::JoinPath(folder, gString(temporary.CStr()));
    const gString targetPath = gString::JoinPath(folder, gString(path_.CStr()));
    FileStream stream;
    try
    {
        stream.OpenWrite(temporary);
        WriteDocument(stream);
        // The sync must come before the replace, so that the renamed file's bytes are already on
        // the disk.
        if (!fileSync(stream.File()))
            throw 0;
        stream.Close();
        if (!fileReplace(temporaryPath.c_str(), targetPath.c_str()))
            throw 0;
    }
    catch (...)
    {
        // Any failure, including one in OpenWrite, closes the stream and removes the temporary
        // file before the exception goes on to the caller.
        stream.Close();
        fileDelete(temporaryPath.c_str());
        throw;
    }
}

void XmlWriter::WriteDocument(FileStream& stream) const
{
    XmlWriteBuffer out(stream);
    // The layout is the three bytes BIN, then the name table, then the node list.
    out.Put("BIN", 3);

    out.U32(uint32_t(names_.Count()));
    // Each name entry is its UTF-16 units, a 0 unit, then its 16-bit id, so the order of the table
    // need not follow the ids.
    for (int32_t i = 0; i < names_.Count(); ++i)
    {
        const auto& entry = names_.EntryAt(i);
        const PoolWString wide = NarrowToWide(entry.key);
        out.Wide(wide.CStr(), wide.Length());
        out.U16(uint32_t(entry.value));
    }

    out.U32(uint32_t(nodes_.size()));
    for (const Node& node : nodes_)
    {
        // A node is its 16-bit name id and a flag byte. An end node (flag 1) stops there at 3
        // bytes.
        out.U16(uint32_t(node.nameId));
        out.U8(node.endFlag);
        if (node.endFlag)
            continue;
        out.U8(uint32_t(node.attributes.size()));
        // Each attribute is its name id, a type byte and the value. Example: a begin node with one
        // int attribute takes 2+1+1+(2+1+4) = 11 bytes.
        for (const XmlBinAttribute& a : node.attributes)
        {
            out.U16(uint32_t(a.nameId));
            out.U8(uint32_t(a.type));
            switch (a.type)
            {
            case XmlBinAttribute::TypeText:
                out.Wide(a.text.CStr(), a.text.Length());
                break;
            case XmlBinAttribute::TypeInt32:
                out.U32(uint32_t(a.intValue));
                break;
            case XmlBinAttribute::TypeFloat:
            {
                uint32_t bits;
                // The float's bit pattern is copied unchanged, so the exact value is stored.
                std::memcpy(&bits, &a.floatValue, 4);
                out.U32(bits);
                break;
            }
            // Booleans and any other type land here and take one byte, which is 1 when intValue is
            // nonzero.
            default:
                out.U8(a.intValue != 0 ? 1 : 0);
                break;
            }
        }
    }
    // Without this last flush, the bytes of the final, partly filled block would never reach the
    // stream.
    out.Flush();
}
