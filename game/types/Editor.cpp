/*
 * Fills editor records from the reader the registry hands them. Each Read takes the attributes of
 * the start element the reader stands on first. It then walks the remaining nodes until the
 * reader's current scope ends, picking out the child elements it knows. LevelEditor::Read makes a
 * record for each nested "editor" element through the registry's factories, links placed records
 * to the prototype registered under their name, reads each with EditorRegistry::ReadRecord and
 * keeps the placed ones. Prototypes must already be in the registry when a level file is read, or
 * placed records are left with a null prototype.
 */
#include "game/types/Editor.h"

#include "game/types/EditorRegistry.h"
#include "game/types/EditorsXmlReader.h"

#include <memory>

namespace Game
{
namespace
{
using R = EditorsXmlReader;

// "workerpoint" and "enterpoint": the index is converted and dropped.
WorkPoint ReadWorkPoint(R& reader)
{
    // Attributes the element lacks keep these values: orientation starts at 4 and flag is never
    // set here. The function reads only the current node's attributes and does not move the
    // reader, so the caller's node walk goes on from this element.
    WorkPoint point{0, 0, 4, false};
    for (int32_t i = 0; i < reader.attributeCount; ++i)
    {
        const XmlBinAttribute& a = reader.GetAttribute(i);
        if (reader.Is(a.nameId, R::kX))
            point.x = R::ToInt(a);
        else if (reader.Is(a.nameId, R::kY))
            point.y = R::ToInt(a);
        else if (reader.Is(a.nameId, R::kOrientation))
            point.orientation = R::ToInt(a);
        else if (reader.Is(a.nameId, R::kIndex))
            R::ToInt(a);
    }
    return point;
}
} // namespace

// fileIndex starts at 2; LoadEditorsFile overwrites it with the real file index once the record
// has been read.
ObjectEditor::ObjectEditor() : Editor(2) {}

ObjectEditor::~ObjectEditor() = default;

// Clearing first makes the list count exactly usedCellLists, even on a second call; for 2 the
// record ends with two empty lists at indices 0 and 1. A false trackReach leaves the flag byte as
// it was and does not clear it.
void ObjectEditor::SetKindDefaults(int32_t usedCellLists, bool trackReach)
{
    usedCells.Clear();
    for (int32_t i = 0; i < usedCellLists; ++i)
        usedCells.EmplaceAt(i, uint8_t(16));
    if (trackReach)
        propertyFlags[kTrackReach] = 1;
}

// Attributes must be taken before the first reader.Read, because that call moves to the next node
// and attributeCount then describes that node. Attributes not named here are ignored, and a value
// that does not convert throws out of the whole read.
void ObjectEditor::Read(EditorsXmlReader& reader)
{
    for (int32_t i = 0; i < reader.attributeCount; ++i)
    {
        const XmlBinAttribute& a = reader.GetAttribute(i);
        const int32_t id = a.nameId;
        if (reader.Is(id, R::kHotSpotX))
            hotSpotX = R::ToFloat(a);
        else if (reader.Is(id, R::kHotSpotY))
            hotSpotY = R::ToFloat(a);
        else if (reader.Is(id, R::kTouchX))
            touchX = R::ToFloat(a);
        else if (reader.Is(id, R::kTouchY))
            touchY = R::ToFloat(a);
        else if (reader.Is(id, R::kTouchWidth))
            touchWidth = R::ToFloat(a);
        else if (reader.Is(id, R::kTouchHeight))
            touchHeight = R::ToFloat(a);
        else if (reader.Is(id, R::kDepth))
            depth = R::ToFloat(a);
        else if (reader.Is(id, R::kSelectionX))
            selectionX = R::ToInt(a);
        else if (reader.Is(id, R::kSelectionY))
            selectionY = R::ToInt(a);
        else if (reader.Is(id, R::kSelectionSize))
            selectionSize = R::ToFloat(a);
        else if (reader.Is(id, R::kSelectionOverlap))
            selectionOverlap = R::ToBool(a);
        else if (reader.Is(id, R::kLock))
            lock = R::ToBool(a);
    }
    // Read returns false at the end of the scope ReadRecord pushed, so every node inside this
    // record is visited at any depth; a used, workerpoint or enterpoint element nested inside
    // another child is taken as well.
    while (reader.Read())
    {
        if (reader.AtStart(R::kUsed))
        {
            CellOffset cell{0, 0};
            // A "used" element without an index belongs to no list and is dropped.
            int32_t index = -1;
            for (int32_t i = 0; i < reader.attributeCount; ++i)
            {
                const XmlBinAttribute& a = reader.GetAttribute(i);
                if (reader.Is(a.nameId, R::kX))
                    cell.x = R::ToInt(a);
                else if (reader.Is(a.nameId, R::kY))
                    cell.y = R::ToInt(a);
                else if (reader.Is(a.nameId, R::kIndex))
                    index = R::ToInt(a);
            }
            // Out-of-range indices are dropped, and the list count does not grow: a kind made with
            // one list takes a used element with index 0, drops one with index 1, and drops the -1
            // of a missing index.
            if (index >= 0 && index < usedCells.Count())
                usedCells.At(index).Append(cell);
        }
        else if (reader.AtStart(R::kWorkerPoint))
            workerPoints.Append(ReadWorkPoint(reader));
        else if (reader.AtStart(R::kEnterPoint))
            enterPoints.Append(ReadWorkPoint(reader));
    }
}

GameObjectEditor::~GameObjectEditor() = default;

// Follows the same two phases as ObjectEditor::Read. pickable and color[3] are not set from the
// file and keep their defaults. A colour value is cut to its low byte, so 300 becomes 44.
void GameObjectEditor::Read(EditorsXmlReader& reader)
{
    for (int32_t i = 0; i < reader.attributeCount; ++i)
    {
        const XmlBinAttribute& a = reader.GetAttribute(i);
        const int32_t id = a.nameId;
        if (reader.Is(id, R::kX))
            x = R::ToInt(a);
        else if (reader.Is(id, R::kY))
            y = R::ToInt(a);
        else if (reader.Is(id, R::kRotation))
            rotation = R::ToFloat(a);
        else if (reader.Is(id, R::kSize))
            size = R::ToFloat(a);
        else if (reader.Is(id, R::kDelay))
            delay = R::ToFloat(a);
        else if (reader.Is(id, R::kRange))
            range = R::ToFloat(a);
        else if (reader.Is(id, R::kAlpha))
            alpha = R::ToFloat(a);
        else if (reader.Is(id, R::kRefreshTime))
            refreshTime = R::ToFloat(a);
        else if (reader.Is(id, R::kDeltaRefreshTime))
            deltaRefreshTime = R::ToFloat(a);
        else if (reader.Is(id, R::kFlip))
            flip = R::ToBool(a);
        else if (reader.Is(id, R::kHidden))
            hidden = R::ToBool(a);
        else if (reader.Is(id, R::kSnow))
            snow = R::ToBool(a);
        else if (reader.Is(id, R::kStone))
            stone = R::ToBool(a);
        else if (reader.Is(id, R::kMoss))
            moss = R::ToBool(a);
        else if (reader.Is(id, R::kBroken))
            broken = R::ToBool(a);
        else if (reader.Is(id, R::kDecor))
            decor = R::ToBool(a);
        else if (reader.Is(id, R::kBurning))
            burning = R::ToBool(a);
        else if (reader.Is(id, R::kOrder))
            order = R::ToInt(a);
        else if (reader.Is(id, R::kBuilding))
            building = R::ToInt(a);
        else if (reader.Is(id, R::kLayer))
            layer = R::ToInt(a);
        else if (reader.Is(id, R::kRadius))
            radius = R::ToInt(a);
        else if (reader.Is(id, R::kTimerBurning))
            timerBurning = R::ToInt(a);
        else if (reader.Is(id, R::kOrientationReal))
            orientationReal = R::ToInt(a);
        else if (reader.Is(id, R::kResourcesBuy))
            resourcesBuy = R::ToInt(a);
        else if (reader.Is(id, R::kResourcesBuyType))
            resourcesBuyType = R::ToInt(a);
        else if (reader.Is(id, R::kResourcesSale))
            resourcesSale = R::ToInt(a);
        else if (reader.Is(id, R::kResourcesSaleType))
            resourcesSaleType = R::ToInt(a);
        else if (reader.Is(id, R::kColorR))
            color[0] = uint8_t(R::ToInt(a));
        else if (reader.Is(id, R::kColorG))
            color[1] = uint8_t(R::ToInt(a));
        else if (reader.Is(id, R::kColorB))
            color[2] = uint8_t(R::ToInt(a));
        else if (reader.Is(id, R::kTag))
            tag = R::ToText(a);
        else if (reader.Is(id, R::kSrcPath))
            srcPath = R::ToText(a);
        else if (reader.Is(id, R::kTreasure))
            treasures.Append(R::ToInt(a));
    }
    // Treasure ids accumulate in file order with duplicates kept: first any treasure attribute on
    // the record's own element, then those of each treasurelist element below it.
    while (reader.Read())
    {
        if (!reader.AtStart(R::kTreasureList))
            continue;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            if (reader.Is(a.nameId, R::kTreasure))
                treasures.Append(R::ToInt(a));
        }
    }
}

Editor* FontEditor::Create()
{
    return new FontEditor();
}

// Returns the FontEditor registered under the name, or replaces a record of another class found
// there; returns null for an empty name.
FontEditor* FontEditor::GetOrCreate(const PoolString& name)
{
    return GetOrCreateEditor<FontEditor>(name);
}

// Only the placed records are deleted; each one's prototype belongs to the registry.
LevelEditor::~LevelEditor()
{
    for (int32_t i = 0; i < records.Count(); ++i)
        delete records.ItemAt(i);
}

void LevelEditor::Read(EditorsXmlReader& reader)
{
    EditorRegistry& registry = EditorRegistry::Get();
    // Every node up to the end of this record's scope is visited, so editor elements nested at any
    // depth become records of this level, including those inside an element whose type had no
    // class.
    while (reader.Read())
    {
        if (!reader.AtStart(R::kEditor))
            continue;
        PoolString recordName;
        // A missing or non-positive type gives no record.
        int32_t type = -1;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            if (reader.Is(a.nameId, R::kName))
                recordName = R::ToText(a);
            else if (reader.Is(a.nameId, R::kType))
                type = R::ToInt(a);
        }
        // Without a class the element is passed over; the walk goes on into it.
        std::unique_ptr<Editor> record(type > 0 ? registry.CreateByType(type) : nullptr);
        if (!record)
            continue;
        // Only GameObjectEditor and the classes derived from it, FontEditor among them, are kept.
        // Any other class, such as a kind prototype given in a level file, is still read so that
        // its element is consumed, and is then destroyed with the pointer.
        auto* placed = dynamic_cast<GameObjectEditor*>(record.get());
        if (placed && !recordName.IsEmpty())
        {
            Editor* found = nullptr;
            // The prototype stays null when no record is registered under the name, or when the
            // record there is not an ObjectEditor.
            if (registry.editors.TryGet(recordName, found))
                placed->prototype = dynamic_cast<ObjectEditor*>(found);
        }
        // If reading throws, the pointer frees the record; records appended before it stay owned
        // by this level.
        registry.ReadRecord(reader, *record);
        if (placed)
        {
            // Appending before the release keeps the record owned by the pointer if Append throws.
            records.Append(placed);
            record.release();
        }
    }
}

Editor* LevelEditor::Create()
{
    return new LevelEditor();
}

LevelEditor* LevelEditor::GetOrCreate(const PoolString& name)
{
    return GetOrCreateEditor<LevelEditor>(name);
}

// Returns the prototype registered under the name, or replaces a record of another class found
// there; returns null for an empty name.
ObjectEditor* ObjectEditor::GetOrCreate(const PoolString& name)
{
    return GetOrCreateEditor<ObjectEditor>(name);
}

// Registered by the EditorRegistry constructor; the caller owns the new record.
Editor* CreateObjectEditor()
{
    return new ObjectEditor();
}

Editor* CreateGameObjectEditor()
{
    return new GameObjectEditor();
}
} // namespace Game
