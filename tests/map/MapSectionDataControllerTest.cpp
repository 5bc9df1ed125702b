/*
 * Drives a MapSectionDataController with hand-made batches of records and checks the table it
 * keeps against the events it raises. The SectionTest fixture subscribes to the controller before
 * a test body runs and turns what it hears into Seen entries; a test then feeds records through
 * UpdateSection and reads events, updatedPairs and the table. The test wrappers count their
 * builds, which tells a skipped record from one that was built and thrown away. The recorded lists
 * keep growing, so tests that look at one step only clear events after their setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapSectionDataController.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

using maptest::TestEntity;
using maptest::TestWrapper;
using Type = MapEntityType;

// What one event saw (the lists are scratch lists: copied here).
struct Seen {
  // One of "added", "removed", "updated" or "full": names given by the fixture's listeners, not
  // sent by the controller.
  std::string event;
  // Ids in the order the event listed them, so a test can check the order as well as the content.
  std::vector<MapEntityId> ids;
  MapViewUpdateType type = MapViewUpdateType::FullView;
};

class SectionTest : public ::testing::Test {
 protected:
  // The recorders are subscribed first, ahead of any listener a test adds; the throwing-listener
  // test depends on how the two then run.
  SectionTest() {
    controller.EntitiesAdded += library::LightweightAction<const MapSectionDataController::EntityList&, MapViewUpdateType>::SimpleDelegate(
        [this](const MapSectionDataController::EntityList& pList, MapViewUpdateType pType) { Record("added", pList, pType); });
    controller.EntitiesRemoved += library::LightweightAction<const MapSectionDataController::EntityList&, MapViewUpdateType>::SimpleDelegate(
        [this](const MapSectionDataController::EntityList& pList, MapViewUpdateType pType) { Record("removed", pList, pType); });
    controller.EntitiesUpdated += library::LightweightAction<const MapSectionDataController::UpdatedList&>::SimpleDelegate(
        [this](const MapSectionDataController::UpdatedList& pList) {
          // This event passes no update type, so UpdateEntity is filled in here; checking the type
          // of an "updated" entry says nothing about the controller.
          Seen seen{"updated", {}, MapViewUpdateType::UpdateEntity};
          for (const auto& pair : pList) {
            seen.ids.push_back(pair.Current->Id());
            // The pairs are copied out as well, because ids alone cannot show whether Current is
            // the stored object and Updated a fresh one.
            updatedPairs.push_back(pair);
          }
          events.push_back(seen);
        });
    // The event has no arguments: the empty list and the zero type are fillers, and only the name
    // and the place among the other events mean something.
    controller.SectionFullyUpdated += library::LightweightAction<>::SimpleDelegate([this] { events.push_back({"full", {}, {}}); });
  }
  // Shared by the added and removed recorders, whose events have the same signature; pName is what
  // tells their entries apart.
  void Record(const char* pName, const MapSectionDataController::EntityList& pList, MapViewUpdateType pType) {
    Seen seen{pName, {}, pType};
    for (const auto& entity : pList) seen.ids.push_back(entity->Id());
    events.push_back(seen);
  }
  // A batch of records, kept until the next batch; raw pointers kept for inspection.
  const EntityWrapperList& Batch(std::initializer_list<std::tuple<int64_t, Type, int32_t>> pRecords) {
    // Clearing held destroys the previous batch's wrappers, so last is cleared with it and never
    // keeps pointers to dead records. A test that needs a build count must read it before the next
    // Batch call.
    EntityWrapperList& list = held;
    list.clear();
    last.clear();
    for (const auto& [id, type, marker] : pRecords) {
      // The id doubles as the x of the cell, so record 3 sits at (3, 0) and different ids in a
      // batch do not share a cell.
      auto wrapper = std::make_unique<TestWrapper>(MapEntityId(id, type), library::Point2D(static_cast<int32_t>(id), 0), marker);
      // The raw pointer must be taken before the move below, which leaves wrapper empty.
      last.push_back(wrapper.get());
      list.push_back(std::move(wrapper));
    }
    // Returned as const, so the wrappers cannot be moved out of it and the pointers in last
    // outlive the UpdateSection call.
    return list;
  }
  EntityWrapperList held;
  // Reads the key of each slot, not the id of the entity in it, in table order; this is what the
  // order checks compare.
  std::vector<MapEntityId> TableIds() const {
    std::vector<MapEntityId> ids;
    for (const auto& slot : controller.MapEntityData()) ids.push_back(slot.id);
    return ids;
  }

  MapSectionDataController controller;
  std::vector<Seen> events;
  std::vector<UpdatedMapEntity> updatedPairs;
  std::vector<TestWrapper*> last;
};

// The second batch repeats id 1 with marker 9. Listeners still get an event, with an empty list,
// so they must cope with an add that added nothing.
TEST_F(SectionTest, AddSkipsKnownIdsAndAlwaysRaisesItsEvent) {
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}, {2, Type::Resource, 0}}), MapViewUpdateType::AddEntity);
  const MapEntityPtr first = controller.GetMapEntity({1, Type::PlayerBase});
  events.clear();
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 9}}), MapViewUpdateType::AddEntity);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].event, "added");
  EXPECT_TRUE(events[0].ids.empty());
  EXPECT_EQ(last[0]->built, 0) << "a known id builds nothing";
  EXPECT_EQ(controller.GetMapEntity({1, Type::PlayerBase}), first);
  // The key is the pair of id and type: PlayerBase 1 is stored, yet looking up Resource 1 finds
  // nothing.
  EXPECT_EQ(controller.GetMapEntity({1, Type::Resource}), nullptr) << "same id, other type: another key";
}

TEST_F(SectionTest, RemoveAndUpdateOfUnknownIdsRaiseEmptyEvents) {
  controller.UpdateSection(Batch({{7, Type::PlayerBase, 0}}), MapViewUpdateType::DeleteEntity);
  controller.UpdateSection(Batch({{7, Type::PlayerBase, 0}}), MapViewUpdateType::UpdateEntity);
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].event, "removed");
  EXPECT_EQ(events[0].type, MapViewUpdateType::DeleteEntity);
  EXPECT_TRUE(events[0].ids.empty());
  EXPECT_EQ(events[1].event, "updated");
  EXPECT_TRUE(events[1].ids.empty());
  // last belongs to the second batch, so this covers the update only; the wrapper of the delete
  // batch is already destroyed.
  EXPECT_EQ(last[0]->built, 0);
  EXPECT_TRUE(controller.MapEntityData().empty());
}

// An update builds a second entity from the record and hands it out beside the stored one. The
// marker goes from 1 to 2 in Updated only; Current stays the object in the table, so pointers held
// elsewhere remain valid.
TEST_F(SectionTest, UpdateHandsPairsAndLeavesTheTableAlone) {
  controller.UpdateSection(Batch({{3, Type::Resource, 1}}), MapViewUpdateType::AddEntity);
  const MapEntityPtr stored = controller.GetMapEntity({3, Type::Resource});
  controller.UpdateSection(Batch({{3, Type::Resource, 2}}), MapViewUpdateType::UpdateEntity);
  ASSERT_EQ(updatedPairs.size(), 1U);
  EXPECT_EQ(updatedPairs[0].Current, stored);
  EXPECT_NE(updatedPairs[0].Updated, stored);
  EXPECT_EQ(std::dynamic_pointer_cast<TestEntity>(updatedPairs[0].Updated)->marker, 2);
  EXPECT_EQ(controller.GetMapEntity({3, Type::Resource}), stored);
}

// The table starts as 1, 2, 3 and the view lists 4, 2, 5, 4. The result is 4, 2, 5: the order
// comes from the view, the object of 2 from the old table, and the data of 4 from its last record.
TEST_F(SectionTest, FullViewKeepsKnownObjectsBuildsNewOnesAndReportsInOrder) {
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}, {2, Type::PlayerBase, 0}, {3, Type::PlayerBase, 0}}),
                           MapViewUpdateType::AddEntity);
  const MapEntityPtr two = controller.GetMapEntity({2, Type::PlayerBase});
  events.clear();
  // 2 repeated with other data, 4 twice (the later record wins, the earlier place stays), 1 and 3 gone.
  controller.UpdateSection(
      Batch({{4, Type::PlayerBase, 1}, {2, Type::PlayerBase, 5}, {5, Type::PlayerBase, 0}, {4, Type::PlayerBase, 2}}),
      MapViewUpdateType::FullView);
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0].event, "added");
  EXPECT_EQ(events[0].type, MapViewUpdateType::FullView);
  // The added list follows the view's order, names 4 once despite its two records, and leaves out
  // 2, which was known before.
  EXPECT_EQ(events[0].ids, (std::vector<MapEntityId>{{4, Type::PlayerBase}, {5, Type::PlayerBase}}));
  EXPECT_EQ(events[1].event, "removed");
  // Only the number of removed entities is checked, which leaves their order open.
  EXPECT_EQ(events[1].ids.size(), 2U);
  EXPECT_EQ(events[2].event, "full");
  EXPECT_EQ(controller.GetMapEntity({2, Type::PlayerBase}), two) << "identity kept, no update made";
  // The record for 2 carried marker 5 but is never built: a full view does not bring new data to
  // an entity already in the table.
  EXPECT_EQ(last[1]->built, 0);
  EXPECT_EQ(last[0]->built, 0) << "the earlier record of a repeated id is not built";
  EXPECT_EQ(std::dynamic_pointer_cast<TestEntity>(controller.GetMapEntity({4, Type::PlayerBase}))->marker, 2);
  EXPECT_EQ(TableIds(), (std::vector<MapEntityId>{{4, Type::PlayerBase}, {2, Type::PlayerBase}, {5, Type::PlayerBase}}));
}

// A record whose object carries another id than the record (the table then stores the object
// under the object's own id, as a rebuilt table would).
class RenamingWrapper final : public IEntityDataWrapper {
 public:
  // pId is what the record announces and pBuiltAs the id its entity really has; the two differ on
  // purpose.
  RenamingWrapper(MapEntityId pId, MapEntityId pBuiltAs) : id(pId), builtAs(pBuiltAs) {}
  MapEntityId EntityId() const override { return id; }
  std::shared_ptr<GenericMapEntity> GetEntity() override {
    return std::make_shared<TestEntity>(builtAs, library::Point2D(0, 0), 0);
  }
  MapEntityId id;
  MapEntityId builtAs;
};

// Each view starts from the table the previous one left. After 1 to 5, the view 5, 3, 6, 3, 1, 7
// moves 5, 3 and 1, adds 6 and 7, and drops 2 and 4; the empty view then makes the last one start
// from nothing.
TEST_F(SectionTest, RepeatedFullViewsKeepTheTableConsistentWithItsOrderAndLookUps) {
  // Views over overlapping ids, with known ids repeated and moved, and removals between them.
  const std::vector<std::vector<int64_t>> views = {
      {1, 2, 3, 4, 5}, {5, 3, 6, 3, 1, 7}, {7, 8}, {8, 7, 9, 1, 2, 3, 4, 5, 6}, {}, {2, 2, 1}};
  for (const auto& view : views) {
    EntityWrapperList list;
    for (int64_t id : view) {
      list.push_back(std::make_unique<TestWrapper>(MapEntityId(id, Type::PlayerBase), library::Point2D(0, 0), 0));
    }
    controller.UpdateSection(list, MapViewUpdateType::FullView);
    // Expected: the distinct ids in first-seen order.
    std::vector<MapEntityId> expected;
    // Works out the expected order independently of the controller: 5, 3, 6, 3, 1, 7 gives 5, 3,
    // 6, 1, 7, since the second 3 is already listed.
    for (int64_t id : view) {
      const MapEntityId key(id, Type::PlayerBase);
      if (std::find(expected.begin(), expected.end(), key) == expected.end()) expected.push_back(key);
    }
    // Asserts rather than expects, because a wrong table here would make the checks of the later
    // views meaningless.
    ASSERT_EQ(TableIds(), expected);
    ASSERT_EQ(controller.MapEntityData().size(), expected.size());
    for (const auto& key : expected) {
      const MapEntityPtr entity = controller.GetMapEntity(key);
      ASSERT_NE(entity, nullptr);
      EXPECT_EQ(entity->Id(), key);
    }
  }
  // The index still points at the right places: removing one by one leaves the rest in order.
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}, {2, Type::PlayerBase, 0}, {3, Type::PlayerBase, 0}}),
                           MapViewUpdateType::FullView);
  // Taking 2 out shifts 3 one place forward; the look-up of 3 below would fail if its recorded
  // place were not shifted too.
  controller.UpdateSection(Batch({{2, Type::PlayerBase, 0}}), MapViewUpdateType::DeleteEntity);
  EXPECT_EQ(TableIds(), (std::vector<MapEntityId>{{1, Type::PlayerBase}, {3, Type::PlayerBase}}));
  EXPECT_NE(controller.GetMapEntity({3, Type::PlayerBase}), nullptr);
}

// The record announces 3 but builds 9. The table and the added event both use 9, and a look-up by
// the announced id finds nothing.
TEST_F(SectionTest, AFullViewRecordBuildingAnotherIdStoresItUnderItsOwnId) {
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}, {2, Type::PlayerBase, 0}}), MapViewUpdateType::AddEntity);
  events.clear();
  EntityWrapperList list;
  list.push_back(std::make_unique<TestWrapper>(MapEntityId(2, Type::PlayerBase), library::Point2D(0, 0), 0));
  list.push_back(std::make_unique<RenamingWrapper>(MapEntityId(3, Type::PlayerBase), MapEntityId(9, Type::PlayerBase)));
  controller.UpdateSection(list, MapViewUpdateType::FullView);
  EXPECT_EQ(TableIds(), (std::vector<MapEntityId>{{2, Type::PlayerBase}, {9, Type::PlayerBase}}));
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0].ids, (std::vector<MapEntityId>{{9, Type::PlayerBase}}));
  EXPECT_EQ(events[1].ids, (std::vector<MapEntityId>{{1, Type::PlayerBase}}));
  EXPECT_EQ(controller.GetMapEntity({3, Type::PlayerBase}), nullptr);
}

TEST_F(SectionTest, EmptyFullViewRemovesEverythingAndClearReportsItsOwnType) {
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}, {2, Type::Resource, 0}}), MapViewUpdateType::AddEntity);
  events.clear();
  // An empty full view is a real statement that nothing is left, not a no-op: the added event
  // comes with no ids and the removed one with both.
  controller.UpdateSection({}, MapViewUpdateType::FullView);
  ASSERT_EQ(events.size(), 3U);
  EXPECT_TRUE(events[0].ids.empty());
  EXPECT_EQ(events[1].ids.size(), 2U);
  EXPECT_EQ(events[1].type, MapViewUpdateType::FullView);
  events.clear();
  // The table is already empty here, yet clearing still raises its one event, and no "full" event
  // follows it.
  controller.ClearEntities();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].type, MapViewUpdateType::ClearEntities);
  EXPECT_TRUE(events[0].ids.empty());
}

// The casts make update types the controller does not handle. No wrapper is built and no event
// raised, so such a batch is dropped as a whole.
TEST_F(SectionTest, UnknownUpdateTypesChangeNothing) {
  for (int32_t type : {100, 4, -1, 7}) {
    controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}}), static_cast<MapViewUpdateType>(type));
    EXPECT_EQ(last[0]->built, 0) << type;
  }
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(controller.MapEntityData().empty());
}

TEST_F(SectionTest, CellLookUpMatchesTopLeftOnlyAndFindMatchesTheExactClass) {
  EntityWrapperList list;
  list.push_back(std::make_unique<TestWrapper>(MapEntityId(1, Type::PlayerBase), library::Point2D(10, 10)));
  controller.UpdateSection(list, MapViewUpdateType::AddEntity);
  EXPECT_NE(controller.GetMapEntityAtLocation({10, 10}), nullptr);
  EXPECT_EQ(controller.GetMapEntityAtLocation({11, 10}), nullptr);
  // The predicate accepts everything, so only the class of the stored entity decides: it is a
  // TestEntity, hence no match for MapArmyMarching.
  EXPECT_EQ(controller.Find<MapArmyMarching>([](const MapArmyMarching&) { return true; }), nullptr);
  EXPECT_NE(controller.Find<TestEntity>([](const TestEntity&) { return true; }), nullptr);
}

// A throwing listener must not keep later listeners' events from happening: the objects of the
// removed entities still go back, and the failure reaches the caller afterwards.
TEST_F(SectionTest, AThrowingListenerDoesNotSkipTheLaterEventsOfAFullView) {
  controller.UpdateSection(Batch({{1, Type::PlayerBase, 0}}), MapViewUpdateType::AddEntity);
  events.clear();
  controller.EntitiesAdded += library::LightweightAction<const MapSectionDataController::EntityList&, MapViewUpdateType>::SimpleDelegate(
      [](const MapSectionDataController::EntityList&, MapViewUpdateType) { throw std::runtime_error("listener"); });
  EXPECT_THROW(controller.UpdateSection(Batch({{2, Type::PlayerBase, 0}}), MapViewUpdateType::FullView), std::runtime_error);
  // No "added" entry is expected: the throwing listener, though subscribed later, runs before the
  // fixture's recorder of that event, which is then not reached. The removed and full events still
  // follow.
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].event, "removed");
  EXPECT_EQ(events[0].ids, (std::vector<MapEntityId>{{1, Type::PlayerBase}}));
  EXPECT_EQ(events[1].event, "full");
  // The table already holds the new view although the call threw, so a caller that catches the
  // exception must not take it for a rollback.
  EXPECT_EQ(TableIds(), (std::vector<MapEntityId>{{2, Type::PlayerBase}}));
}

TEST_F(SectionTest, ARecordThatCannotBeBuiltIsSkippedAndTheRestApplied) {
  // batch refers to held, so marking the wrapper through last on the next line changes the very
  // record that is passed in.
  const auto& batch = Batch({{1, Type::PlayerBase, 0}, {2, Type::PlayerBase, 0}});
  last[0]->throws = true;
  // The exception surfaces only after the second record is stored and the event raised, as the
  // checks below show.
  EXPECT_THROW(controller.UpdateSection(batch, MapViewUpdateType::AddEntity), std::runtime_error);
  EXPECT_EQ(TableIds(), (std::vector<MapEntityId>{{2, Type::PlayerBase}}));
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].ids.size(), 1U);
}

// Needs no fixture, as the printing function is static. The expected text keeps the separator
// after the last record too.
TEST(SectionPrint, WritesOneLineNamingTheTypeAndEveryRecord) {
  EntityWrapperList list;
  list.push_back(std::make_unique<TestWrapper>(MapEntityId(42, Type::MarchingArmy), library::Point2D()));
  list.push_back(std::make_unique<TestWrapper>(MapEntityId(-7, Type::Resource), library::Point2D()));
  const std::string expected =
      "Received Entities for update type UpdateEntity: [Id=42, Type=MarchingArmy], [Id=-7, Type=Resource], ";
  std::vector<std::string> written;
  auto old = Debug::SetSink([&](LogLevel, std::string_view, std::string_view pText) { written.emplace_back(pText); });
  const std::string line = MapSectionDataController::PrintReceivedEntities(list, MapViewUpdateType::UpdateEntity);
  // The old sink goes back before any check, because the temporary one refers to the local list
  // written.
  Debug::SetSink(old);
  EXPECT_EQ(line, expected);
#if defined(VYK_DEBUG)
  // The line is returned in every build, but its arrival in the log is checked only where
  // VYK_DEBUG is defined.
  EXPECT_EQ(written, std::vector<std::string>{expected});
#endif
}

}  // namespace
}  // namespace vyk::quillon::map
