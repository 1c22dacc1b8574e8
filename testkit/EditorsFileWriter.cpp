/*
 * Turns one element tree into either of two forms. AppendText walks it into a text XML string,
 * writing each attribute value as it stands. WriteNode walks the same tree through the engine's
 * XmlWriter, parsing each value by its kind. EditorsBinary saves that result to a file, reads the
 * bytes back, then deletes the file.
 */
#include "testkit/EditorsFileWriter.h"

#include "engine/data/XmlWriter.h"
#include "engine/files/Folders.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testkit
{
namespace
{
void AppendText(std::string& out, const EditorsNode& node)
{
    out += "<" + node.name;
    for (const EditorsAttr& a : node.attrs)
        out += " " + a.name + "=\"" + a.value + "\"";
    // An element with no children closes itself, e.g. <editor type="3"/>, so no empty closing tag
    // is written.
    if (node.children.empty())
    {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const EditorsNode& child : node.children)
        AppendText(out, child);
    out += "</" + node.name + ">\n";
}

PoolWString WideOf(const std::string& s)
{
    // Each byte of the string becomes one 16-bit unit by its value.
    std::u16string wide(s.begin(), s.end());
    return PoolWString(wide.data(), int32_t(wide.size()));
}

void WriteNode(XmlWriter& writer, const EditorsNode& node)
{
    writer.BeginElement(PoolString(node.name.c_str()));
    for (const EditorsAttr& a : node.attrs)
    {
        const PoolString name(a.name.c_str());
        const char* first = a.value.data();
        const char* last = first + a.value.size();
        switch (a.kind)
        {
        case EditorsAttr::Int:
        {
            int32_t v = 0;
            // When the value does not start with a number, from_chars leaves v untouched, so "abc"
            // is written as 0.
            std::from_chars(first, last, v);
            writer.WriteAttributeInt(name, v);
            break;
        }
        case EditorsAttr::Float:
        {
            float v = 0;
            std::from_chars(first, last, v);
            writer.WriteAttributeFloat(name, v);
            break;
        }
        case EditorsAttr::Bool:
            // Only "true" or "1" count as true; "TRUE" or "yes" write false.
            writer.WriteAttributeBool(name, a.value == "true" || a.value == "1");
            break;
        default:
            writer.WriteAttribute(name, WideOf(a.value));
            break;
        }
    }
    for (const EditorsNode& child : node.children)
        WriteNode(writer, child);
    writer.EndElement();
}
} // namespace

EditorsNode EditorElement(const std::string& name, int type)
{
    EditorsNode node("editor");
    if (!name.empty())
        node.Attr("name", name);
    // Attr returns the node, so "type" always follows "name" when there is a name.
    return node.Attr("type", std::to_string(type), EditorsAttr::Int);
}

std::string EditorsText(const EditorsNode& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    AppendText(out, root);
    return out;
}

std::string EditorsBinary(const EditorsNode& root)
{
    // The file name is fixed, so every call writes, reads back and then removes the same file.
    const char* fileName = "editors-writer.bin";
    XmlWriter writer{PoolString(fileName)};
    WriteNode(writer, root);
    writer.Save();
    const std::filesystem::path saved = std::filesystem::path(appGetUserFolder()) / fileName;
    std::ifstream in(saved, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    std::filesystem::remove(saved);
    return bytes;
}
} // namespace testkit
