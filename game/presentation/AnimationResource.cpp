/*
 * Loading and drawing of sprite-sheet animations. LoadAnimationsXml reads data\animations.xml and
 * passes each listed file to LoadAnimationFile. That call builds one AnimationResource per
 * animation element, keyed by the file's lowercased folder and the element's lowercased name, and
 * stops the start on a duplicate key. Each resource reads its frames and parts through an
 * AnimationXmlReader that learns its name ids as the file declares them, grows a bounding box over
 * the parts and sizes its sheet list. Sheets load lazily in GetImage, which also turns their
 * parts' pixel rectangles into fractions.
 */
#include "game/presentation/AnimationResource.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "game/app/GameFailure.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

// Indexed by AnimationXmlReader::Name, so the order must follow that enum.
const char* const kReaderNames[AnimationXmlReader::kNameCount] = {
    "animation", "name",   "designname", "link",  "delay", "type",      "frame",      "sprite", "filename",
    "left",      "top",    "width",      "height", "x",     "y",         "realwidth",  "realheight", "image"};

// A broken animation index stops the start as any file the game cannot load does: the log says
// what is wrong, the note names the file for the message and the crash report.
[[noreturn]] void StopLoading(const std::string& text, const PoolString& file)
{
    appLog("%s", text.c_str());
    Game::NoteUnloadableFile("animation index", file.CStr());
    throw 0;
}

// The text of a "name" or "filename" attribute; any other type stops the start.
PoolString TextAttribute(const XmlBinAttribute& a, const char* what, const PoolString& file)
{
    if (a.type != XmlBinAttribute::TypeText)
        StopLoading(std::string("The attribute \"") + what + "\" is not a text in " + file.CStr(), file);
    return a.text.ToNarrow();
}

} // namespace

AnimationXmlReader::AnimationXmlReader()
{
    // An id of -1 means the name has not appeared in the file, so Is and AttributeIs stay false
    // for it.
    std::fill(std::begin(ids), std::end(ids), -1);
}

void AnimationXmlReader::OnName(const PoolString& name, int32_t id)
{
    // A name counts only when both its text and its length equal the table's; the matching slot
    // takes the file's id.
    for (int32_t k = 0; k < kNameCount; ++k)
        if (std::strcmp(name.CStr(), kReaderNames[k]) == 0 && name.Length() == int32_t(std::strlen(kReaderNames[k])))
            ids[k] = id;
}

AnimationResource::AnimationResource(const PoolString& base)
{
    ResourceTable::Register(this);
    basePath = base;
    SetSheetCount(1);
}

AnimationResource::AnimationResource(AnimationXmlReader& reader, const PoolString& base)
{
    ResourceTable::Register(this);
    basePath = base;
    int32_t largestSheet = 0;
    // The reader stands inside the animation element's scope, so this loop ends with that element;
    // each frame element makes a frame, and each sprite element inside it a part.
    while (reader.Read())
    {
        if (reader.nodeType != XmlBinReader::NodeStart || !reader.Is(AnimationXmlReader::kFrame))
            continue;
        AnimationFrame* frame = frames.Append(AnimationFrame());
        reader.PushScope();
        while (reader.Read())
        {
            if (reader.nodeType != XmlBinReader::NodeStart || !reader.Is(AnimationXmlReader::kSprite))
                continue;
            AnimationPart* part = frame->Append(AnimationPart());
            ReadSpriteAttributes(reader, *part, largestSheet);
        }
        reader.PopScope();
    }
    // Sheets are numbered from 0 up to the largest image attribute met: images 0 and 2 give three
    // sheets.
    SetSheetCount(largestSheet + 1);
}

AnimationResource::~AnimationResource()
{
    frames.Clear();
    converted.Clear();
    basePath.Free();
    sheets.Clear();
    ResourceTable::Unregister(this);
}

void AnimationResource::SetSheetCount(int32_t count)
{
    // Counts below 1 still give one slot; every slot starts empty and unconverted.
    sheetCount = std::max(count, 1);
    sheets.Clear();
    converted.Clear();
    for (int32_t i = 0; i < sheetCount; ++i)
    {
        sheets.Append(ImageTableRef());
        converted.Append(0);
    }
}

ResourceTableRef<AnimationResource> AnimationResource::Create(AnimationXmlReader& reader, const PoolString& base)
{
    return ResourceTableRef<AnimationResource>(new AnimationResource(reader, base));
}

void AnimationResource::ReadSpriteAttributes(AnimationXmlReader& reader, AnimationPart& part, int32_t& largestSheet)
{
    using R = AnimationXmlReader;
    for (int32_t i = 0; i < reader.attributeCount; ++i)
    {
        const XmlBinAttribute& a = reader.GetAttribute(i);
        if (reader.AttributeIs(a, R::kImage))
        {
            part.sheet = uint8_t(a.AsInt());
            largestSheet = std::max(largestSheet, int32_t(part.sheet));
        }
        else if (reader.AttributeIs(a, R::kLeft))
            part.texture.x = a.AsFloat();
        else if (reader.AttributeIs(a, R::kTop))
            part.texture.y = a.AsFloat();
        else if (reader.AttributeIs(a, R::kWidth))
            part.width = part.texture.width = a.AsFloat();
        else if (reader.AttributeIs(a, R::kHeight))
            part.height = part.texture.height = a.AsFloat();
        else if (reader.AttributeIs(a, R::kX))
            part.x = a.AsFloat();
        else if (reader.AttributeIs(a, R::kY))
            part.y = a.AsFloat();
        else if (reader.AttributeIs(a, R::kRealWidth))
            realWidth = std::max(realWidth, a.AsFloat());
        else if (reader.AttributeIs(a, R::kRealHeight))
            realHeight = std::max(realHeight, a.AsFloat());
    }
    // Only the drawn size is made positive; the texture rectangle keeps the sign it was read with.
    part.width = std::fabs(part.width);
    part.height = std::fabs(part.height);
    // The starting box has its right and bottom edges at 0, so the box always reaches 0: a part at
    // x 10, width 30 gives left 10, width 30, while one at x -50, width 20 gives left -50, width
    // 50.
    const float left = std::min(box.x, part.x);
    box.width = std::max(box.x + box.width, part.x + part.width) - left;
    box.x = left;
    const float top = std::min(box.y, part.y);
    box.height = std::max(box.y + box.height, part.y + part.height) - top;
    box.y = top;
}

ImageTableRef AnimationResource::GetImage(int32_t i)
{
    if (i < 0 || i >= sheetCount)
        throw 0;
    ImageTableRef& sheet = sheets.At(i);
    if (sheet)
        return sheet;
    // The sheet file is basePath, an underscore, the number as PoolString::FromInt(i, 2) writes
    // it, and .png.
    PoolString name = PoolString::Concat(basePath, PoolString("_"));
    name.Append(PoolString::FromInt(i, 2));
    name.Append(PoolString(".png"));
    ImageTableRef image = ::GetImage(name);
    sheet = image;
    // The converted flag makes the division happen once per sheet, so a sheet reloaded after
    // ReleaseImages leaves its fractions alone. Example: on a sheet 512 pixels wide, a part at
    // left 128, width 64 becomes 0.25, 0.125. A sheet that fails to load is neither cached nor
    // converted, and the next call tries again.
    if (image && !converted.At(i))
    {
        const float w = float(image->width), h = float(image->height);
        for (int32_t f = 0; f < frames.Count(); ++f)
        {
            AnimationFrame& frame = frames.ItemAt(f);
            for (int32_t p = 0; p < frame.Count(); ++p)
            {
                AnimationPart& part = frame.ItemAt(p);
                if (part.sheet != i)
                    continue;
                part.texture.x /= w;
                part.texture.width /= w;
                part.texture.y /= h;
                part.texture.height /= h;
            }
        }
        converted.At(i) = 1;
    }
    return image;
}

ImageTableRef AnimationResource::GetPartTexture(const AnimationPart& part, FloatRect& texture)
{
    // The sheet is loaded, and so converted, before the rectangle is copied, so callers always
    // receive fractions.
    GetFrameAtlas();
    ImageTableRef image = GetImage(part.sheet);
    texture = part.texture;
    return image;
}

ImageTableRef AnimationResource::GetFrameTexture(FloatRect& texture)
{
    if (frames.Count() == 0 || frames.ItemAt(0).Count() == 0)
    {
        texture = {0.0f, 0.0f, 1.0f, 1.0f};
        return ImageTableRef();
    }
    return GetPartTexture(frames.ItemAt(0).ItemAt(0), texture);
}

void AnimationResource::DrawFrame(RenderQueue& queue, int32_t f, FloatPoint p, bool mirrorX, bool mirrorY,
                                  Color colour)
{
    // Frames out of range and fully transparent colours draw nothing.
    if (f < 0 || f >= frames.Count() || colour.bytes[3] == 0)
        return;
    const AnimationFrame& frame = frames.ItemAt(f);
    for (int32_t i = 0; i < frame.Count(); ++i)
    {
        const AnimationPart& part = frame.ItemAt(i);
        FloatRect texture;
        ImageTableRef image = GetPartTexture(part, texture);
        FloatRect rect{part.x, part.y, part.width, part.height};
        // Mirroring reflects against realWidth and draws with a negative width: realWidth 100 and
        // a part at x 10, width 30 give x 90, width -30, covering 60 to 90.
        if (mirrorX)
        {
            rect.x = realWidth - part.x;
            rect.width = -rect.width;
        }
        if (mirrorY)
        {
            rect.y = realHeight - part.y;
            rect.height = -rect.height;
        }
        rect.x += p.x;
        rect.y += p.y;
        queue.DrawImageBatched(image.Get(), rect, texture, colour);
    }
}

void AnimationResource::DrawFrameScaled(RenderQueue& queue, int32_t f, const FloatRect& r, bool mirrorX,
                                        bool mirrorY, float angle, FloatPoint pivot, Color colour)
{
    if (f < 0 || f >= frames.Count() || colour.bytes[3] == 0)
        return;
    // Parts scale by the ratio of the target rectangle to the bounding box, and the pivot becomes
    // a point in the rectangle that each quad receives as fractions of its own size. Example:
    // rectangle 0,0,200,100 over box 0,0,100,50 scales by 2, so a part at x 25, width 50 lands at
    // 50 with width 100, and pivot x 0.5 (point 100) is 0.5 of it.
    const float sx = r.width / box.width, sy = r.height / box.height;
    const FloatPoint q{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const AnimationFrame& frame = frames.ItemAt(f);
    for (int32_t i = 0; i < frame.Count(); ++i)
    {
        const AnimationPart& part = frame.ItemAt(i);
        FloatRect texture;
        ImageTableRef image = GetPartTexture(part, texture);
        float d = part.width * sx, c = part.height * sy;
        // A part squeezed to nothing shows nothing; its pivot fractions would divide by zero.
        if (d == 0.0f || c == 0.0f)
            continue;
        float e = (part.x - box.x) * sx + r.x, fy = (part.y - box.y) * sy + r.y;
        // Mirrored, each part is reflected about the rectangle and drawn back towards it.
        if (mirrorX)
        {
            e = 2.0f * r.x + r.width - e;
            d = -d;
        }
        if (mirrorY)
        {
            fy = 2.0f * r.y + r.height - fy;
            c = -c;
        }
        queue.DrawQuad(image.Get(), {e, fy, d, c}, texture, angle, {(q.x - e) / d, (q.y - fy) / c}, colour);
    }
}

int32_t AnimationResource::HitTest(int32_t f, FloatPoint p)
{
    if (f < 0)
        throw 0;
    if (f >= frames.Count())
        return -1;
    const AnimationFrame& frame = frames.ItemAt(f);
    for (int32_t i = 0; i < frame.Count(); ++i)
    {
        const AnimationPart& part = frame.ItemAt(i);
        // Only the first part under the point decides, in frame coordinates without mirroring or
        // scaling.
        if (!(p.x >= part.x && p.x < part.x + part.width && p.y >= part.y && p.y < part.y + part.height))
            continue;
        ImageTableRef image = GetImage(part.sheet);
        if (!image || !image->mask)
            return -1;
        const int32_t w = image->width, h = image->height;
        // GetImage above has turned the part's texture into fractions, so multiplying by the sheet
        // size gives back its pixel corner, to which the point's offset into the part is added.
        const int32_t col = int32_t(float(w) * part.texture.x - part.x + p.x);
        const int32_t row = int32_t(float(h) * part.texture.y - part.y + p.y);
        if (col < 0 || col >= w || row < 0 || row >= h)
            return -1;
        return image->MaskBit(col, row) ? 1 : 0;
    }
    return -1;
}

void AnimationResource::ReleaseImages()
{
    // The converted flags stay set, so reloaded sheets are not divided again.
    for (int32_t i = 0; i < sheets.Count(); ++i)
        sheets.ItemAt(i).Release();
}

void LoadAnimationFile(const PoolString& path)
{
    // Example: Data\Anims\Hero.xml with an animation named Walk gives the key data\anims\walk and
    // sheets under Data\Anims\Hero in its original case. A path without a backslash uses the whole
    // lowercased path as the key prefix.
    const PoolString lower = path.ToLower();
    const int32_t slash = lower.LastIndexOf('\\');
    const PoolString folder = slash < 0 ? lower : lower.Substring(0, slash + 1);
    const int32_t dot = path.LastIndexOf('.');
    const PoolString base = dot < 0 ? path : path.Substring(0, dot);
    // Names from the index file reach only into the program folder and the pack.
    if (!fileIsConfinedName(path.CStr()))
    {
        // A refused file is only logged and skipped; loading goes on.
        appLog("Refused an animation file outside the game folder: %s", path.CStr());
        return;
    }
    AnimationXmlReader reader;
    reader.Open(path, false);
    while (reader.Read())
    {
        if (reader.nodeType != XmlBinReader::NodeStart || !reader.Is(AnimationXmlReader::kAnimation))
            continue;
        // An element without a name attribute is keyed by the folder alone.
        PoolString key = folder;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            if (reader.AttributeIs(a, AnimationXmlReader::kName))
            {
                key.Append(TextAttribute(a, "name", path).ToLower());
                break;
            }
        }
        // The scope limits the new resource's reading to this element's content.
        reader.PushScope();
        ResourceTableRef<AnimationResource> record = AnimationResource::Create(reader, base);
        reader.PopScope();
        ResourceTableRef<AnimationResource> existing;
        // A key already in the table, from this file or another, stops the start.
        if (AnimationTable.TryGet(key, existing))
            StopLoading(std::string("The animation \"") + key.CStr() + "\" of " + path.CStr() +
                            " is already defined by " + existing->basePath.CStr(),
                        path);
        AnimationTable.Insert(key, record.Get());
    }
}

void LoadAnimationsXml()
{
    // The table then stays empty; say so once.
    if (!fileExists("data\\animations.xml"))
        appLog("Animations file was not found: data\\animations.xml");
    XmlBinReader reader;
    reader.Open(PoolString("data\\animations.xml"), false);
    const PoolString animation("animation"), filename("filename");
    while (reader.Read())
    {
        // The list file is read with the plain reader, comparing element and attribute names by
        // text.
        if (reader.nodeType != XmlBinReader::NodeStart || reader.GetElementName() != animation)
            continue;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            // Each filename attribute of an animation element loads one file; one that is not text
            // stops the start.
            if (a.GetName() == filename)
                LoadAnimationFile(TextAttribute(a, "filename", PoolString("data\\animations.xml")));
        }
    }
}
