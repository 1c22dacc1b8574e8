#include "engine/data/XmlBinReader.h"

#include "core/CharCaseTable.h"
#include "engine/data/XMLParser.h"

#include <bit>
#include <cstring>

struct XmlBinReader::TextState
{
    XMLParser parser;
    XmlToken token;
};

namespace
{
// Little-endian fields over a buffer; every read is checked against what remains, so a file shorter
// than its counts say throws 0 instead of reading past the end.
class ByteCursor
{
public:
    ByteCursor(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    size_t Remaining() const { return size_t(end_ - p_); }
    void Need(size_t n) const
    {
        if (Remaining() < n)
            throw 0;
    }
    uint8_t U8()
    {
        Need(1);
        return *p_++;
    }
    uint16_t U16()
    {
        Need(2);
        const uint16_t v = uint16_t(p_[0] | (p_[1] << 8));
        p_ += 2;
        return v;
    }
    uint32_t U32()
    {
        Need(4);
        const uint32_t v =
            uint32_t(p_[0]) | (uint32_t(p_[1]) << 8) | (uint32_t(p_[2]) << 16) | (uint32_t(p_[3]) << 24);
        p_ += 4;
        return v;
    }
    // A count of records each at least minBytes long.
    int32_t Count(size_t minBytes)
    {
        const int32_t n = int32_t(U32());
        if (n < 0 || size_t(n) > Remaining() / minBytes)
            throw 0;
        return n;
    }
    // Units up to a terminating 0 unit (consumed); returns the number of units before it.
    size_t UnitsToZero()
    {
        const size_t units = Remaining() / 2;
        for (size_t n = 0; n < units; ++n)
        {
            if ((p_[2 * n] | p_[2 * n + 1]) == 0)
                return n;
        }
        throw 0;
    }
    // Units up to the first whose low byte is 0 (consumed); returns the number of units before it.
    size_t UnitsToLowZero()
    {
        for (size_t n = 0;; ++n)
        {
            Need(2 * n + 2);
            if (p_[2 * n] == 0)
                return n;
        }
    }
    const uint8_t* Take(size_t n)
    {
        Need(n);
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Narrow and lower-case a text-file name: the 16-bit fold of the character table, then the low byte.
std::string LowerNarrow(const std::u16string& s)
{
    const CharCaseEntry* table = CharCaseTable::Get();
    std::string out;
    out.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        char16_t u = s[i];
        if (table[u].flags & CharCaseTable::Upper)
            u = table[u].otherCase;
        out[i] = char(u & 0xFF);
    }
    return out;
}

// The 8-bit fold: each byte looked up sign-extended in the character table.
void LowerBytes(std::string& s)
{
    for (char& c : s)
        if (CharCaseTable::IsUpper(c))
            c = char(CharCaseTable::Of(c).otherCase);
}

PoolWString WideOf(const std::u16string& s)
{
    return PoolWString(s.data(), int32_t(s.size()));
}
} // namespace

XmlBinReader::XmlBinReader()
{
    scratch_.names = &names_;
}

XmlBinReader::~XmlBinReader()
{
    // The texts borrow their units from the blocks: they go first.
    attributes_.clear();
    PoolUnitBlock::Release(textBlock_);
    scratch_.text.Clear();
    PoolUnitBlock::Release(scratchBlock_);
}

void XmlBinReader::OnName(const PoolString&, int32_t) {}

void XmlBinReader::Open(const PoolString& path, bool inUserFolder)
{
    depth = 0;
    FileStream stream;
    try
    {
        stream.Open(path, inUserFolder);
    }
    catch (...)
    {
        stream.Close();
    }
    if (stream.Size() > 3)
    {
        uint8_t sig[3];
        stream.Read(sig, 3);
        if (sig[0] == 'B' && sig[1] == 'I' && sig[2] == 'N')
        {
            const int32_t rest = stream.Size() - 3;
            std::unique_ptr<uint8_t[]> buffer(new uint8_t[size_t(rest)]);
            stream.Read(buffer.get(), rest);
            stream.Close();
            ParseBinary(buffer.get(), size_t(rest));
            return;
        }
    }
    stream.Close();
    StartText();
    textState_->parser.Open(path, inUserFolder);
}

void XmlBinReader::OpenStream(FileStream& stream)
{
    depth = 0;
    const int32_t available = stream.Size() - stream.Position();
    if (available > 3)
    {
        uint8_t sig[3];
        stream.Read(sig, 3);
        if (sig[0] == 'B' && sig[1] == 'I' && sig[2] == 'N')
        {
            const int32_t rest = available - 3;
            int32_t ahead = 0;
            const uint8_t* at = stream.Ahead(ahead);
            if (ahead == rest)
            {
                // A memory block (or a file read ahead to its end): parsed where it lies, since the
                // parse copies what it keeps.
                try
                {
                    ParseBinary(at, size_t(rest));
                }
                catch (...)
                {
                    stream.Close();
                    throw;
                }
                stream.Close();
                return;
            }
            std::unique_ptr<uint8_t[]> buffer(new uint8_t[size_t(rest)]);
            stream.Read(buffer.get(), rest);
            stream.Close();
            ParseBinary(buffer.get(), size_t(rest));
            return;
        }
    }
    stream.Seek(0);
    StartText();
    textState_->parser.OpenStream(stream);
}

void XmlBinReader::StartText()
{
    textState_ = std::make_unique<TextState>();
    scratch_.names = &names_;
}

void XmlBinReader::Announce(const PoolString& name, int32_t id)
{
    OnName(name, id);
    // A listener may remove itself; walk by index over the list as it stands.
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i].function(listeners_[i].context, name, id);
}

void XmlBinReader::ParseBinary(const uint8_t* data, size_t size)
{
    ByteCursor in(data, size);

    // A name record is at least a 0 unit and an id.
    const int32_t nameCount = in.Count(4);
    std::string name;
    for (int32_t i = 0; i < nameCount; ++i)
    {
        // The low byte of each unit; the name ends at the first unit whose low byte is 0, so a
        // unit such as 0x0100 ends it too and the id follows right after.
        const size_t units = in.UnitsToLowZero();
        const uint8_t* p = in.Take(2 * units + 2);
        name.clear();
        for (size_t k = 0; k < units; ++k)
            name.push_back(char(p[2 * k]));
        const uint16_t id = in.U16();
        if (id >= names_.size())
            names_.resize(size_t(id) + 1);
        names_[id] = PoolString(name.data(), int32_t(name.size()));
        Announce(names_[id], id);
    }

    // An end record is 3 bytes, the shortest node.
    const int32_t nodeCount = in.Count(3);
    attributes_.clear();
    PoolUnitBlock::Release(textBlock_);
    textBlock_ = nullptr;
    nodes_.clear();
    nodes_.reserve(size_t(nodeCount));

    // First pass: the node records, every check, and the sizes of the attribute array and of the
    // text block, so that both are allocated once.
    const ByteCursor attributesStart = in;
    size_t attributeTotal = 0;
    size_t textBytes = 0;
    for (int32_t i = 0; i < nodeCount; ++i)
    {
        XmlBinElementReader& node = nodes_.emplace_back();
        node.nameId = in.U16();
        node.endFlag = in.U8();
        if (node.endFlag != 0)
            continue;
        node.attributeCount = in.U8();
        // id, type and at least one value byte each.
        if (size_t(node.attributeCount) * 4 > in.Remaining())
            throw 0;
        node.firstAttribute = uint32_t(attributeTotal);
        attributeTotal += size_t(node.attributeCount);
        for (int32_t k = 0; k < node.attributeCount; ++k)
        {
            in.U16();
            switch (in.U8())
            {
            case XmlBinAttribute::TypeText:
            {
                const size_t units = in.UnitsToZero();
                in.Take(2 * units + 2);
                if (units > 0)
                {
                    const size_t bytes = PoolWString::EntryBytes(int32_t(units));
                    if (bytes == 0)
                        throw 0;
                    textBytes += bytes;
                }
                break;
            }
            case XmlBinAttribute::TypeUInt16:
            case XmlBinAttribute::TypeInt16:
                in.Take(2);
                break;
            case XmlBinAttribute::TypeInt32:
            case XmlBinAttribute::TypeFloat:
                in.Take(4);
                break;
            case XmlBinAttribute::TypeBool:
                in.Take(1);
                break;
            default:
                throw 0;
            }
        }
    }

    // Second pass over the checked bytes: the attributes, their texts in one block.
    attributes_.reserve(attributeTotal);
    unsigned char* at = nullptr;
    if (textBytes > 0)
    {
        textBlock_ = PoolUnitBlock::Create(textBytes);
        at = textBlock_->Entries();
    }
    in = attributesStart;
    for (int32_t i = 0; i < nodeCount; ++i)
    {
        in.Take(2);
        if (in.U8() != 0)
            continue;
        const XmlBinElementReader& node = nodes_[size_t(i)];
        in.Take(1);
        for (int32_t k = 0; k < node.attributeCount; ++k)
        {
            XmlBinAttribute* a = &attributes_.emplace_back();
            a->names = &names_;
            a->nameId = in.U16();
            a->type = in.U8();
            switch (a->type)
            {
            case XmlBinAttribute::TypeText:
            {
                const size_t units = in.UnitsToZero();
                const uint8_t* p = in.Take(2 * units + 2);
                if (units > 0)
                {
                    char16_t* out = a->text.BorrowIn(textBlock_, at, int32_t(units));
                    if constexpr (std::endian::native == std::endian::little)
                        std::memcpy(out, p, 2 * units);
                    else
                        for (size_t u = 0; u < units; ++u)
                            out[u] = char16_t(p[2 * u] | (p[2 * u + 1] << 8));
                }
                break;
            }
            case XmlBinAttribute::TypeUInt16:
                a->intValue = in.U16();
                break;
            case XmlBinAttribute::TypeInt32:
                a->intValue = int32_t(in.U32());
                break;
            case XmlBinAttribute::TypeFloat:
            {
                const uint32_t bits = in.U32();
                std::memcpy(&a->floatValue, &bits, 4);
                break;
            }
            case XmlBinAttribute::TypeInt16:
                a->intValue = int16_t(in.U16());
                break;
            default:
                a->intValue = in.U8();
                break;
            }
        }
    }
    current_ = -1;
}

int32_t XmlBinReader::IdOfTextName(std::string&& name)
{
    auto found = nameMap_.find(name);
    if (found != nameMap_.end())
        return found->second;
    const int32_t id = int32_t(names_.size());
    names_.emplace_back(name.data(), int32_t(name.size()));
    nameMap_.emplace(std::move(name), id);
    Announce(names_.back(), id);
    return id;
}

bool XmlBinReader::Read()
{
    if (!scopes_.empty() && depth < scopes_.back())
        return false;
    if (textState_)
    {
        XmlToken& token = textState_->token;
        if (!textState_->parser.Next(token))
            return false;
        nodeType = token.type;
        if (token.type == XmlToken::Start || token.type == XmlToken::End)
        {
            // Files repeat their element names: the last one's id is kept by its raw text.
            if (!lastElementName_.empty() && token.name == lastElementName_)
            {
                nameId = lastElementId_;
            }
            else
            {
                nameId = IdOfTextName(LowerNarrow(token.name));
                lastElementName_ = token.name;
                lastElementId_ = nameId;
            }
            attributeCount = token.AttributeCount();
            text.Clear();
        }
        else
        {
            nameId = -1;
            attributeCount = 0;
            text = WideOf(token.name);
            if (token.type == XmlToken::Instruction && token.name == u"xml")
            {
                std::string content = LowerNarrow(token.text);
                LowerBytes(content);
                if (content.find("utf-8") != std::string::npos)
                    textState_->parser.SetEncoding(XMLParser::Utf8);
                else if (content.find("utf-16") != std::string::npos)
                    textState_->parser.SetEncoding(XMLParser::Utf16);
            }
        }
    }
    else
    {
        if (current_ + 1 >= int32_t(nodes_.size()))
            return false;
        const XmlBinElementReader& node = nodes_[size_t(++current_)];
        nameId = node.nameId;
        attributeCount = node.attributeCount;
        nodeType = node.endFlag ? NodeEnd : NodeStart;
    }
    if (nodeType == NodeStart)
        ++depth;
    else if (nodeType == NodeEnd)
        --depth;
    return true;
}

PoolString XmlBinReader::GetElementName() const
{
    if (nameId == -1)
        return PoolString();
    if (nameId < 0 || size_t(nameId) >= names_.size())
        throw 0;
    return names_[size_t(nameId)];
}

XmlBinAttribute& XmlBinReader::TextAttribute(int32_t i)
{
    const XmlToken& token = textState_->token;
    if (i < 0 || i >= token.AttributeCount())
        throw 0;
    const XmlToken::Attribute& a = token.AttributeAt(i);
    // The attribute at the same place of the previous element often has the same name: its id is
    // kept by the raw name.
    if (size_t(i) >= attributeIds_.size())
        attributeIds_.resize(size_t(i) + 1);
    auto& cached = attributeIds_[size_t(i)];
    if (cached.second >= 0 && cached.first == a.name)
    {
        scratch_.nameId = cached.second;
    }
    else
    {
        std::string name = a.name;
        LowerBytes(name);
        scratch_.nameId = IdOfTextName(std::move(name));
        cached.first = a.name;
        cached.second = scratch_.nameId;
    }
    scratch_.type = XmlBinAttribute::TypeText;
    const int32_t length = int32_t(a.value.size());
    if (length == 0)
    {
        scratch_.text.Clear();
        return scratch_;
    }
    // The value goes to the one entry of a block the reader keeps, instead of a fresh heap buffer
    // per call; a new block is taken when the value does not fit or a text moved out of the scratch
    // attribute still holds the old one.
    const size_t bytes = PoolWString::EntryBytes(length);
    if (bytes == 0)
        throw 0;
    if (!scratchBlock_ || bytes > scratchBytes_ || !scratchBlock_->Alone())
    {
        scratch_.text.Clear();
        PoolUnitBlock::Release(scratchBlock_);
        scratchBlock_ = nullptr;
        scratchBytes_ = bytes < 256 ? 256 : bytes;
        scratchBlock_ = PoolUnitBlock::Create(scratchBytes_);
    }
    unsigned char* at = scratchBlock_->Entries();
    std::memcpy(scratch_.text.BorrowIn(scratchBlock_, at, length), a.value.data(), size_t(length) * 2);
    return scratch_;
}

void XmlBinReader::SkipElement()
{
    // Counted, not recursive: deep nesting must not grow the stack.
    int32_t open = 1;
    while (open > 0 && Read())
    {
        if (nodeType == NodeStart)
            ++open;
        else if (nodeType == NodeEnd)
            --open;
    }
}

void XmlBinReader::PopScope()
{
    if (scopes_.empty())
        throw 0;
    scopes_.pop_back();
}

void XmlBinReader::AddNameListener(void* context, NameListener function)
{
    listeners_.push_back({context, function});
}

void XmlBinReader::RemoveNameListener(void* context, NameListener function)
{
    for (size_t i = 0; i < listeners_.size(); ++i)
    {
        if (listeners_[i].context == context && listeners_[i].function == function)
        {
            listeners_.erase(listeners_.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

PoolString XmlBinReader::ErrorText() const
{
    return textState_ ? textState_->parser.ErrorText() : PoolString();
}
