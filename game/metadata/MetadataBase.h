#pragma once

#include <cstdint>

class XmlWriter;

namespace MetadataNative
{
class MetadataReader;

// Header of every metadata record and list. Game-side views compare the
// revision with the one they saw last to know when to rebuild their caches.
// The base reads and writes nothing: lists are read and written by the
// record that holds them, records through their field tables.
class MetadataBase
{
public:
    MetadataBase() = default;
    MetadataBase(const MetadataBase&) = delete;
    MetadataBase& operator=(const MetadataBase&) = delete;
    virtual ~MetadataBase() = default;

    // Emits the fields; the owner writes the enclosing element.
    virtual void Write(XmlWriter&) const {}
    // Reads the fields from just after the record's own start element up to
    // and including its end element.
    virtual void Read(MetadataReader&) {}
    // Restores what the record's reset restores (its fields and those of the
    // records it embeds); the header is left alone.
    virtual void Reset() {}

    bool first = false;
    bool Loaded = true;
    MetadataBase* parent = nullptr;
    int32_t revision = 1;
};
} // namespace MetadataNative
