#pragma once

#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"

#include <cstdint>

namespace Game
{
class EditorsXmlReader;

// A pixel offset from an object's position: one grid cell the object blocks.
struct CellOffset
{
    int32_t x;
    int32_t y;
};

// Where a unit stands to work at an object or to reach it.
struct WorkPoint
{
    int32_t x;
    int32_t y;
    int32_t orientation;
    bool flag;
};

// Editor records are plain heap objects (not in the block manager), owned by
// the editor registry or, for placed records, by their level record.
class Editor
{
public:
    // Records copy member by member; a copy of a placed record is not owned
    // by any level record.
    Editor(const Editor&) = default;
    Editor& operator=(const Editor&) = default;
    virtual ~Editor() = default;

    virtual int32_t GetTypeId() const = 0;
    // Fills the record from the element the reader stands on, up to the end
    // of the reader's current scope.
    virtual void Read(EditorsXmlReader& reader) = 0;

    // Index of the editors file the record came from; no code reads it back.
    int32_t fileIndex;

protected:
    explicit Editor(int32_t defaultFileIndex) : fileIndex(defaultFileIndex) {}
};

// The prototype of one object kind; each kind has a subclass that only
// changes the type id and the constructor's lists and flags.
class ObjectEditor : public Editor
{
public:
    static constexpr int32_t kPropertyFlagCount = 33;
    static constexpr int32_t kTrackReach = 3;
    // Set by the kinds placed on the world map (its points and attractions).
    static constexpr int32_t kMapSign = 4;
    // Objects of the kind placed at run time are entered in their screen's level record.
    static constexpr int32_t kLevelRecord = 5;

    ObjectEditor();
    ~ObjectEditor() override;

    int32_t GetTypeId() const override { return 2; }
    void Read(EditorsXmlReader& reader) override;

    static ObjectEditor* GetOrCreate(const PoolString& name);

    int32_t UsedCellListCount() const { return usedCells.Count(); }
    bool TracksReach() const { return propertyFlags[kTrackReach] != 0; }

    PoolString name;
    PoolString assetName;
    PoolWString caption;
    float touchX = 0.0f;
    float touchY = 0.0f;
    float touchWidth = 0.0f;
    float touchHeight = 0.0f;
    int32_t variant = 0;
    int32_t editedState = -1;
    uint8_t propertyFlags[kPropertyFlagCount] = {};
    PoolArray<PoolArray<CellOffset>> usedCells;
    PoolArray<WorkPoint> workerPoints;
    PoolArray<WorkPoint> enterPoints;
    float depth = 0.0f;
    float hotSpotX = 0.5f;
    float hotSpotY = 0.5f;
    int32_t selectionX = 0;
    int32_t selectionY = 0;
    bool selectionOverlap = false;
    bool lock = false;
    float selectionSize = 1.0f;

protected:
    // The kind constructors' settings; fixed for the record's life.
    void SetKindDefaults(int32_t usedCellLists, bool trackReach);
};

// One placed object: its position and the settings of this placement.
class GameObjectEditor : public Editor
{
public:
    GameObjectEditor() : GameObjectEditor(0) {}
    ~GameObjectEditor() override;

    int32_t GetTypeId() const override { return 3; }
    void Read(EditorsXmlReader& reader) override;

    // Not owned: the prototype registered under the placed record's name.
    ObjectEditor* prototype = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    float rotation = 0.0f;
    float size = 1.0f;
    float delay = 2.0f;
    bool flip = false;
    bool hidden = false;
    bool snow = false;
    bool stone = false;
    bool moss = false;
    int32_t order = -1;
    float range = 0.0f;
    PoolString tag;
    bool pickable = true;
    int32_t building = -1;
    PoolArray<int32_t> treasures;
    uint8_t color[4] = {255, 255, 255, 255};
    float alpha = 1.0f;
    float refreshTime = 0.0f;
    float deltaRefreshTime = 0.0f;
    bool broken = true;
    bool decor = false;
    int32_t resourcesBuy = 0;
    int32_t resourcesBuyType = 0;
    int32_t resourcesSale = 0;
    int32_t resourcesSaleType = 0;
    int32_t layer = -1;
    int32_t orientationReal = 0;
    bool burning = false;
    int32_t radius = 0;
    PoolString srcPath;
    int32_t timerBurning = 0;

protected:
    explicit GameObjectEditor(int32_t defaultFileIndex) : Editor(defaultFileIndex) {}
};

// A placed text; the text object takes its position from it.
class FontEditor : public GameObjectEditor
{
public:
    FontEditor() : GameObjectEditor(1) {}

    int32_t GetTypeId() const override { return 4; }

    static Editor* Create();
    static FontEditor* GetOrCreate(const PoolString& name);
};

// The placed records of a level file or of the world map, in file order.
class LevelEditor : public Editor
{
public:
    LevelEditor() : Editor(0) {}
    // The placed records are owned: a level record is never copied.
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;
    ~LevelEditor() override;

    int32_t GetTypeId() const override { return 1; }
    void Read(EditorsXmlReader& reader) override;

    static Editor* Create();
    static LevelEditor* GetOrCreate(const PoolString& name);

    // Owned.
    PoolArray<GameObjectEditor*> records;
};

// Factories of the two plain root classes.
Editor* CreateObjectEditor();
Editor* CreateGameObjectEditor();
} // namespace Game
