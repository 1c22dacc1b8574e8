#pragma once

#include "core/PoolMap.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "engine/data/XmlBinAttribute.h"

#include <cstdint>
#include <vector>

// Collects a document in memory and saves it in the binary form that XmlBinReader reads, under the
// user folder. Names are stored lower-cased, sorted, with ids in order of first use.
class FileStream;

class XmlWriter
{
public:
    explicit XmlWriter(const PoolString& path) : path_(path) {}

    void BeginElement(const PoolString& name);
    // Throws 0 when no element is open.
    void EndElement();
    // Attributes go to the element begun last, before any child begins; an element holds at most 255.
    void WriteAttribute(const PoolString& name, const PoolWString& text);
    void WriteAttributeInt(const PoolString& name, int32_t value);
    void WriteAttributeFloat(const PoolString& name, float value);
    void WriteAttributeBool(const PoolString& name, bool value);
    // Writes the file in the user folder, replacing an older one only once the new one is whole on the
    // disk; failures throw 0 and leave the older file untouched.
    void Save();

    // The id of a name, given on first use; more names than 16-bit ids can hold throw 0.
    int32_t GetNameId(const PoolString& name);

private:
    struct Node
    {
        int32_t nameId;
        uint8_t endFlag;
        std::vector<XmlBinAttribute> attributes;
    };

    XmlBinAttribute& NewAttribute(const PoolString& name, int32_t type);
    void WriteDocument(FileStream& stream) const;

    PoolString path_;
    PoolMap<int32_t> names_;
    std::vector<Node> nodes_;
    // Name ids of the open elements, innermost last.
    std::vector<int32_t> open_;
};
