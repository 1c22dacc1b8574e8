#include "BuildingLevelFixture.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/House.h"
#include "game/level/TaskCreators.h"

namespace
{
using namespace Game;
using buildingtest::BuildingLevelTest;

class BuildingJobTest : public BuildingLevelTest
{
protected:
    // A free place at (300, 300) and a druid hut bought for it.
    BuildPlace& FreePlace()
    {
        return AddPlace(0);
    }

    ObjectInfo& HutRow()
    {
        ObjectInfo& row = BalanceRow("druid hut");
        row.woodCost = 6;
        row.waterCost = 2;
        row.peopleCost = 1;
        row.timeCost = 3.0f;
        row.demolitionWoodCost = 1;
        row.demolitionPeopleCost = 2;
        row.demolitionTime = 5.0f;
        row.demolitionStoneProfit = 4;
        return row;
    }
};

TEST_F(BuildingJobTest, ACancelBeforeAnyWorkRefundsAllAndFreesThePlace)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    ASSERT_TRUE(place.PlaceBuilding(hut));
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 4, 10, 10, 8}));
    hut->FinishAction();
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 10, 10, 10, 10}));
    EXPECT_EQ(hut->WorkTimer, -1.0f);
    EXPECT_TRUE(place.free);
    EXPECT_TRUE(place.NormalSelectable);
    EXPECT_EQ(place.WorkTimer, -1.0f);
    EXPECT_TRUE(hut->removeRequested);
    EXPECT_EQ(QueuedJob(*hut.Get()), nullptr);
}

TEST_F(BuildingJobTest, ACancelledRepairOnlyRefunds)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    hut->broken = true;
    place.AttachBuilding(hut);
    hut->StartAction();
    ASSERT_NE(QueuedJob(*hut.Get()), nullptr);
    hut->FinishAction();
    EXPECT_EQ(Stock(), (std::vector<int32_t>{10, 10, 10, 10, 10}));
    EXPECT_FALSE(place.free);
    EXPECT_FALSE(hut->removeRequested);
}

TEST_F(BuildingJobTest, DemolitionPaysTheWorkerAndFreesThePlace)
{
    HutRow();
    Start();
    Give(10);
    People(3.0f);
    BuildPlace& place = FreePlace();
    Handle<DruidHut> hut = CreateDruidHut();
    hut->buildProgress = 1.0f;
    place.AttachBuilding(hut);
    hut->OwnInfo.stoneProfit = 2;
    hut->StartDemolish();
    GlobalTask* job = QueuedJob(*hut.Get());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->unitsNeeded, 2);
    EXPECT_EQ(job->refund.woodProfit, 1);
    EXPECT_TRUE(hut->demolishing);
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    auto* work = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(work->name.CStr(), "demolish");
    EXPECT_EQ(work->duration, 5.0f);

    Handle<Task> done = MakeDemolishTask(main->workers.ItemAt(0), 5.0f);
    hut->OnDemolishDone(done);
    auto* worker = dynamic_cast<Worker*>(main->workers.ItemAt(0).Get());
    // Carried home: the demolition profit plus what the building held.
    EXPECT_EQ(worker->cargo.stoneProfit, 6);
    EXPECT_TRUE(place.free);
    EXPECT_TRUE(place.NormalSelectable);
    EXPECT_TRUE(hut->removeRequested);
    EXPECT_FALSE(hut->demolishing);
    EXPECT_EQ(Count("worker_demolition_finish"), 1);
}

TEST_F(BuildingJobTest, WateringWithoutAPourToTimeItIsRefused)
{
    ObjectInfo& fire = BalanceRow("house1_fire");
    fire.woodCost = 3;
    fire.peopleCost = 1;
    Start();
    Give(10);
    People(3.0f);
    Handle<House> house = CreateHouse(0, 1);
    ASSERT_TRUE(house->burning);
    level->AddObject(house);
    // Without a worker in the main building nothing times the pour: refused, nothing paid.
    const Handle<> first = main->workers.ItemAt(0);
    main->workers.Clear();
    house->StartAction();
    EXPECT_EQ(QueuedJob(*house.Get()), nullptr);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 10);
    EXPECT_EQ(house->WorkTimer, -1.0f);

    // With one, the pour lasts one play of its animation, paid from the fire row.
    main->workers.Append(first);
    house->StartAction();
    GlobalTask* job = QueuedJob(*house.Get());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(level->AvailableAmount(Level::WoodCounter), 7);
    auto* approach = dynamic_cast<Task*>(job->approachTasks.ItemAt(0).Get());
    EXPECT_STREQ(approach->name.CStr(), "water_run");
    auto* sequence = dynamic_cast<Task*>(job->workTasks.ItemAt(0).Get());
    ASSERT_EQ(sequence->subTasks.Count(), 2);
    auto* pour = dynamic_cast<Task*>(sequence->subTasks.ItemAt(0).Get());
    EXPECT_STREQ(pour->name.CStr(), "water_pour");
    EXPECT_GT(pour->duration, 0.0f);
    auto* back = dynamic_cast<Task*>(sequence->subTasks.ItemAt(1).Get());
    EXPECT_EQ(back->target.Slot(), level->mainBuilding.Slot());

    // The end of the watering: the fire out, the row back, burnt.
    const Handle<> task(pour->ownHandle, true);
    pour->onEnd.Invoke(task);
    EXPECT_FALSE(house->burning);
    EXPECT_TRUE(house->burnt);
    EXPECT_EQ(house->Info, &BalanceRow("house1"));
}
} // namespace
