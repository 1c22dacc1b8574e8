#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/app/ObjectsInfo.h"
#include "game/objects/GameObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class ObjectSelection;

// Base of every level object: its balance row, costs, selection indicator and the
// handles and sounds its subclasses fill.
class MapObject : public GameObject
{
public:
    MapObject();
    ~MapObject() override;

    // The constructor body.
    void Init();

    // Starts a blink on channel A (false) or B (true); a pulse running on the other channel of any
    // object of the walk map fades out first.
    virtual void SetSelected(bool channel);

    Handle<> handle1;
    Handle<> handle2;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    Handle<ObjectSelection> selection;
    int32_t value1 = 0;
    int32_t value2 = 0;
    ObjectInfo info;
    // One byte per enter point of the kind: 1 while a unit holds that point.
    PoolArray<uint8_t> WorkPointBusy{16};
    Handle<> InfoWindow;
    float value3 = 0.0f;
    float value4 = 0.0f;
    SoundRef sound1;
    // Text key of the info window's title.
    PoolString InfoKey;
    // -1.0 idle; 0.0 ordered (units on the way); above 0 the fraction done; 1.0 finished.
    float WorkTimer = -1.0f;
    // The goal item the object serves; none by default.
    Handle<> goalLink;
    // Blink channels: -1.0 idle, else the pulse's level; two pulses per blink.
    float BlinkA = -1.0f;
    float BlinkB = -1.0f;
    int32_t BlinkCountA = 0;
    int32_t BlinkCountB = 0;
    bool BlinkUpA = false;
    bool BlinkUpB = false;
    bool interactive = false;
    bool interactiveKept = false;
    bool specialFlag = false;
    Handle<> handle7;
    Handle<> handle8;
    Handle<> handle9;
    Handle<> handle10;
    Handle<> handle11;
    Handle<> handle12;
    Handle<> handle13;
    Handle<> handle14;
    Handle<> handle15;
    Handle<> handle16;
    int32_t value5 = 0;
    SoundRef sound2;
    SoundRef sound3;
    SoundRef sound4;
    SoundRef sound5;
    SoundRef sound6;
    SoundRef sound7;
    SoundRef sound8;
    Handle<> handle17;
    int32_t value6 = 0;
    SoundRef sound9;
    int32_t value7 = 0;
    Handle<> handle18;
    Handle<> handle19;
    int32_t lastValue = 0;
};
} // namespace Game
