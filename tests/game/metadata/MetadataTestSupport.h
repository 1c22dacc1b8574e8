#pragma once

#include "core/MemoryManager.h"
#include "core/data/FileStream.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/MetadataReader.h"

#include <gtest/gtest.h>

#include <string>

namespace MetaTest
{
// Reads one document into a record the way the loaders do: from the first
// element on.
inline void ReadDocument(MetadataNative::MetadataBase& record, const std::string& document)
{
    FileStream stream;
    stream.FromMemory(document.data(), int32_t(document.size()));
    MetadataNative::MetadataReader reader;
    reader.OpenStream(stream);
    while (reader.Read() && reader.nodeType != XmlBinReader::NodeStart)
    {
    }
    record.Read(reader);
}

inline std::string Str(const PoolString& s)
{
    return std::string(s.CStr(), size_t(s.Length()));
}

class MetadataTest : public ::testing::Test
{
protected:
    void SetUp() override { MemoryManager::ResetForTests(); }
    void TearDown() override { MemoryManager::ResetForTests(); }
};
} // namespace MetaTest
