/*
 * Turns a byte stream into XML tokens: start and end tags with their attributes, text and
 * processing instructions, while comments are read and then dropped. ChooseDecoder picks ANSI,
 * UTF-8 or UTF-16 from a leading byte-order mark. Next takes each unit from a push-back stack, a
 * one-byte fast path or the decoder and feeds it through a small state machine. openPath_ holds
 * the open elements as a '/'-joined path, so each end tag is checked against the innermost start,
 * and a self-closing tag yields a start followed by a matching end. Where the encoding maps bytes
 * one to one, runs of ordinary bytes and plain name="value" attributes are taken in bulk from the
 * read-ahead buffer.
 */
#include "engine/data/XMLParser.h"

#include "core/CharCaseTable.h"

namespace
{
// Start-tag names, instructions and comments keep the low byte of each character, sign-extended.
char16_t LowByteUnit(char16_t u)
{
    // Example: 0x00E9 becomes 0xFFE9, while ASCII units pass through unchanged.
    return char16_t(int16_t(int8_t(uint8_t(u & 0xFF))));
}

// Byte classes of the run scanner: which bytes end a run of units that all go the same way.
constexpr uint8_t kEndsQuoted = 1;  // '"'
constexpr uint8_t kEndsPlain = 2;   // '"', '<', '>', white space and control bytes
constexpr uint8_t kEndsName = 4;    // '=' (attribute names and values)
constexpr uint8_t kEndsComment = 8; // '>'
constexpr uint8_t kEndsUtf8 = 16;   // 0x80 and above: part of a multi-byte UTF-8 character
constexpr uint8_t kSpace = 32;      // white space by the character table

// Built once, on first use through Classes; each entry ORs together the flags that apply to one
// byte value.
struct ByteClasses
{
    uint8_t of[256];
    ByteClasses()
    {
        for (int b = 0; b < 256; ++b)
        {
            const bool space = CharCaseTable::IsSpace(char16_t(b));
            uint8_t c = space ? kSpace : 0;
            if (b == '"')
                c |= kEndsQuoted;
            // Every byte up to 0x20 ends a plain run, so control bytes reach the per-unit check
            // that rejects them.
            if (b == '"' || b == '<' || b == '>' || space || b <= 0x20)
                c |= kEndsPlain;
            if (b == '=')
                c |= kEndsName;
            if (b == '>')
                c |= kEndsComment;
            if (b >= 0x80)
                c |= kEndsUtf8;
            of[b] = c;
        }
    }
};

const uint8_t* Classes()
{
    static const ByteClasses classes;
    return classes.of;
}

bool IsSpace(char16_t u)
{
    return CharCaseTable::IsSpace(u);
}

// Keeps the low byte of each unit; used to build error messages.
std::string Narrow(const std::u16string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char16_t u : s)
        out.push_back(char(u & 0xFF));
    return out;
}

bool EndsWith(const std::u16string& s, char16_t u)
{
    return !s.empty() && s.back() == u;
}

// A name that reads back unchanged as an end tag and matches its own start: not empty, and no
// unit that would end or split it there ('<', '>', '"', '/', white space, control), nor '&'.
bool PlainEndName(const std::u16string& name)
{
    if (name.empty())
        return false;
    for (char16_t u : name)
        if (u <= 0x20 || u == u'<' || u == u'>' || u == u'"' || u == u'/' || u == u'&' || IsSpace(u))
            return false;
    return true;
}
} // namespace

void XmlToken::Clear()
{
    type = None;
    name.clear();
    text.clear();
    // The attributes' strings are kept aside so that the next token fills their buffers again.
    for (Attribute& a : attributes)
        spare_.push_back(std::move(a));
    attributes.clear();
    order.clear();
    // The name index refers to positions in this token's list, so it is emptied along with the
    // list.
    byName_.clear();
}

int32_t XmlToken::FindAttribute(const std::string& attributeName)
{
    constexpr size_t kListed = 16;
    // Up to 16 attributes a linear scan is used; the map is built only for larger tokens.
    if (attributes.size() <= kListed)
    {
        for (size_t k = 0; k < attributes.size(); ++k)
            if (attributes[k].name == attributeName)
                return int32_t(k);
        return -1;
    }
    // Attributes are only ever appended, so the index catches up with the list's tail.
    for (size_t k = byName_.size(); k < attributes.size(); ++k)
        byName_.emplace(attributes[k].name, int32_t(k));
    const auto found = byName_.find(attributeName);
    return found == byName_.end() ? -1 : found->second;
}

XmlToken::Attribute& XmlToken::AddAttribute()
{
    // A spare attribute still holds its string buffers; commit overwrites its name and swaps in
    // the value.
    if (spare_.empty())
        return attributes.emplace_back();
    attributes.push_back(std::move(spare_.back()));
    spare_.pop_back();
    return attributes.back();
}

bool XMLParser::Open(const PoolString& path, bool inUserFolder)
{
    try
    {
        // Any exception from opening becomes an error text and a false return.
        input_.Open(path, inUserFolder);
    }
    catch (...)
    {
        input_.Close();
        SetError(std::string("Unable to open file ") + std::string(path.CStr(), size_t(path.Length())));
        return false;
    }
    // ChooseDecoder only peeks, and Reset then sets signaturePending_, so the decoder itself drops
    // the mark that is still in the input.
    ChooseDecoder();
    Reset();
    return true;
}

void XMLParser::OpenStream(FileStream& stream)
{
    input_.TakeOver(stream);
    ChooseDecoder();
    Reset();
}

void XMLParser::Reset()
{
    openPath_.clear();
    pushBack_.clear();
    pendingEnd_ = false;
    errorText_.Clear();
    error_ = false;
    signaturePending_ = true;
    bigEndian_ = false;
}

void XMLParser::ChooseDecoder()
{
    // Without a recognised mark each byte is taken as one unit.
    encoding_ = Ansi;
    // Each peek seeks back to start, so nothing is consumed here.
    const int32_t start = input_.Position();
    const int32_t available = input_.Size() - start;
    uint8_t b[3] = {};
    auto peek = [&](int32_t n)
    {
        try
        {
            input_.Read(b, n);
        }
        catch (...)
        {
            // A failed peek reads as zeros, which match no mark.
            b[0] = b[1] = b[2] = 0;
        }
        input_.Seek(start);
    };
    bool utf16 = false;
    if (available >= 2)
    {
        peek(2);
        // Either byte order selects UTF-16; which one applies is settled when DecodeUtf16 reads
        // the mark.
        utf16 = (b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF);
        if (utf16)
            encoding_ = Utf16;
    }
    if (!utf16 && available >= 3)
    {
        peek(3);
        if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
            encoding_ = Utf8;
    }
}

void XMLParser::SetError(const char* text)
{
    errorText_ = PoolString(text);
    error_ = true;
}

void XMLParser::SetError(const std::string& text)
{
    errorText_ = PoolString(text.data(), int32_t(text.size()));
    error_ = true;
}

XMLParser::Decoded XMLParser::Decode(char16_t& unit)
{
    switch (encoding_)
    {
    case Utf8:
        return DecodeUtf8(unit);
    case Utf16:
        return DecodeUtf16(unit);
    default:
        if (input_.AtEnd())
            return Decoded::End;
        unit = input_.ReadByte();
        return Decoded::Unit;
    }
}

XMLParser::Decoded XMLParser::DecodeUtf8(char16_t& unit)
{
    if (input_.AtEnd())
        return Decoded::End;
    return DecodeUtf8From(input_.ReadByte(), unit);
}

XMLParser::Decoded XMLParser::DecodeUtf8From(uint8_t lead, char16_t& unit)
{
    for (;;)
    {
        // A lead below 0x80 is a whole character.
        if (lead < 0x80)
        {
            unit = lead;
            return Decoded::Unit;
        }
        int32_t extra;
        uint32_t value;
        // The lead's high bits give the number of continuation bytes, and value keeps its payload
        // bits; leads 0xF8 to 0xFB are taken as five-byte forms.
        if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            value = lead & 0x1F;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            value = lead & 0x0F;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            value = lead & 0x07;
        }
        else if ((lead & 0xFC) == 0xF8)
        {
            extra = 4;
            value = lead & 0x03;
        }
        else
        {
            return Decoded::Illegal;
        }
        // 0xC0 and 0xC1 could only encode values below 0x80 using two bytes.
        if (lead == 0xC0 || lead == 0xC1)
            return Decoded::Illegal;
        for (int32_t i = 0; i < extra; ++i)
        {
            if (input_.AtEnd())
                return Decoded::Illegal;
            const uint8_t b = input_.ReadByte();
            if ((b & 0xC0) != 0x80)
                return Decoded::Illegal;
            // The second byte must be high enough that the value really needs this many bytes.
            // Example: E0 80 80 would encode 0 and is refused.
            if (i == 0 &&
                ((lead == 0xE0 && b < 0xA0) || (lead == 0xF0 && b < 0x90) || (lead == 0xF8 && b < 0x88)))
                return Decoded::Illegal;
            // Example: E2 82 AC builds 0x2, then 0x82, then 0x20AC.
            value = (value << 6) | (b & 0x3F);
        }
        if (extra >= 3)
        {
            // Beyond the 16-bit range: one replacement unit stands for the character.
            unit = 0xFFFD;
            return Decoded::Unit;
        }
        // Surrogate values and the two non-characters are refused.
        if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
            return Decoded::Illegal;
        // A leading U+FEFF is the byte-order mark: it is dropped once, and the next lead is
        // decoded in its place.
        if (value == 0xFEFF && signaturePending_)
        {
            signaturePending_ = false;
            if (input_.AtEnd())
                return Decoded::End;
            lead = input_.ReadByte();
            continue;
        }
        unit = char16_t(value);
        return Decoded::Unit;
    }
}

XMLParser::Decoded XMLParser::DecodeUtf16(char16_t& unit)
{
    auto take = [&](char16_t& u)
    {
        // A single trailing byte counts as the end of input.
        if (input_.Size() - input_.Position() < 2)
            return false;
        const uint8_t a = input_.ReadByte();
        const uint8_t b = input_.ReadByte();
        u = bigEndian_ ? char16_t((a << 8) | b) : char16_t(a | (b << 8));
        return true;
    };
    char16_t u;
    if (!take(u))
        return Decoded::End;
    // Only the first unit is checked for a mark; without one the input stays little-endian.
    if (signaturePending_)
    {
        signaturePending_ = false;
        if (u == 0xFEFF || u == 0xFFFE)
        {
            // Read little-endian first: FE FF arrives as FFFE.
            bigEndian_ = u == 0xFFFE;
            if (!take(u))
                return Decoded::End;
        }
    }
    if (u >= 0xD800 && u <= 0xDBFF)
    {
        char16_t low;
        // A high surrogate without a following low one reports End, not Illegal.
        if (!take(low) || low < 0xDC00 || low > 0xDFFF)
            return Decoded::End;
        // A pair stands for one character outside the 16-bit range: one replacement unit.
        u = 0xFFFD;
    }
    unit = u;
    return Decoded::Unit;
}

void XMLParser::DecodeEntities(std::u16string& text)
{
    // Text without '&' is left untouched and costs no copy.
    const size_t amp = text.find(u'&');
    if (amp == std::u16string::npos)
        return;
    std::u16string out(text, 0, amp);
    size_t i = amp;
    while (i < text.size())
    {
        const char16_t u = text[i];
        if (u != u'&')
        {
            out.push_back(u);
            ++i;
            continue;
        }
        // An '&' with no ';' anywhere after it is kept, along with the rest of the text, as
        // written.
        const size_t semi = text.find(u';', i + 1);
        if (semi == std::u16string::npos)
        {
            out.append(text, i, std::u16string::npos);
            break;
        }
        const std::u16string_view name(text.data() + i + 1, semi - i - 1);
        // Any other name, numeric references included, leaves a lone '&' and drops the name:
        // "&foo;" gives "&".
        char16_t replacement = u'&';
        if (name == u"lt")
            replacement = u'<';
        else if (name == u"amp")
            replacement = u'&';
        else if (name == u"gt")
            replacement = u'>';
        else if (name == u"quot")
            replacement = u'"';
        else if (name == u"apos")
            replacement = u'\'';
        else if (name == u"nbsp")
            replacement = u' ';
        else if (name == u"cr")
            replacement = u'\n';
        out.push_back(replacement);
        i = semi + 1;
    }
    text.swap(out);
}

bool XMLParser::Next(XmlToken& token)
{
    // After an error every call fails until Reset.
    if (error_)
        return false;
    if (pendingEnd_)
    {
        // The end tag of a self-closing element, as reading "</", its name and ">" would give it.
        pendingEnd_ = false;
        token.Clear();
        token.type = XmlToken::End;
        token.name = pendingEndName_;
        // Drops the innermost segment of the open path, as a matching end tag would.
        const size_t slash = openPath_.rfind(u'/');
        openPath_.resize(slash == std::u16string::npos ? 0 : slash);
        return true;
    }
    const uint8_t* classes = Classes();
    // Kept between tokens, so that their buffers are reused.
    std::u16string& attrName = attrName_;       // U
    std::u16string& attrValue = attrValue_;     // V
    std::string& lastCommitted = lastCommitted_; // R
    for (;;)
    {
        // Each pass builds one token; a finished comment is discarded and the loop starts over, so
        // comments are never returned.
        token.Clear();
        bool inQuotes = false;
        bool pendingSpace = false;
        bool inAttributes = false;
        bool inValue = false;
        bool valueWasQuoted = false;
        attrName.clear();
        attrValue.clear();
        lastCommitted.clear();
        bool finished = false;

        // Stores the pending attribute, with a name that keeps only the low byte of each unit. A
        // repeated name overwrites the earlier value but is listed in order again; a lone "/" is
        // stored but left out of order.
        auto commit = [&]()
        {
            DecodeEntities(attrName);
            DecodeEntities(attrValue);
            std::string& r = narrowName_;
            r.resize(attrName.size());
            for (size_t k = 0; k < attrName.size(); ++k)
                r[k] = char(attrName[k] & 0xFF);
            int32_t index = token.FindAttribute(r);
            if (index < 0)
            {
                index = int32_t(token.attributes.size());
                XmlToken::Attribute& added = token.AddAttribute();
                added.name = r;
                // The value moves over; attrValue takes the attribute's old buffer and is emptied.
                added.value.swap(attrValue);
            }
            else
            {
                token.attributes[size_t(index)].value = attrValue;
            }
            if (r != "/")
                token.order.push_back(index);
            lastCommitted.swap(r);
            attrName.clear();
            attrValue.clear();
            inValue = false;
        };
        // The last committed attribute is found by name, because a repeated name updates an
        // earlier entry rather than the last one.
        auto committedValue = [&]() -> std::u16string&
        {
            for (auto& a : token.attributes)
                if (a.name == lastCommitted)
                    return a.value;
            return token.attributes.back().value;
        };
        // Right after a unit that went to dest as plain content: the bytes after it that would go
        // the same way one at a time (none of them in ends) are taken in one go.
        auto takeRun = [&](std::u16string& dest, uint8_t ends, bool lowByte)
        {
            // Pushed-back units must be read first, and UTF-16 bytes are not units, so no run is
            // taken in either case.
            if (!pushBack_.empty() || encoding_ == Utf16)
                return;
            // In UTF-8 a byte of 0x80 or above is part of a multi-byte character, so it must go
            // through the decoder.
            if (encoding_ == Utf8)
                ends |= kEndsUtf8;
            int32_t available = 0;
            const uint8_t* p = input_.Ahead(available);
            int32_t n = 0;
            while (n < available && !(classes[p[n]] & ends))
                ++n;
            if (n == 0)
                return;
            const size_t at = dest.size();
            dest.resize(at + size_t(n));
            char16_t* out = dest.data() + at;
            // Names keep the sign-extended low byte, as the per-unit path does.
            if (lowByte)
                for (int32_t k = 0; k < n; ++k)
                    out[k] = LowByteUnit(p[k]);
            else
                for (int32_t k = 0; k < n; ++k)
                    out[k] = p[k];
            input_.Skip(n);
        };

        // In a start tag, right after white space that follows its name or an attribute: attributes
        // written plainly as name="value", one white space run apart, are taken straight from the
        // bytes at hand, leaving the state the unit-at-a-time path would leave. Anything else (bare or
        // spaced values, '=' or a multi-byte character inside, the read-ahead edge) stops it there.
        auto takeAttributes = [&]()
        {
            if (!pushBack_.empty() || encoding_ == Utf16)
                return;
            const uint8_t utf8 = encoding_ == Utf8 ? kEndsUtf8 : 0;
            const uint8_t nameEnds = kEndsPlain | kEndsName | utf8;
            const uint8_t valueEnds = kEndsQuoted | kEndsName | utf8;
            int32_t available = 0;
            const uint8_t* p = input_.Ahead(available);
            int32_t used = 0;
            for (;;)
            {
                // More white space changes nothing while a space is pending.
                int32_t i = used;
                // Bytes of 0x80 and above are never taken as white space here; the per-unit path
                // decides for them.
                while (i < available && p[i] < 0x80 && (classes[p[i]] & kSpace))
                    ++i;
                used = i;
                const int32_t nameStart = i;
                while (i < available && !(classes[p[i]] & nameEnds))
                    ++i;
                const int32_t nameEnd = i;
                // Needs a non-empty name directly followed by '=' and '"', with both bytes already
                // at hand.
                if (nameEnd == nameStart || available - i < 2 || p[i] != '=' || p[i + 1] != '"')
                    break;
                i += 2;
                const int32_t valueStart = i;
                while (i < available && !(classes[p[i]] & valueEnds))
                    ++i;
                if (i == available || p[i] != '"')
                    break;
                const int32_t valueEnd = i++;
                // The name's first unit ends the attribute before, or opens the first one.
                if (!inAttributes)
                {
                    inAttributes = true;
                    inValue = false;
                }
                else if (!inValue || !attrValue.empty() || valueWasQuoted)
                {
                    commit();
                }
                else
                {
                    break;
                }
                attrName.resize(size_t(nameEnd - nameStart));
                for (int32_t k = nameStart; k < nameEnd; ++k)
                    attrName[size_t(k - nameStart)] = p[k];
                attrValue.resize(size_t(valueEnd - valueStart));
                for (int32_t k = valueStart; k < valueEnd; ++k)
                    attrValue[size_t(k - valueStart)] = p[k];
                inValue = true;
                valueWasQuoted = true;
                pendingSpace = false;
                // Example: after "<a " with b="1" c="2"> at hand, both attributes are read in one
                // call; b is committed when c starts, and c stays pending until '>'.
                used = i;
                if (i == available || p[i] >= 0x80 || !(classes[p[i]] & kSpace))
                    break;
                pendingSpace = true;
                used = i + 1;
            }
            // Only whole attributes and the white space before them are consumed; a partial one is
            // read again unit by unit.
            input_.Skip(used);
        };

        while (!finished)
        {
            char16_t ch;
            // Pushed-back units come first, last pushed first.
            if (!pushBack_.empty())
            {
                ch = pushBack_.back();
                pushBack_.pop_back();
            }
            else if (encoding_ != Utf16 && !input_.AtEnd() &&
                     (encoding_ != Utf8 || input_.PeekByte() < 0x80))
            {
                // One byte, one unit: most of any file, taken without the decoder's round trip.
                ch = input_.ReadByte();
            }
            else
            {
                const Decoded d = Decode(ch);
                if (d != Decoded::Unit)
                {
                    // Illegal input sets an error, and ending inside a token, trailing text
                    // included, replaces it with the end-of-file error. Ending between tokens
                    // returns false with no error.
                    if (d == Decoded::Illegal)
                        SetError("Illegal Character");
                    if (token.type != XmlToken::None)
                        SetError("Unexpected End of File");
                    return false;
                }
            }

            // Comment units go into text until "-->", which is then cut off; runs stop at each '>'
            // so that this check sees it.
            if (token.type == XmlToken::Comment)
            {
                token.text.push_back(LowByteUnit(ch));
                const size_t n = token.text.size();
                if (ch == u'>' && n >= 3 && token.text[n - 2] == u'-' && token.text[n - 3] == u'-')
                {
                    token.text.erase(n - 3);
                    finished = true;
                }
                else
                {
                    takeRun(token.text, kEndsComment, true);
                }
                continue;
            }
            if (token.type == XmlToken::Instruction)
            {
                // Units go to name until the first white space; from there on, that space
                // included, they go to text. Example: <?xml version="1.0"?> gives name "xml" and
                // text ' version="1.0"'.
                std::u16string& target = (token.text.empty() && !IsSpace(ch)) ? token.name : token.text;
                target.push_back(LowByteUnit(ch));
                const size_t n = target.size();
                if (ch == u'>' && n >= 2 && target[n - 2] == u'?')
                {
                    target.erase(n - 2);
                    finished = true;
                }
                continue;
            }

            const bool inTag = token.type == XmlToken::Start || token.type == XmlToken::End;
            bool ordinary = false;
            // Quotes toggle in tags and in text alike; inside a tag they are dropped, elsewhere
            // they are kept as text. While quoted, '<', '>' and white space are ordinary units.
            if (ch == u'"')
            {
                inQuotes = !inQuotes;
                if (!inQuotes)
                    valueWasQuoted = true;
                if (inTag)
                    continue;
                ordinary = true;
            }
            else if (inQuotes)
            {
                ordinary = true;
            }
            else if (ch == u'<')
            {
                // '<' ends a text token and is pushed back so that it opens the next token.
                if (token.type == XmlToken::Text)
                {
                    pushBack_.push_back(ch);
                    finished = true;
                }
                else if (token.type == XmlToken::None)
                {
                    token.type = XmlToken::Start;
                }
                else
                {
                    SetError("Unexpected '<'");
                    return false;
                }
                continue;
            }
            else if (ch == u'>')
            {
                if (token.type == XmlToken::Start)
                {
                    valueWasQuoted = false;
                    bool selfClosing = false;
                    // A bare '/' after white space, as in "<a />", stays uncommitted and only
                    // marks the tag as self-closing.
                    if (attrName == u"/")
                    {
                        selfClosing = true;
                    }
                    else
                    {
                        if (!attrName.empty())
                            commit();
                        // Otherwise a trailing '/' may end the last value, as in <a b="c"/> where
                        // the '/' after the quote joins the value, or end the name, as in "<br/>".
                        if (!lastCommitted.empty())
                        {
                            std::u16string& value = committedValue();
                            if (EndsWith(value, u'/'))
                            {
                                value.pop_back();
                                selfClosing = true;
                            }
                        }
                        else if (EndsWith(token.name, u'/'))
                        {
                            token.name.pop_back();
                            selfClosing = true;
                        }
                    }
                    // When reading the name back as an end tag would give it unchanged, the end
                    // token is produced directly on the next call. Otherwise "</name>" is pushed
                    // back, stacked in reverse, and read through the end-tag path with its checks.
                    if (selfClosing && PlainEndName(token.name))
                    {
                        pendingEnd_ = true;
                        pendingEndName_ = token.name;
                    }
                    else if (selfClosing)
                    {
                        // Read back as the matching end tag: "</", the name, ">".
                        pushBack_.push_back(u'>');
                        for (size_t k = token.name.size(); k > 0; --k)
                            pushBack_.push_back(token.name[k - 1]);
                        pushBack_.push_back(u'/');
                        pushBack_.push_back(u'<');
                    }
                    // The element is entered even when it is self-closing; the end that follows
                    // leaves it again. Example: inside "a", "<b>" makes the path "a/b".
                    if (!openPath_.empty())
                        openPath_.push_back(u'/');
                    openPath_ += token.name;
                    finished = true;
                }
                else if (token.type == XmlToken::End)
                {
                    const size_t slash = openPath_.rfind(u'/');
                    const size_t from = slash == std::u16string::npos ? 0 : slash + 1;
                    // An end tag with nothing open is an error.
                    if (openPath_.empty())
                    {
                        SetError("Unexpected End");
                        return false;
                    }
                    // Only the innermost segment is compared with the end tag's name.
                    if (openPath_.compare(from, std::u16string::npos, token.name) != 0)
                    {
                        const std::u16string innermost(openPath_, from);
                        SetError("End '" + Narrow(token.name) + "' Doesn't Match Start '" +
                                 Narrow(innermost) + "'");
                        return false;
                    }
                    openPath_.resize(slash == std::u16string::npos ? 0 : slash);
                    finished = true;
                }
                else
                {
                    SetError("Unexpected '>'");
                    return false;
                }
                continue;
            }
            else if ((ch == u'/' || ch == u'?') && token.type == XmlToken::Start && token.name.empty())
            {
                token.type = ch == u'/' ? XmlToken::End : XmlToken::Instruction;
                continue;
            }
            else if (ch < 256 ? (classes[ch] & kSpace) != 0 : IsSpace(ch))
            {
                // White space before the first name unit is ignored; after it, one pending space
                // stands for the whole run.
                if (!token.name.empty())
                    pendingSpace = true;
                // "<!--" turns into a comment only once white space follows it.
                if (token.type == XmlToken::Start && token.name == u"!--")
                    token.type = XmlToken::Comment;
                if (pendingSpace && token.type == XmlToken::Start)
                    takeAttributes();
                continue;
            }
            else if (ch <= 0x20)
            {
                SetError("Illegal Character");
                return false;
            }
            else
            {
                ordinary = true;
            }

            if (!ordinary)
                continue;
            // The first ordinary unit outside a tag starts a text token.
            if (token.type == XmlToken::None)
                token.type = XmlToken::Text;
            const uint8_t ends = inQuotes ? kEndsQuoted : kEndsPlain;
            if (token.type == XmlToken::Start)
            {
                // The first space after the name opens the attribute list. Later spaces commit the
                // attribute before, unless it still waits for its value or the unit is '='.
                // Example: <a b c="d"> commits b with an empty value when c starts, while b = "x"
                // keeps b open across both spaces.
                if (pendingSpace)
                {
                    if (!inAttributes)
                    {
                        inAttributes = true;
                        inValue = false;
                    }
                    else if ((inValue && (!attrValue.empty() || valueWasQuoted)) || (!inValue && ch != u'='))
                    {
                        commit();
                    }
                    pendingSpace = false;
                }
                if (!inAttributes)
                {
                    token.name.push_back(LowByteUnit(ch));
                    takeRun(token.name, ends, true);
                }
                else if (ch == u'=')
                {
                    // The '=' itself is not stored; it starts the value and clears the quoted
                    // status.
                    inValue = true;
                    valueWasQuoted = false;
                }
                else if (inValue)
                {
                    attrValue.push_back(ch);
                    takeRun(attrValue, ends | kEndsName, false);
                }
                else
                {
                    attrName.push_back(ch);
                    takeRun(attrName, ends | kEndsName, false);
                }
            }
            else
            {
                // Text is stored in name. Outside quotes each white space run between words
                // becomes one space, and leading and trailing runs are dropped.
                if (pendingSpace)
                {
                    token.name.push_back(u' ');
                    pendingSpace = false;
                }
                token.name.push_back(ch);
                takeRun(token.name, ends, false);
            }
        }

        // For a self-closing "<a />" this commits the "/" that '>' left pending.
        if (!attrName.empty())
            commit();
        // Entities in names and text are decoded once the token is complete; attribute values were
        // decoded in commit.
        DecodeEntities(token.name);
        if (token.type == XmlToken::Comment)
            continue;
        return true;
    }
}
