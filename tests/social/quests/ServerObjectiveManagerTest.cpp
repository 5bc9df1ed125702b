// The server objectives: the document's objectives at start-up, the progress and removal pushes,
// the look-ups by source key and prefix, and listeners that throw.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "social/quests/objectives/ServerObjectiveManager.h"
#include "tests/social/quests/QuestTestSupport.h"

namespace vyk::quillon::queststest {
namespace {

using namespace network::servermessages;
using objectives::IObjective;
using objectives::IObjectiveManager;
using objectives::ObjectiveList;
using objectives::ServerObjectiveManager;
using network::playerdocument::protobuf::ObjectiveProgressDTOProto;

// Builds one stored objective for the player document. The row reference must name a row added to
// the game data for the manager to keep the objective.
ObjectiveProgressDTOProto Entry(const std::string& pSource, const std::string& pRef, int64_t pId, int64_t pProgress,
                                int64_t pTarget) {
  ObjectiveProgressDTOProto entry;
  entry.source = pSource;
  entry.objectiveRef = pRef;
  entry.id = pId;
  entry.progress = pProgress;
  entry.scaledTarget = pTarget;
  return entry;
}

// Wraps the rows of a single source key in a progress push. The push's Objectives map is optional,
// so it is emplaced before it is indexed.
std::shared_ptr<UpdatePlayerObjectivesProgressNetResponse> Progress(const std::string& pSource,
                                                                    std::vector<ObjectiveTrackingData> pList) {
  auto push = std::make_shared<UpdatePlayerObjectivesProgressNetResponse>();
  push->Objectives.emplace();
  (*push->Objectives)[pSource] = std::move(pList);
  return push;
}

class ServerObjectiveManagerTest : public ::testing::Test {
 protected:
  // The order matters: rows and document are filled before the manager is made, and the recording
  // listeners are subscribed before it is initialised. Anything announced during start-up would
  // therefore land in the vectors below.
  ServerObjectiveManagerTest() {
    data->AddGroup("kill_10", {Row("kill_10", "AttackRaider", 10)});
    data->AddGroup("build_3", {Row("build_3", "UpgradeBuilding", 3)});
    auto& section = document->document->objectives.emplace();
    // Four source keys with one entry each. The last refers to a row that no group holds, which
    // leaves its source without an objective.
    section.objectives = {Entry("achievement", "kill_10", 1, 4, 10), Entry("task:a", "build_3", 2, 1, 3),
                          Entry("task:b", "build_3", 3, 0, 3), Entry("task:c", "unknown_row", 4, 0, 3)};
    manager = std::make_shared<ServerObjectiveManager>(nullptr, data, document);
    manager->SubscribeSourceObjectivesAdded(IObjectiveManager::SourceObjectivesAddedHandler(
        [this](const std::string& pKey, const ObjectiveList& pList) { added.emplace_back(pKey, pList.size()); }));
    manager->SubscribeObjectiveProgressed(IObjectiveManager::ObjectiveProgressedHandler(
        [this](const std::shared_ptr<IObjective>& pObjective, int64_t pValue) { progressed.emplace_back(pObjective->UniqueId(), pValue); }));
    manager->SubscribeObjectiveDiscarded(IObjectiveManager::ObjectiveDiscardedHandler(
        [this](const std::shared_ptr<IObjective>& pObjective) { discarded.push_back(pObjective->UniqueId()); }));
    manager->InitializeManager();
  }

  std::shared_ptr<QuestGameData> data = std::make_shared<QuestGameData>();
  std::shared_ptr<HeldDocument> document = std::make_shared<HeldDocument>();
  std::shared_ptr<ServerObjectiveManager> manager;
  // What the listeners heard, in order: source key with list size, objective id with reported
  // value, and the ids of discarded objectives.
  std::vector<std::pair<std::string, size_t>> added;
  std::vector<std::pair<int64_t, int64_t>> progressed;
  std::vector<int64_t> discarded;
};

TEST_F(ServerObjectiveManagerTest, TheDocumentsObjectivesAreReadSilentlyAndUnknownReferencesSkipped) {
  EXPECT_TRUE(manager->IsInitialized());
  // The listener was subscribed before initialising, so an empty vector proves that start-up
  // announces nothing.
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(manager->SourceCount(), 4U) << "task:c stays, empty";
  const auto achievement = manager->GetObjectivesForKey("achievement", nullptr);
  ASSERT_EQ(achievement.size(), 1U);
  EXPECT_EQ(achievement[0]->CurrentProgress(), 4);
  EXPECT_TRUE(manager->GetObjectivesForKey("task:c", nullptr).empty());
  ObjectiveList output;
  manager->GetObjectivesForKey("task:a", &output);
  EXPECT_EQ(output.size(), 1U) << "appended to the caller's list";
}

TEST_F(ServerObjectiveManagerTest, ProgressIsTakenModuloTheTargetAndATargetOfZeroKeepsIt) {
  // Id 1 is already known from the document, so this is progress and not a new objective: 12
  // modulo 10 reports 2.
  manager->OnProgressPush(Progress("achievement", {ObjectiveTrackingData(1, 12, 10, "kill_10")}));
  EXPECT_EQ(progressed, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}}));
  manager->OnProgressPush(Progress("achievement", {ObjectiveTrackingData(1, 20, 10, "kill_10")}));
  EXPECT_EQ(progressed.back().second, 0) << "an exact multiple shows 0";
  // A new objective whose target is 0, then a progress for it.
  manager->OnProgressPush(Progress("zero", {ObjectiveTrackingData(9, 5, 0, "kill_10")}));
  // The push before this one created id 9. This one finds it, and as a target of 0 allows no
  // remainder, 7 is reported as it came.
  manager->OnProgressPush(Progress("zero", {ObjectiveTrackingData(9, 7, 0, "kill_10")}));
  EXPECT_EQ(progressed.back(), (std::pair<int64_t, int64_t>{9, 7}));
}

TEST_F(ServerObjectiveManagerTest, NewObjectivesArriveUnchangedAndAreAnnouncedOncePerSourceKey) {
  manager->OnProgressPush(Progress("task:d", {ObjectiveTrackingData(20, 12, 10, "kill_10"),
                                              ObjectiveTrackingData(21, 1, 3, "build_3"),
                                              ObjectiveTrackingData(22, 1, 3, "nope")}));
  // The row "nope" is unknown, so two of the three entries survive and one announcement carries
  // the count 2.
  EXPECT_EQ(added, (std::vector<std::pair<std::string, size_t>>{{"task:d", 2}}));
  EXPECT_EQ(manager->GetObjectivesForKey("task:d", nullptr)[0]->CurrentProgress(), 12) << "no remainder for a new one";
  // New objectives go to the added listener alone; a progress event as well would count them
  // twice.
  EXPECT_TRUE(progressed.empty());
}

TEST_F(ServerObjectiveManagerTest, RemovingTheLastObjectiveOfASourceRemovesTheSource) {
  auto push = std::make_shared<RemovePlayerObjectivesNetResponse>();
  push->Objectives.emplace();
  (*push->Objectives)["task:a"] = {2, 77};
  (*push->Objectives)["nobody"] = {1};
  // The list is taken before the removal, because afterwards the manager no longer hands the
  // objective out and its discarded state could not be read.
  const auto before = manager->GetObjectivesForKey("task:a", nullptr);
  manager->OnRemovalPush(push);
  // Id 77 is not in task:a and is passed over. Id 1 does exist, but under "achievement", so naming
  // it under "nobody" discards nothing: ids are matched within their source.
  EXPECT_EQ(discarded, (std::vector<int64_t>{2}));
  EXPECT_TRUE(std::static_pointer_cast<objectives::ObjectiveInstance>(before[0])->IsDiscarded());
  EXPECT_TRUE(manager->GetObjectivesForKey("task:a", nullptr).empty());
  // Four sources less task:a. The empty task:c still counts, since it did not become empty through
  // a removal.
  EXPECT_EQ(manager->SourceCount(), 3U);
}

TEST_F(ServerObjectiveManagerTest, APrefixGivesOneNewListPerMatchingSource) {
  const auto bySource = manager->GetObjectivesForKeyPrefix("task:", nullptr);
  // "achievement" does not match the prefix, while task:c does and gets an entry with an empty
  // list.
  ASSERT_EQ(bySource.size(), 3U);
  EXPECT_EQ(bySource.at("task:a").size(), 1U);
  EXPECT_TRUE(bySource.at("task:c").empty());
}

TEST_F(ServerObjectiveManagerTest, AThrowingListenerIsLoggedAndTheOthersAreStillCalled) {
  int later = 0;
  // Subscribed between the fixture's recorder and the counter below, so there is a listener on
  // either side of the one that throws.
  manager->SubscribeObjectiveProgressed(IObjectiveManager::ObjectiveProgressedHandler(
      [](const std::shared_ptr<IObjective>&, int64_t) { throw std::runtime_error("listener broke"); }));
  manager->SubscribeObjectiveProgressed(
      IObjectiveManager::ObjectiveProgressedHandler([&](const std::shared_ptr<IObjective>&, int64_t) { ++later; }));
  manager->OnProgressPush(Progress("achievement", {ObjectiveTrackingData(1, 5, 10, "kill_10")}));
  EXPECT_EQ(progressed.size(), 1U);
  EXPECT_EQ(later, 1);
}

TEST_F(ServerObjectiveManagerTest, ClientEvaluationIsNotServedAndAResetForgetsEverything) {
  // These calls throw std::logic_error; none of them answers with an empty or default result.
  EXPECT_THROW(manager->EvaluateEvent("Gacha", 1), std::logic_error);
  EXPECT_THROW(manager->FluidContext(), std::logic_error);
  EXPECT_THROW(manager->LoadFromGiver(nullptr), std::logic_error);
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  // The fixture left four sources, the empty one among them, and the reset drops them all.
  EXPECT_EQ(manager->SourceCount(), 0U);
}

}  // namespace
}  // namespace vyk::quillon::queststest
