// The attention badge service over hand-made sources and the real data centre: the record's
// answers before and after the start-up job, the change batches of each source record in their
// order, the copies of the items, the reset, and the badge views over the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/missions/BountySharedData.h"
#include "core/DataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "screens/hud/CheatNoticeableSource.h"
#include "screens/hud/NoticeableManager.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/AlliancePendingJoinSharedData.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedSharedData.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "app/startup/DeclaredStartupJobs.h"

namespace vyk::quillon {
namespace {

using D = NoticeableSharedData;

// A source answering set counts; like the feature managers it refills one list for every type.
class ScriptedSource final : public INoticeableSource {
 public:
  // Each call is tallied before the answer, so a test can tell "never asked" from "asked and got
  // 0". A type with no scripted count answers 0, which differs from the -1 the record gives for a
  // type that no source has answered.
  int32_t GetCountForType(const std::string& pRef) override {
    ++reads[pRef];
    const auto found = counts.find(pRef);
    return found != counts.end() ? found->second : 0;
  }
  // The reference returned is to the one shared list, so the next call for a different type
  // empties and refills what the caller still holds. That is deliberate: whoever keeps the items
  // has to copy them out before asking for another type.
  const ContextItems& GetContextItemsForType(const std::string& pRef) override {
    list.clear();
    const auto found = items.find(pRef);
    if (found != items.end()) {
      for (const std::string& name : found->second) {
        // A fresh dictionary is made for each entry, so clearing the list drops only this source's
        // pointers. A holder of copied pointers keeps its entries intact.
        auto entry = std::make_shared<library::ValueDictionary>();
        entry->insert_or_assign("Name", library::Value(name));
        list.push_back(entry);
      }
    }
    return list;
  }
  std::map<std::string, int32_t> counts;
  std::map<std::string, std::vector<std::string>> items;
  // Counts calls to GetCountForType only; fetching the items leaves it unchanged.
  std::map<std::string, int> reads;

 private:
  ContextItems list;
};

class NoticeableManagerTest : public ::testing::Test {
 protected:
  // Seven of the manager's features share the single source "other", so its tallies mix those
  // features. The mercenaries and the rallies have sources of their own because the tests script
  // their answers and inspect them separately.
  void SetUp() override {
    NoticeableManager::Sources sources;
    sources.mercenaries = mercenaries;
    sources.gifting = other;
    sources.feed = other;
    sources.tasks = other;
    sources.inventory = other;
    sources.research = other;
    sources.armies = other;
    sources.rallies = rallies;
    sources.playerBase = other;
    // No pending-join source and no donation source: their six types stay unanswered.
    manager = std::make_shared<NoticeableManager>(center, std::move(sources));
    for (const std::string& key : manager->Record()->AllKeys) {
      // Each callback copies its key, because the loop variable is gone by the time a signal
      // arrives. With one listener per key, the order of "signals" is the order in which the
      // manager notified the types.
      center->RegisterOnDataChanged<NoticeableSharedData>(
          key, library::DataContainer<NoticeableSharedData>::Callback(
                   [this, key](const std::shared_ptr<NoticeableSharedData>&) { signals.push_back(key); }));
    }
  }

  template <class T>
  void Change(const char* pKey) {
    // Only the change signal is raised; no new data is stored. What a test sees afterwards
    // therefore comes from the manager reading its sources again, not from the content of the
    // source record.
    center->GetDataContainer<T>(pKey)->NotifyChange();
  }

  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<ScriptedSource> mercenaries = std::make_shared<ScriptedSource>();
  std::shared_ptr<ScriptedSource> rallies = std::make_shared<ScriptedSource>();
  std::shared_ptr<ScriptedSource> other = std::make_shared<ScriptedSource>();
  std::shared_ptr<NoticeableManager> manager;
  std::vector<std::string> signals;
};

TEST_F(NoticeableManagerTest, BeforeTheStartUpTheRecordAnswersMinusOneAndTheServiceZero) {
  // The reference outlives the temporary shared pointer it was taken from. That holds because the
  // manager owns the same record, as the next check proves.
  NoticeableSharedData& record = *center->GetData<NoticeableSharedData>(D::KEY);
  EXPECT_EQ(&record, manager->Record().get()) << "the record is published under \"Noticeable.\"";
  EXPECT_EQ(center->GetData<NoticeableSharedData>(D::RESCUE_MERC_KEY).get(), manager->Record().get());
  // The two answers differ on purpose: the raw record says -1 for "not read yet", while the
  // service hides that behind 0 until it is initialized. A badge asking too early therefore gets a
  // count of zero and not a negative one.
  EXPECT_EQ(record.GetCountForType(D::RESCUE_MERC_KEY), -1);
  EXPECT_EQ(manager->GetCountForType(D::RESCUE_MERC_KEY), 0);
  EXPECT_TRUE(manager->GetContextItemsForType(D::RESCUE_MERC_KEY).empty());
  // Source records change, but nothing listens yet.
  Change<MercenarySharedData>(MercenarySharedData::KEY);
  EXPECT_TRUE(signals.empty());
  // Also shows that the questions put to the service above did not reach the source; before the
  // start-up they are answered without it.
  EXPECT_TRUE(mercenaries->reads.empty());
}

TEST_F(NoticeableManagerTest, TheStartUpReadsEveryTypeOnceThenSignalsTheRegisteredOnesInOrder) {
  mercenaries->counts[D::RESCUE_MERC_KEY] = 2;
  rallies->counts[D::HAS_INCOMING_RALLY_KEY] = 1;
  manager->InitializeManager();
  EXPECT_TRUE(manager->IsInitialized());
  // The expected list is derived from AllKeys instead of being written out, so it follows that
  // order. Seven keys are left out: four for pending joins, two for donations and the bounty
  // mission one, none of which has a source in this fixture.
  std::vector<std::string> expected;
  for (const std::string& key : manager->Record()->AllKeys) {
    if (key != D::PERSONAL_APPLICATIONS_KEY && key != D::PERSONAL_INVITES_KEY && key != D::ALLIANCE_APPLICATIONS_KEY &&
        key != D::ALLIANCE_INVITES_KEY && key != D::ALLIANCE_DONATION_REQUESTS_KEY &&
        key != D::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY && key != D::BOUNTY_MISSION_AVAILABLE_KEY) {
      expected.push_back(key);
    }
  }
  EXPECT_EQ(signals, expected) << "types without a source are never signalled";
  EXPECT_EQ(manager->GetCountForType(D::RESCUE_MERC_KEY), 2);
  EXPECT_EQ(manager->GetCountForType(D::HAS_INCOMING_RALLY_KEY), 1);
  // This type has a source that knows no count for it, so it gets a real 0. The next check shows
  // the contrast: once initialized, the service passes on the record's -1 for a type without a
  // source.
  EXPECT_EQ(manager->GetCountForType(D::GIFT_READY_KEY), 0);
  EXPECT_EQ(manager->GetCountForType(D::PERSONAL_INVITES_KEY), -1) << "no source: no count";
  // Exactly one read: the signals sent during the start-up must not lead to the same type being
  // read again.
  EXPECT_EQ(mercenaries->reads[D::RESCUE_MERC_KEY], 1);

  // A second run of the job changes nothing.
  signals.clear();
  manager->InitializeManager();
  EXPECT_TRUE(signals.empty());
}

// No counts are scripted here, so each type goes from 0 to 0 and is still signalled. Signalling
// only when a count differs would break these cases.
TEST_F(NoticeableManagerTest, EachSourceRecordRunsItsBatchesInTheirOrder) {
  manager->InitializeManager();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> signalled;
  };
  // The expected keys are compared as an ordered list, so a swapped, missing or repeated signal
  // fails. For example, a mercenary change must give rescue, skill upgrade, gear and building
  // supply in just that order, while a gear change gives the gear key alone.
  const std::vector<Case> cases = {
      {"mercenaries", [&] { Change<MercenarySharedData>(MercenarySharedData::KEY); },
       {D::RESCUE_MERC_KEY, D::SKILL_UPGRADE_KEY, D::GEAR_EQUIP_KEY, D::BUILDING_SUPPLY_AVAILABLE_KEY}},
      {"gear", [&] { Change<GearSharedData>(GearSharedData::KEY); }, {D::GEAR_EQUIP_KEY}},
      {"gifting", [&] { Change<GiftingSharedData>(GiftingSharedData::KEY); }, {D::GIFT_READY_KEY}},
      {"unread feed", [&] { Change<feed::FeedSharedData>(feed::FeedSharedData::UNREAD_KEY); },
       {D::UNREAD_PERSONAL_KEY, D::UNREAD_ALLIANCE_KEY, D::UNREAD_PRIVATE_KEY}},
      {"alliance", [&] { Change<AllianceSharedData>(AllianceSharedData::KEY); }, {D::UNREAD_ALLIANCE_KEY, D::GIFT_READY_KEY}},
      {"tasks", [&] { Change<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY); },
       {D::PLAYER_TASKS_KEY, D::COMPLETED_PLAYER_TASKS_KEY}},
      // The donation type of the first batch has no source: only the repair type is signalled.
      {"inventory", [&] { Change<InventorySharedData>(InventorySharedData::KEY); }, {D::HAS_REPAIRABLE_KEY, D::SKILL_UPGRADE_KEY}},
      {"research", [&] { Change<TechSharedData>(TechSharedData::KEY); }, {D::CAN_RESEARCH_KEY}},
      {"rallies", [&] { Change<RallySharedData>(RallySharedData::KEY); }, {D::HAS_OUTGOING_RALLY_KEY, D::HAS_INCOMING_RALLY_KEY}},
      {"armies", [&] { Change<army::ArmySharedData>(army::ArmySharedData::KEY); },
       {D::HAS_INCOMING_ARMY_KEY, D::HAS_OUTGOING_ARMY_KEY}},
      {"player base", [&] { Change<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY); }, {D::BUILDING_SUPPLY_AVAILABLE_KEY}},
      {"pending joins",
       [&] { Change<AlliancePendingJoinSharedData>(AlliancePendingJoinSharedData::PERSONAL_INVITATIONS_KEY); },
       {}},
      {"donations", [&] { Change<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY); }, {}},
  };
  // The signals are cleared before every case, so one record's batches cannot leak into the next.
  // The manager itself is not restarted, and all cases run against the same set of listeners.
  for (const Case& c : cases) {
    signals.clear();
    c.change();
    EXPECT_EQ(signals, c.signalled) << c.name;
  }
}

TEST_F(NoticeableManagerTest, ABatchReadsAllItsTypesBeforeSignallingAnyAndBatchesReadInTurn) {
  manager->InitializeManager();
  // Both rally types are read before the first is signalled.
  std::vector<int32_t> seenAtFirstSignal;
  // This listener is added on top of the one from SetUp. It looks at the second type of the batch
  // at the moment the first is signalled. It holds the local vector by reference, so this key must
  // not be signalled after the test body has ended.
  center->RegisterOnDataChanged<NoticeableSharedData>(
      D::HAS_OUTGOING_RALLY_KEY,
      library::DataContainer<NoticeableSharedData>::Callback([&](const std::shared_ptr<NoticeableSharedData>& pRecord) {
        seenAtFirstSignal.push_back(pRecord->GetCountForType(D::HAS_INCOMING_RALLY_KEY));
      }));
  rallies->counts[D::HAS_INCOMING_RALLY_KEY] = 4;
  Change<RallySharedData>(RallySharedData::KEY);
  // The start-up left the incoming count at 0. Reading and signalling type by type would show 0
  // here; 4 proves that the whole batch was read first. The single element also shows that one
  // change signals the outgoing type once.
  EXPECT_EQ(seenAtFirstSignal, std::vector<int32_t>{4});

  // The mercenary batches are separate: the first type's signal comes before the second is read.
  std::vector<int32_t> skillsAtRescueSignal;
  center->RegisterOnDataChanged<NoticeableSharedData>(
      D::RESCUE_MERC_KEY,
      library::DataContainer<NoticeableSharedData>::Callback([&](const std::shared_ptr<NoticeableSharedData>& pRecord) {
        skillsAtRescueSignal.push_back(pRecord->GetCountForType(D::SKILL_UPGRADE_KEY));
      }));
  mercenaries->counts[D::SKILL_UPGRADE_KEY] = 3;
  Change<MercenarySharedData>(MercenarySharedData::KEY);
  // The source already answers 3, but the record still holds the 0 from the start-up when the
  // rescue signal arrives. The check after it finds 3, because the skill batch has run by then.
  // Merging the two batches would turn this 0 into 3.
  EXPECT_EQ(skillsAtRescueSignal, std::vector<int32_t>{0});
  EXPECT_EQ(manager->GetCountForType(D::SKILL_UPGRADE_KEY), 3);
}

TEST_F(NoticeableManagerTest, TheRecordKeepsItsOwnCopyOfEachTypesItems) {
  // Three items for one rally type and none for the other make sharing visible: a record that kept
  // the source's list by reference would lose these three as soon as the list is cleared for the
  // other type.
  rallies->items[D::HAS_OUTGOING_RALLY_KEY] = {"a", "b", "c"};
  manager->InitializeManager();
  ASSERT_EQ(manager->GetContextItemsForType(D::HAS_OUTGOING_RALLY_KEY).size(), 3U);
  // The source refills its one list for the other type: the first type's items stay.
  Change<RallySharedData>(RallySharedData::KEY);
  rallies->items[D::HAS_INCOMING_RALLY_KEY] = {"x"};
  Change<RallySharedData>(RallySharedData::KEY);
  // Taken after the last change, so the reference shows the record's final state. If the source's
  // list were shared, it would hold the single item "x" instead of three.
  const auto& outgoing = manager->GetContextItemsForType(D::HAS_OUTGOING_RALLY_KEY);
  ASSERT_EQ(outgoing.size(), 3U);
  // The third item is checked by name, so the copy has to keep the order as well as the number of
  // items.
  EXPECT_EQ(outgoing[2]->find("Name")->second.ToString(), "c");
  EXPECT_EQ(manager->GetContextItemsForType(D::HAS_INCOMING_RALLY_KEY).size(), 1U);
}

TEST_F(NoticeableManagerTest, AResetForgetsTheCountsAndSilencesTheSourcesUntilTheNextStartUp) {
  mercenaries->counts[D::RESCUE_MERC_KEY] = 5;
  manager->InitializeManager();
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  // The reset puts the record back to its state before the start-up, -1, and the service answers 0
  // again, although the source would still say 5.
  EXPECT_EQ(manager->Record()->GetCountForType(D::RESCUE_MERC_KEY), -1);
  EXPECT_EQ(manager->GetCountForType(D::RESCUE_MERC_KEY), 0);
  signals.clear();
  Change<MercenarySharedData>(MercenarySharedData::KEY);
  EXPECT_TRUE(signals.empty()) << "no change signal between a reset and the next start-up";

  // The next start-up reads the sources again; the record and its containers are the same.
  manager->InitializeManager();
  // The source was never changed, so 5 can only come from a new read during the second start-up.
  EXPECT_EQ(manager->Record()->GetCountForType(D::RESCUE_MERC_KEY), 5);
  // The views and the fixture's own listeners were registered once on these containers. A reset
  // that published a new record would cut them off, and the count of signals below would be 0.
  EXPECT_EQ(center->GetData<NoticeableSharedData>(D::RESCUE_MERC_KEY).get(), manager->Record().get());
  signals.clear();
  Change<MercenarySharedData>(MercenarySharedData::KEY);
  // Four is the number of types a mercenary change signals. Listeners left over from the first
  // start-up would make it eight.
  EXPECT_EQ(signals.size(), 4U) << "the listeners are registered once again, not twice";

  // Disposal is done while the manager is running, without a reset before it, so it has to remove
  // the listeners by itself.
  manager->Dispose();
  signals.clear();
  Change<MercenarySharedData>(MercenarySharedData::KEY);
  EXPECT_TRUE(signals.empty()) << "disposal removes the listeners";
}

TEST_F(NoticeableManagerTest, ItsJobAndResetMatchTheClientsDeclarationTable) {
  const StartupDeclarations declarations = manager->GetStartupDeclarations();
  // The checks below sit inside conditions and would pass unnoticed if nothing were declared. The
  // two counters make sure that exactly one job and one reset were really looked at.
  int jobs = 0;
  int resets = 0;
  for (const DeclaredMethod& method : declarations.Methods) {
    SCOPED_TRACE(method.MethodName);
    if (method.Initializing) {
      ++jobs;
      // The rows are kept in a local so that the iterator found and the end it is compared with
      // belong to the same sequence.
      const auto rows = DeclaredStartupJobs::Jobs();
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const DeclaredStartupJob& pRow) {
        return pRow.ClassName == "NoticeableManager" && pRow.Method == method.MethodName;
      });
      // An ASSERT and not an EXPECT: it leaves the test before the end iterator would be
      // dereferenced in the lines that follow.
      ASSERT_NE(row, rows.end());
      EXPECT_FALSE(row->HasDeclaredName);
      EXPECT_FALSE(method.Initializing->JobName()) << "the default name";
      // With no declared name, the job's name is the full type name, "::" and the method name
      // joined together. Renaming the method or the type therefore changes the name, and the table
      // has to follow.
      EXPECT_EQ(declarations.TypeFullName + "::" + method.MethodName, std::string(row->JobName));
      EXPECT_EQ(row->JobName, "VYK.Quillon.NoticeableManager::InitializeManager");
      EXPECT_EQ(static_cast<int32_t>(method.Initializing->Flags()), row->Flags);
      EXPECT_EQ(row->Flags, 19);
      EXPECT_EQ(method.Initializing->LoadingLevel(), 5);
      EXPECT_EQ(method.Initializing->Dependencies(),
                (std::vector<std::string>{"UI_SYSTEM", "GAME_TEXT_INITIALIZE", "SHARED_SCRIPTING_READY", "PLAYER_BASE_BUILDINGS"}));
      EXPECT_EQ(method.IsRoutine(), row->IsRoutine);
    }
    // A separate condition and not an else, so a method that declares both a job and a reset would
    // have both checked.
    if (method.Resetting) {
      ++resets;
      EXPECT_EQ(method.MethodName, "ResetManager");
      EXPECT_EQ(static_cast<int32_t>(method.Resetting->Flags()), 3);
      EXPECT_EQ(method.Resetting->Priority(), 0);
    }
  }
  EXPECT_EQ(jobs, 1);
  EXPECT_EQ(resets, 1);
}

TEST(CheatNoticeableSourceTest, CountsTheBountyMissionsOnly) {
  auto center = std::make_shared<library::DataCenter>();
  // The source is built before any bounty record exists and is not rebuilt later. The count of 3
  // below thus shows that it looks the record up at each question and does not remember the first
  // answer.
  CheatNoticeableSource source(nullptr, center);
  EXPECT_EQ(source.GetCountForType(D::BOUNTY_MISSION_AVAILABLE_KEY), 0) << "no bounty record";
  auto bounty = std::make_shared<BountySharedDataInternal>();
  bounty->SetMissions(std::vector<MarchlessSim::Mission>(3));
  center->CreateDataContainer<BountySharedData>(BountySharedData::KEY, bounty);
  EXPECT_EQ(source.GetCountForType(D::BOUNTY_MISSION_AVAILABLE_KEY), 3);
  // The record with three missions is present by now, so this 0 is decided by the type asked for.
  // The items stay empty even for the type that has a count.
  EXPECT_EQ(source.GetCountForType(D::RESCUE_MERC_KEY), 0);
  EXPECT_TRUE(source.GetContextItemsForType(D::BOUNTY_MISSION_AVAILABLE_KEY).empty());
}

}  // namespace
}  // namespace vyk::quillon
