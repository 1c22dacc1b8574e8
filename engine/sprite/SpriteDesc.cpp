/*
 * Scans a sprite description held in one owned buffer into a tree of nodes whose tokens are
 * offsets into that buffer, then reads token text and numbers back by offset. Load or
 * LoadFromMemory fills the buffer and calls Parse, which starts ParseNode one character past the
 * first non-blank character, taken as the root tag's '<'. ParseNode walks the buffer once,
 * recursing at each '<' and returning at a closing tag or '/>'. Any breach of the lexical limits
 * sets m_refused, which stops every level and makes Parse clear the document.
 */
#include "engine/sprite/SpriteDesc.h"

#include "engine/files/FileManager.h"
#include "engine/app/MemAlloc.h"

#include <climits>
#include <cstring>

namespace
{

// Characters that end a name or value in ScanToken and in xmlToken. A quote ends a token, so a
// quoted value holding a blank splits into several tokens.
bool isTokenEnd(char c)
{
    return c == ' ' || c == '=' || c == '>' || c == '/' || c == '"' || c == '\t' || c == '\r' || c == '\n';
}

// Skipped before each token and after '='. '\0' is included, so stray zero bytes inside a tag act
// as blanks.
bool isValueSkip(char c)
{
    return c == ' ' || c == '"' || c == '\t' || c == '\0';
}

} // namespace

void SpriteXml::Free::operator()(char* p) const
{
    memFree(p);
}

void SpriteXml::Clear()
{
    m_root = SpriteXmlNode();
    m_buffer.reset();
    m_length = 0;
    m_refused = false;
}

// Takes ownership of the loaded memory, which goes back through memFree both on the oversized path
// and through m_buffer's deleter. Sizes above INT_MAX - 2 are refused because every position is an
// int.
int SpriteXml::Load(const char* path)
{
    Clear();
    if (!path || !path[0])
        return 0;
    void* data = nullptr;
    uint32_t size = fileLoadToMemory(path, &data);
    if (!size || !data)
        return 0;
    if (size > uint32_t(INT_MAX - 2))
    {
        memFree(data);
        return 0;
    }
    m_buffer.reset(static_cast<char*>(data));
    m_length = int(size);
    return Parse();
}

// Copies the caller's bytes, so the caller keeps ownership of data.
int SpriteXml::LoadFromMemory(const char* data, int size)
{
    Clear();
    if (!data || size <= 0)
        return 0;
    m_buffer.reset(static_cast<char*>(memAlloc(size_t(size))));
    std::memcpy(m_buffer.get(), data, size_t(size));
    m_length = size;
    return Parse();
}

// On success the result is a position of at least 1, so callers may test it as a bool. A refused
// file gives 0 and leaves an empty document.
int SpriteXml::Parse()
{
    const char* b = m_buffer.get();
    int p = 0;
    while (p < m_length && (b[p] == ' ' || b[p] == '\t' || b[p] == '\r' || b[p] == '\n' || b[p] == '\0'))
        ++p;
    int end = ParseNode(m_root, p + 1, 0);
    if (m_refused)
    {
        Clear();
        return 0;
    }
    return end;
}

int SpriteXml::ParseNode(SpriteXmlNode& node, int position)
{
    return ParseNode(node, position, 0);
}

// Returns the first position at or after p that ends a token. A run of 256 characters gives -1 and
// refuses the file, while a run of 255 is accepted.
int SpriteXml::ScanToken(int p) const
{
    const char* b = m_buffer.get();
    int start = p;
    while (p < m_length && !isTokenEnd(b[p]))
        ++p;
    return p - start > kMaxToken ? -1 : p;
}

// Depth counts nested '<'. Going past kMaxDepth refuses the file before anything is read, which
// bounds the recursion.
int SpriteXml::ParseNode(SpriteXmlNode& node, int p, int depth)
{
    const char* b = m_buffer.get();
    if (depth > kMaxDepth)
    {
        m_refused = true;
        return m_length;
    }
    while (p < m_length && !m_refused)
    {
        while (p < m_length && (b[p] == '\t' || b[p] == '\n' || b[p] == '\r' || b[p] == ' ' || b[p] == '"'))
            ++p;
        if (p >= m_length)
            return p;
        if (b[p] == '<' && p + 1 < m_length && b[p + 1] == '/')
        {
            // A closing tag ends its line.
            while (p < m_length && b[p] != '\r' && b[p] != '\n')
                ++p;
            return p;
        }
        // Each '<' starts a child node. The child's returned position resumes scanning in this
        // node, so siblings and this node's closing tag follow.
        if (b[p] == '<')
        {
            node.children.emplace_back();
            p = ParseNode(node.children.back(), p + 1, depth + 1);
            continue;
        }
        // Tokens of the current tag, or text between tags.
        for (;;)
        {
            while (p < m_length && isValueSkip(b[p]))
                ++p;
            if (p >= m_length)
                return p;
            if (b[p] == '>')
            {
                ++p;
                break;
            }
            // A self-closing tag ends the node here, with no children.
            if (b[p] == '/' && p + 1 < m_length && b[p + 1] == '>')
                return p + 2;
            if (b[p] == '/' || b[p] == '\r' || b[p] == '\n')
            {
                // A line break inside a tag or a stray '/': outside what descriptions may hold.
                m_refused = true;
                return m_length;
            }
            // For <frame a="1">, the node gets a token whose name is the offset of frame and whose
            // value is 0, then a token whose name is the offset of a and whose value is the offset
            // of 1. The '>' then leaves this loop.
            SpriteXmlToken token;
            token.name = p;
            p = ScanToken(p);
            if (p < 0)
            {
                m_refused = true;
                return m_length;
            }
            // After '=', quotes and blanks are skipped, so value points at the first character
            // inside the quotes.
            if (p < m_length && b[p] == '=')
            {
                ++p;
                while (p < m_length && isValueSkip(b[p]))
                    ++p;
                token.value = p;
                p = ScanToken(p);
                if (p < 0)
                {
                    m_refused = true;
                    return m_length;
                }
            }
            node.tokens.push_back(token);
        }
    }
    return p;
}

// Copies at most kMaxToken characters, matching ScanToken's limit, so the text plus its terminator
// fits the buffer. A fifth call reuses the buffer of the first. Offset 0 is read as no token,
// which is why 0 marks a token without a value.
const char* xmlToken(const SpriteXml* doc, int offset)
{
    static char buffers[4][SpriteXml::kMaxToken + 1];
    static int next = 0;
    char* out = buffers[next];
    next = (next + 1) & 3;
    out[0] = '\0';
    if (!doc || offset <= 0 || offset >= doc->Length())
        return out;
    const char* b = doc->Buffer();
    int n = 0;
    while (offset + n < doc->Length() && n < SpriteXml::kMaxToken)
    {
        char c = b[offset + n];
        if (c == ' ' || c == '\t' || c == '"' || c == '/' || c == '=' || c == '>' || c == '\r' || c == '\n' ||
            c == '\0')
            break;
        out[n++] = c;
    }
    out[n] = '\0';
    return out;
}

// "-12" gives -12 and "+7x" gives 7. "99999999999" stops at INT_MAX, so every result lies within
// -INT_MAX..INT_MAX.
int xmlTokenInt(const SpriteXml* doc, int offset)
{
    if (!doc || offset <= 0 || offset >= doc->Length())
        return 0;
    const char* b = doc->Buffer();
    int end = doc->Length();
    int p = offset;
    while (p < end && (b[p] == ' ' || b[p] == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (b[p] == '+' || b[p] == '-'))
        negative = b[p++] == '-';
    int64_t value = 0;
    while (p < end && b[p] >= '0' && b[p] <= '9')
    {
        value = value * 10 + (b[p++] - '0');
        if (value > INT_MAX)
            value = INT_MAX; // keeps absurd numbers from wrapping
    }
    return int(negative ? -value : value);
}
