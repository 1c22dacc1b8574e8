#pragma once

#include "core/PoolString.h"
#include "engine/data/FileStream.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One token of a text XML file.
struct XmlToken
{
    enum Type
    {
        None = 0,
        Start = 1,
        End = 2,
        Text = 3,
        Instruction = 4,
        Comment = 5
    };
    struct Attribute
    {
        std::string name;
        std::u16string value;
    };

    int32_t type = None;
    // Element name (start and end tags), the text itself (text), the target (instruction).
    std::u16string name;
    // Content of an instruction or a comment.
    std::u16string text;
    // One entry per distinct attribute name; a repeated name replaces the value.
    std::vector<Attribute> attributes;
    // Indices into attributes in order of appearance; a repeated name is listed again.
    std::vector<int32_t> order;

    int32_t AttributeCount() const { return int32_t(order.size()); }
    const Attribute& AttributeAt(int32_t i) const { return attributes[size_t(order[size_t(i)])]; }
    void Clear();

private:
    friend class XMLParser;
    // A new entry at the end of attributes, reusing the strings of an earlier token's.
    Attribute& AddAttribute();
    // The index of the attribute of that name, or -1.
    int32_t FindAttribute(const std::string& attributeName);
    std::vector<Attribute> spare_;
    // Index by name of the first byName_.size() attributes, kept for elements with many of them,
    // where a search down the list would make one element cost the square of its length.
    std::unordered_map<std::string, int32_t> byName_;
};

// A small, forgiving tokenizer for text XML: elements, attributes, text, processing instructions and
// comments, seven named entities, and ANSI, UTF-8 or UTF-16 input. An error ends the input: the error
// text is kept and Next returns false from then on.
class XMLParser
{
public:
    enum Encoding
    {
        Ansi,
        Utf8,
        Utf16
    };

    XMLParser() = default;
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;
    virtual ~XMLParser() = default;

    // False (with the error text set) when the file cannot be opened.
    bool Open(const PoolString& path, bool inUserFolder);
    // Takes over an open stream; a memory block must outlive the parser.
    void OpenStream(FileStream& stream);
    void SetEncoding(Encoding encoding) { encoding_ = encoding; }
    Encoding GetEncoding() const { return encoding_; }

    bool Next(XmlToken& token);

    bool HasError() const { return error_; }
    const PoolString& ErrorText() const { return errorText_; }

    // &lt; &amp; &gt; &quot; &apos; &nbsp; (a space) and &cr; (a line feed); any other name is a lone '&'.
    static void DecodeEntities(std::u16string& text);

private:
    enum class Decoded
    {
        Unit,
        End,
        Illegal
    };

    void Reset();
    void ChooseDecoder();
    Decoded Decode(char16_t& unit);
    Decoded DecodeUtf8(char16_t& unit);
    // The same with the lead byte already taken from the input.
    Decoded DecodeUtf8From(uint8_t lead, char16_t& unit);
    Decoded DecodeUtf16(char16_t& unit);
    void SetError(const char* text);
    void SetError(const std::string& text);

    FileStream input_;
    Encoding encoding_ = Ansi;
    bool signaturePending_ = true;
    bool bigEndian_ = false;
    // Read again before new input, last pushed first.
    std::vector<char16_t> pushBack_;
    // Names of the open elements joined by '/', outermost first.
    std::u16string openPath_;
    // The end tag of a self-closing element whose name reads back plainly, given by the next call.
    bool pendingEnd_ = false;
    std::u16string pendingEndName_;
    // Scratch of Next, kept for their buffers.
    std::u16string attrName_;
    std::u16string attrValue_;
    std::string lastCommitted_;
    std::string narrowName_;
    PoolString errorText_;
    bool error_ = false;
};
