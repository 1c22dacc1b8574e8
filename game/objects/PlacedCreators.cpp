// The creators of every class a placed record can make, called with what each takes.
#include "game/objects/PlacedClass.h"

#include "game/ambience/DecorationAnimals.h"
#include "game/ambience/DecorationObject.h"
#include "game/ambience/EditParticlesObject.h"
#include "game/ambience/FishSpawnZone.h"
#include "game/ambience/Lily.h"
#include "game/ambience/Wave.h"
#include "game/ambience/Wisps.h"
#include "game/buildings/BoatStation.h"
#include "game/buildings/BuildPlace.h"
#include "game/buildings/Bush.h"
#include "game/buildings/FieldObj.h"
#include "game/buildings/FishingNet.h"
#include "game/buildings/MainBuilding.h"
#include "game/buildings/Mushrooms.h"
#include "game/buildings/Nest.h"
#include "game/buildings/ShuttleStation.h"
#include "game/buildings/ThatchedHut.h"
#include "game/buildings/Tree.h"
#include "game/buildings/WheatField.h"
#include "game/gui/InfoZone.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/hud/TutorialZone.h"
#include "game/obstacles/Avalanche.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/Big_Bridge.h"
#include "game/obstacles/Bridge.h"
#include "game/obstacles/Canine.h"
#include "game/obstacles/Cocoon.h"
#include "game/obstacles/Damb.h"
#include "game/obstacles/DambWater.h"
#include "game/obstacles/ElderHut.h"
#include "game/obstacles/Fire.h"
#include "game/obstacles/IceFloe.h"
#include "game/obstacles/Iceberg.h"
#include "game/obstacles/Lian.h"
#include "game/obstacles/Mine.h"
#include "game/obstacles/ParsingShips.h"
#include "game/obstacles/Pontoon.h"
#include "game/obstacles/RepairableBuilding.h"
#include "game/obstacles/RoadIce.h"
#include "game/obstacles/RoadPit.h"
#include "game/obstacles/RoadPuddle.h"
#include "game/obstacles/RoadSnow.h"
#include "game/obstacles/RoadStone.h"
#include "game/obstacles/RoadThorns.h"
#include "game/obstacles/RoadWeb.h"
#include "game/obstacles/RoadWoods.h"
#include "game/obstacles/RopeBridge.h"
#include "game/obstacles/Ship.h"
#include "game/obstacles/SpiderObstacle.h"
#include "game/obstacles/StatueWhole.h"
#include "game/obstacles/Statue_18lvl.h"
#include "game/obstacles/StoneFall.h"
#include "game/obstacles/StonePillar.h"
#include "game/obstacles/SuperRoadSnow.h"
#include "game/obstacles/TreeOUT.h"
#include "game/obstacles/TreeObstacle.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/obstacles/Wagon.h"
#include "game/obstacles/YetiCaveObstacle.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/DecorationComix.h"
#include "game/quests/Almaz.h"
#include "game/quests/Altar.h"
#include "game/quests/Boiler.h"
#include "game/quests/BrokenBoat.h"
#include "game/quests/CaveDoor.h"
#include "game/quests/Cole.h"
#include "game/quests/Diamond.h"
#include "game/quests/FishingBonus.h"
#include "game/quests/ForestRestorator.h"
#include "game/quests/Fragment.h"
#include "game/quests/Gate.h"
#include "game/quests/Gate2.h"
#include "game/quests/Geyser.h"
#include "game/quests/Goaf.h"
#include "game/quests/Godsend.h"
#include "game/quests/Head_Falls.h"
#include "game/quests/Head_Falls2.h"
#include "game/quests/HiddenObjects.h"
#include "game/quests/Leaf.h"
#include "game/quests/MagicAcorn.h"
#include "game/quests/QuestChest.h"
#include "game/quests/QuestCrateBox.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/RoomTop.h"
#include "game/quests/SliderObject.h"
#include "game/quests/SnowMan.h"
#include "game/quests/SuperSpider.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/quests/TimeArtefact.h"
#include "game/quests/Totem.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/quests/TreasureChest.h"
#include "game/quests/Waymark.h"
#include "game/quests/YetiCave.h"
#include "game/screens/MapAttraction.h"
#include "game/units/ActiveShip.h"
#include "game/units/Azteck.h"
#include "game/units/DecorationNPC.h"
#include "game/units/DruidBearPlayground.h"
#include "game/units/Hyiena.h"
#include "game/units/HyienaWayPoint.h"
#include "game/units/QueueHumans.h"
#include "game/units/RandomGenerationNPC.h"
#include "game/units/StaticNPC.h"
#include "game/units/Trader.h"
#include "game/units/TrolDruid.h"
#include "game/units/YetiMapObject.h"
#include "game/units/YetiWaypoint.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
// Holds references to CreatePlacedObject's own arguments, so it must not outlive that call.
struct Arguments
{
    // Read only by the int form, for its number.
    const PlacedCreation& how;
    const Handle<>& screen;
    ObjectEditor* editor;
    GameObjectEditor* placement;
};

// One overload per creator form: the form decides what the creator is given.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(), const Arguments&)
{
    return create();
}
// Gives the editor record alone, which may be null when the caller passes none.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(ObjectEditor*), const Arguments& a)
{
    return create(a.editor);
}
// Passes the editor record first and the placement record second, the order the PlacedArgs comment
// lists.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(ObjectEditor*, GameObjectEditor*), const Arguments& a)
{
    return create(a.editor, a.placement);
}
template <class T> Handle<GameObject> Call(Handle<T> (*create)(GameObjectEditor*), const Arguments& a)
{
    return create(a.placement);
}
// Forwards the caller's screen handle as a reference.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(const Handle<>&), const Arguments& a)
{
    return create(a.screen);
}
template <class T> Handle<GameObject> Call(Handle<T> (*create)(const Handle<>&, ObjectEditor*), const Arguments& a)
{
    return create(a.screen, a.editor);
}
template <class T>
Handle<GameObject> Call(Handle<T> (*create)(const Handle<>&, ObjectEditor*, GameObjectEditor*), const Arguments& a)
{
    return create(a.screen, a.editor, a.placement);
}
// Passes the number stored in PlacedCreation, which is the variant for forms resolved with
// PlacedArgs::Number.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(int32_t), const Arguments& a)
{
    return create(a.how.number);
}
// The image-path form builds its path from the editor record's asset name.
template <class T> Handle<GameObject> Call(Handle<T> (*create)(const PoolString&), const Arguments& a)
{
    // Dereferences the editor record, so this form needs a non-null editor; the asset name is
    // prefixed with the images folder.
    return create(PoolString::Concat(PoolString("Data\\Images\\"), a.editor->assetName));
}
} // namespace

// The signature of each class's Create function, not how.args, decides which arguments the creator
// is given.
Handle<GameObject> CreatePlacedObject(const PlacedCreation& how, const Handle<>& screen, ObjectEditor* editor,
                                      GameObjectEditor* placement)
{
    const Arguments arguments{how, screen, editor, placement};
    switch (how.type)
    {
    case PlacedClass::None:
        // A None result creates nothing and returns an empty handle.
        return Handle<GameObject>();
    // The wisps have a second creator with a flight mode; placed ones take none.
    case PlacedClass::Wisps:
        // An overloaded name cannot be passed to the Call overload set without ambiguity, so the
        // wisps are called directly and left out of the macro list.
        return CreateWisps();
// Expands to one case label per class that passes that class's creator, Create followed by the
// class name, to Call.
#define VG_PLACED_CALL(Class)                                                                                    \
    case PlacedClass::Class:                                                                                     \
        return Call(Create##Class, arguments);
        // This list omits Wisps, so the case above is not duplicated.
        VG_PLACED_CLASSES_BUT_WISPS(VG_PLACED_CALL)
#undef VG_PLACED_CALL
    }
    // Reached only for values outside the enum.
    return Handle<GameObject>();
}
} // namespace Game
