#pragma once
// Builds editors files (editors, objects, level and world-map files) for tests and benchmarks: one
// element tree written as text XML or in the binary form.

#include <string>
#include <utility>
#include <vector>

namespace testkit
{
struct EditorsAttr
{
    enum Kind
    {
        Text,
        Int,
        Float,
        Bool
    };
    std::string name;
    std::string value;
    // How the binary form stores the value; the text form writes it as it stands.
    Kind kind = Text;
};

struct EditorsNode
{
    explicit EditorsNode(std::string elementName) : name(std::move(elementName)) {}

    std::string name;
    std::vector<EditorsAttr> attrs;
    std::vector<EditorsNode> children;

    EditorsNode& Attr(const std::string& n, const std::string& v, EditorsAttr::Kind k = EditorsAttr::Text)
    {
        attrs.push_back({n, v, k});
        return *this;
    }
    EditorsNode& Child(const EditorsNode& child)
    {
        children.push_back(child);
        return *this;
    }
};

// An "editor" element with its name and type.
EditorsNode EditorElement(const std::string& name, int type);

// The tree as a text XML document.
std::string EditorsText(const EditorsNode& root);
// The tree in the binary form, through the engine's XmlWriter (names lower-cased). The writer saves
// under the user folder, so the engine's folders must be set up.
std::string EditorsBinary(const EditorsNode& root);
} // namespace testkit
