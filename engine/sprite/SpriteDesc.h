#pragma once
// Sprite descriptions: a minimal scanner that splits tags into whitespace-separated tokens and
// builds a tree of nodes over the file buffer. Tokens are read by position, never by name.

#include <cstdint>
#include <memory>
#include <vector>

// Offsets into the file buffer; value 0 means the token has no value.
struct SpriteXmlToken
{
    int name = 0;
    int value = 0;
};

struct SpriteXmlNode
{
    std::vector<SpriteXmlToken> tokens;
    std::vector<SpriteXmlNode> children;
};

class SpriteXml
{
public:
    // Names and values longer than this refuse the file.
    static constexpr int kMaxToken = 255;
    // Deeper nesting refuses the file (a description needs three levels).
    static constexpr int kMaxDepth = 32;

    SpriteXml() = default;
    SpriteXml(const SpriteXml&) = delete;
    SpriteXml& operator=(const SpriteXml&) = delete;

    // Reads and scans the file; the end position, 0 when the file is missing, empty, unreadable
    // or breaks the lexical limits (then the document is left empty).
    int Load(const char* path);
    // Scans a buffer the caller hands over (same result as Load).
    int LoadFromMemory(const char* data, int size);
    // Scans the content of a node from a position; the position after it.
    int ParseNode(SpriteXmlNode& node, int position);
    void Clear();

    const SpriteXmlNode& Root() const { return m_root; }
    const char* Buffer() const { return m_buffer.get(); }
    int Length() const { return m_length; }

private:
    int Parse();
    int ParseNode(SpriteXmlNode& node, int position, int depth);
    // Scans a name or value; -1 when it is longer than kMaxToken.
    int ScanToken(int position) const;

    struct Free
    {
        void operator()(char* p) const;
    };

    SpriteXmlNode m_root;
    std::unique_ptr<char, Free> m_buffer;
    int m_length = 0;
    bool m_refused = false;
};

// The token text at an offset, up to the first blank, line end, '"', '/', '=' or '>', in one of four
// rotating buffers (so four results can be held at once); "" for offset 0 or no document.
const char* xmlToken(const SpriteXml* doc, int offset);
// The decimal number at an offset: blanks skipped, optional sign, digits; 0 without digits.
int xmlTokenInt(const SpriteXml* doc, int offset);
