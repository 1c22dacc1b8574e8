#pragma once

#include "MetadataTestSupport.h"
#include "core/PoolWString.h"
#include "engine/data/FileStream.h"
#include "engine/data/XmlWriter.h"
#include "testkit/EngineFolderFixture.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/MetadataReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Documents made from a record class's own field table, and comparisons of
// what the writer saves with them. A generated document is in the writer's
// form, so reading it and saving the record again must give the same nodes.
namespace ObjTest
{
using namespace MetadataNative;

enum class Fill
{
    Every, // every field its own value, every list two items
    Reset, // kind defaults, empty lists, strings keep the text Every gave them
    Fresh  // a record as constructed: defaults, empty lists, empty strings
};

inline std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

inline std::string FloatText(float value)
{
    return PoolWString::FromFloat(value).ToNarrow().CStr();
}

inline std::string SimpleXml(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

inline std::string FieldXml(const std::string& name, const std::string& body)
{
    return "<Field Name=\"" + name + "\">" + body + "</Field>";
}

// Writes the fields of a record class as the writer would hold them, field
// paths ("Buildings/Base/UpOffset") numbered in table order. An override
// replaces the whole element of the field at its path.
class DocMaker
{
public:
    explicit DocMaker(Fill fill, std::map<std::string, std::string> overrides = {})
        : fill_(fill), overrides_(std::move(overrides))
    {
    }

    std::string Document(const MetaSchema& schema) { return "<Root>" + Fields(schema, "") + "</Root>"; }
    // The fields alone, as inside a record's element.
    std::string Body(const MetaSchema& schema) { return Fields(schema, ""); }

private:
    std::string Fields(const MetaSchema& schema, const std::string& path)
    {
        std::string out;
        for (const MetaField& field : schema.fields)
            out += Element(field, path.empty() ? Narrow(field.name) : path + "/" + Narrow(field.name));
        return out;
    }

    std::string Element(const MetaField& field, const std::string& path)
    {
        const auto found = overrides_.find(path);
        if (found != overrides_.end())
            return found->second;
        const std::string name = Narrow(field.name);
        switch (field.kind)
        {
        case MetaKind::Record:
            return FieldXml(name, Fields(*field.recordSchema(), path));
        case MetaKind::List:
        case MetaKind::SimpleList:
        {
            const bool points = field.kind == MetaKind::SimpleList;
            std::string out = points ? "<SimpleList" : "<List";
            out += " Name=\"" + name + "\">";
            for (int item = 0; fill_ == Fill::Every && item < 2; ++item)
            {
                const int32_t n = ++n_;
                if (points)
                    out += "<SimpleField Value=\"" + PointText(n, -n) + "\"/>";
                else
                    out += "<Field>" +
                           Fields(*field.list->itemSchema(), path + "[" + std::to_string(item) + "]") +
                           "</Field>";
            }
            return out + (points ? "</SimpleList>" : "</List>");
        }
        default:
            return SimpleXml(name, Value(field, path));
        }
    }

    static std::string PointText(int32_t x, int32_t y)
    {
        return std::to_string(x) + "; " + std::to_string(y);
    }

    std::string Value(const MetaField& field, const std::string& path)
    {
        if (field.kind == MetaKind::String)
            return fill_ == Fill::Fresh ? std::string(field.stringDefault ? field.stringDefault : "") : path;
        if (fill_ != Fill::Every)
            return DefaultValue(field);
        const int32_t n = ++n_;
        switch (field.kind)
        {
        case MetaKind::Int:
            return std::to_string(n);
        case MetaKind::Float:
            return FloatText(float(n) + 0.5f);
        case MetaKind::Bool:
            return field.boolDefault ? "false" : "true";
        case MetaKind::IntPoint:
            return PointText(n, -n);
        case MetaKind::FloatPoint:
            return FloatText(float(n) + 0.5f) + "; " + FloatText(-float(n) - 0.25f);
        case MetaKind::Enum:
            return Narrow(field.enumTexts[1 + n % (field.enumCount - 1)]);
        default:
            return "";
        }
    }

    static std::string DefaultValue(const MetaField& field)
    {
        switch (field.kind)
        {
        case MetaKind::Int:
            return std::to_string(field.intDefault);
        case MetaKind::Float:
            return FloatText(field.floatDefault);
        case MetaKind::Bool:
            return field.boolDefault ? "true" : "false";
        case MetaKind::IntPoint:
            return PointText(field.pointDefault.x, field.pointDefault.y);
        case MetaKind::FloatPoint:
            return FloatText(field.floatPointDefault.x) + "; " + FloatText(field.floatPointDefault.y);
        case MetaKind::Enum:
            return Narrow(field.enumTexts[field.intDefault]);
        default:
            return "";
        }
    }

    Fill fill_;
    std::map<std::string, std::string> overrides_;
    int32_t n_ = 0;
};

// A document that holds one element at a path of nested "Field" elements.
inline std::string Nested(const std::string& path, const std::string& element)
{
    std::string open, close;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
    {
        const std::string name = path.substr(start, slash - start);
        open += "<Field Name=\"" + name + "\">";
        close = "</Field>" + close;
        start = slash + 1;
    }
    return "<Root>" + open + element + close + "</Root>";
}

// One line per node: "<name attribute=value ..." for a start, "/" for an end.
inline std::vector<std::string> Dump(XmlBinReader& reader)
{
    std::vector<std::string> lines;
    while (reader.Read())
    {
        if (reader.nodeType == XmlBinReader::NodeEnd)
            lines.push_back("/");
        if (reader.nodeType != XmlBinReader::NodeStart)
            continue;
        std::string line = "<" + MetaTest::Str(reader.GetElementName());
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            line.append(" ").append(MetaTest::Str(a.GetName()) + "=" +
                                    MetaTest::Str(a.AsString().ToNarrow()));
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> DumpText(const std::string& document)
{
    FileStream stream;
    stream.FromMemory(document.data(), int32_t(document.size()));
    XmlBinReader reader;
    reader.OpenStream(stream);
    return Dump(reader);
}

// Compares node by node and names the first difference with the start
// elements that lead to it.
inline void ExpectSameNodes(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    std::vector<std::string> open;
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i)
    {
        if (actual[i] != expected[i])
        {
            std::string where;
            for (const std::string& o : open)
                where += o + " ";
            ADD_FAILURE() << "node " << i << " under " << where << "\n  saved:    " << actual[i]
                          << "\n  expected: " << expected[i];
            return;
        }
        if (actual[i] == "/")
        {
            if (!open.empty())
                open.pop_back();
        }
        else
            open.push_back(actual[i]);
    }
    EXPECT_EQ(actual.size(), expected.size());
}

// Saves the record's fields inside one root element in the user folder (an
// EngineFolderTest provides it) and dumps the file.
inline std::vector<std::string> SavedNodes(const MetadataBase& record)
{
    {
        XmlWriter writer(PoolString("objects.bin"));
        writer.BeginElement(PoolString("Root"));
        record.Write(writer);
        writer.EndElement();
        writer.Save();
    }
    XmlBinReader reader;
    reader.Open(PoolString("objects.bin"), true);
    return Dump(reader);
}

// Reads the saved file back the way the loaders read theirs.
inline void LoadSaved(MetadataBase& record)
{
    MetadataReader reader;
    reader.Open(PoolString("objects.bin"), true);
    while (reader.Read() && reader.nodeType != XmlBinReader::NodeStart)
    {
    }
    record.Read(reader);
}
} // namespace ObjTest
