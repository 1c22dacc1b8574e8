#pragma once

#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "engine/data/FileStream.h"
#include "engine/data/XmlBinAttribute.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class XMLParser;
struct XmlToken;

// One node of a binary file.
class XmlBinElementReader
{
public:
    virtual ~XmlBinElementReader() = default;

    int32_t nameId = -1;
    uint8_t endFlag = 0;
    int32_t attributeCount = 0;
    // Its attributes: attributeCount of them from this index of the reader's one attribute array,
    // which holds every attribute of the file.
    uint32_t firstAttribute = 0;
};

// Pull reader over both forms of a data file: the binary form (signature "BIN") and text XML. Names
// become small integer ids once; subclasses learn the ids of the names they read through OnName and
// then compare integers. Text-mode names are lower-cased.
//
// Binary layout (little-endian, no padding):
//   "BIN", int32 name count, names: UTF-16 units ending in a 0 unit + uint16 id,
//   int32 node count, nodes: uint16 name id, uint8 end flag (0 = start); a start node then has
//   uint8 attribute count and attributes: uint16 name id, uint8 type, value (see XmlBinAttribute::Type:
//   0 UTF-16 units ending in 0, 1 uint16, 2 int32, 3 float32, 4 int16, 5 uint8 bool).
class XmlBinReader
{
public:
    enum NodeType
    {
        NodeNone = 0,
        NodeStart = 1,
        NodeEnd = 2,
        NodeText = 3,
        NodeInstruction = 4
    };
    using NameListener = void (*)(void* context, const PoolString& name, int32_t id);

    XmlBinReader();
    XmlBinReader(const XmlBinReader&) = delete;
    XmlBinReader& operator=(const XmlBinReader&) = delete;

    // Called once for every name when it gets its id.
    virtual void OnName(const PoolString& name, int32_t id);
    virtual ~XmlBinReader();
    // A missing, unreadable or empty file reads as a file without nodes. A malformed binary file (an
    // unknown value type, counts beyond its size) throws 0.
    virtual void Open(const PoolString& path, bool inUserFolder);
    // The same over an open stream, from its current position; a text stream is taken over by the parser.
    virtual void OpenStream(FileStream& stream);

    // Next node; false at the end of the file, at an error of a text file, or at the end of the scope.
    bool Read();
    // Empty when the node has no name; an id outside the table throws 0.
    PoolString GetElementName() const;
    // Attribute i of the current node, 0 <= i < attributeCount. In text mode the one scratch attribute,
    // overwritten by the next call.
    XmlBinAttribute& GetAttribute(int32_t i)
    {
        if (textState_)
            return TextAttribute(i);
        if (current_ < 0 || i < 0 || i >= nodes_[size_t(current_)].attributeCount)
            throw 0;
        return attributes_[nodes_[size_t(current_)].firstAttribute + size_t(i)];
    }
    // Right after a start node: reads up to and including that element's end node.
    void SkipElement();

    // A scope limits Read to the content and end node of the element just read.
    void PushScope() { scopes_.push_back(depth); }
    void PopScope();
    void ClearScopes() { scopes_.clear(); }

    void AddNameListener(void* context, NameListener function);
    void RemoveNameListener(void* context, NameListener function);

    // Error text of a text file (empty for binary files and while there is none).
    PoolString ErrorText() const;

    int32_t nodeType = NodeNone;
    int32_t nameId = -1;
    int32_t attributeCount = 0;
    int32_t depth = 0;
    // Content of a text node; the target of an instruction; empty for start and end nodes.
    PoolWString text;

private:
    struct Listener
    {
        void* context;
        NameListener function;
    };
    struct TextState;

    void ParseBinary(const uint8_t* data, size_t size);
    XmlBinAttribute& TextAttribute(int32_t i);
    void StartText();
    int32_t IdOfTextName(std::string&& name);
    void Announce(const PoolString& name, int32_t id);

    std::unique_ptr<TextState> textState_;
    XmlBinAttribute scratch_;
    std::vector<XmlBinElementReader> nodes_;
    std::vector<XmlBinAttribute> attributes_;
    // Units of every text attribute of a binary file, one entry each (see PoolUnitBlock).
    PoolUnitBlock* textBlock_ = nullptr;
    // Holds the scratch attribute's text in text mode.
    PoolUnitBlock* scratchBlock_ = nullptr;
    size_t scratchBytes_ = 0;
    int32_t current_ = -1;
    std::unordered_map<std::string, int32_t> nameMap_;
    std::vector<PoolString> names_;
    std::vector<int32_t> scopes_;
    std::vector<Listener> listeners_;
    // Ids of text-file names by their raw text: the last element name, and the last name seen at
    // each attribute position.
    std::u16string lastElementName_;
    int32_t lastElementId_ = -1;
    std::vector<std::pair<std::string, int32_t>> attributeIds_;
};
