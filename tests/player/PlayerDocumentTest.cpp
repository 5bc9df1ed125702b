// The player document service against the local server over loopback: requests by section
// names, the merge into one held document, the section callbacks and the start-up job.
#include <gtest/gtest.h>

#include "codec/documents/SamplePlayerDocument.h"
#include "net/RequestTimeoutException.h"
#include "net/messages/AccountMessages.h"
#include "net/ServerErrorException.h"
#include "player/PlayerDocumentManager.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using DocumentPtr = std::shared_ptr<PlayerBaseDocumentDTOProto>;
using Callback = PlayerDocumentSharedData::SectionCallback;

// Each test scripts replies on the local server, calls the manager and runs the harness's frames
// until the task ends, since nothing arrives unless frames are run. The manager merges a reply
// into the shared document and then publishes it; the fixture counts those publications, and the
// tests read the document through the manager or the data center.
class PlayerDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Connect();
    // Built after Connect, on the connection that is then open.
    manager = std::make_shared<PlayerDocumentManager>(harness.connection, harness.taskRunner, *harness.dataCenter);
    harness.dataCenter->RegisterOnDataChanged<PlayerDocumentSharedData>(
        PlayerDocumentSharedData::KEY,
        library::DataContainer<PlayerDocumentSharedData>::Callback([this](std::shared_ptr<PlayerDocumentSharedData>) {
          ++notifications;
        }));
  }
  void TearDown() override { manager->Dispose(); }

  // The sample with the three easily told sections marked by pMark.
  static PlayerBaseDocumentDTOProto Marked(int pMark) {
    // Takes a fresh copy of the sample each time, so changing one marked document does not touch
    // another. The marks show which reply a section came from.
    auto document = GameProtocol::SamplePlayerDocument();
    document.profile->name = "mark " + std::to_string(pMark);
    document.location->x = pMark;
    document.power->totalPower = pMark;
    return document;
  }
  // The script serves a single request. Scripts added one after another are used in that order,
  // which the overlapping test depends on.
  void ScriptOnce(const PlayerBaseDocumentDTOProto& pDocument) {
    harness.protocol.Script("PlayerDocumentNetRequest", {ScriptedAction::ReplyDocument(pDocument)}, GameProtocol::Use::Once);
  }
  // Runs frames until the task is finished. A failed task gives null and its exception is dropped,
  // so tests about errors call UpdateDocument themselves.
  DocumentPtr Update(std::optional<std::vector<std::string>> pSections) {
    auto task = manager->UpdateDocument(std::move(pSections));
    EXPECT_TRUE(harness.Finish(task));
    return task->Exception() ? nullptr : task->Result();
  }
  // The first document, held whole.
  void Hold(const PlayerBaseDocumentDTOProto& pDocument) {
    ScriptOnce(pDocument);
    // Only "tech" is asked for, but the first reply is kept whole, so all sections of pDocument
    // are held afterwards. This also counts as the first notification.
    ASSERT_TRUE(Update(std::vector<std::string>{"tech"}));
  }

  TempFolder folder;
  LoopbackHarness harness{folder.path};
  std::shared_ptr<PlayerDocumentManager> manager;
  int notifications = 0;
};

TEST_F(PlayerDocumentTest, TheFirstReplyIsHeldWholeAndPublished) {
  auto full = Marked(1);
  // Root members are changed from the sample as well, so the comparison shows that they are taken
  // from the first reply.
  full.assignedInventory.emplace();
  full.version = 9;
  ScriptOnce(full);
  auto held = Update(std::vector<std::string>{"tech"});
  ASSERT_TRUE(held);
  EXPECT_EQ(*held, full);  // sections not asked for, user id, assigned inventory and version too
  // Compares pointers: the task, the manager and the data center share one document object, not
  // equal copies.
  EXPECT_EQ(manager->playerDoc(), held);
  EXPECT_EQ(harness.dataCenter->GetData<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY)->GetPlayerDocument(), held);
  EXPECT_EQ(notifications, 1);
  const auto sent = harness.protocol.Received("PlayerDocumentNetRequest");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["sections"], (nlohmann::ordered_json{"tech"}));
}

TEST_F(PlayerDocumentTest, LaterRepliesReplaceOnlyTheRequestedSectionsOfTheSameObject) {
  Hold(Marked(1));
  const auto held = manager->playerDoc();
  auto second = Marked(2);
  second.userId = 777;
  second.version = 5;
  ScriptOnce(second);
  // The unknown name is passed over without an error and does not stop "profile" from being
  // merged.
  auto after = Update(std::vector<std::string>{"profile", "nosuchsection"});
  // The merge changes the held object in place, so code that kept the pointer sees the new
  // sections.
  EXPECT_EQ(after, held);
  EXPECT_EQ(*held->profile->name, "mark 2");
  EXPECT_EQ(held->location->x, 1);
  EXPECT_EQ(held->power->totalPower, 1);
  // The reply said 777 and version 5. These members belong to no section, so a later merge leaves
  // them alone.
  EXPECT_EQ(held->userId, 42);  // root members only from the first reply
  EXPECT_EQ(held->version, 1);
}

TEST_F(PlayerDocumentTest, ARequestedSectionAbsentFromTheReplyBecomesAbsentAndItsCallbacksRun) {
  Hold(Marked(1));
  int powerCalls = 0;
  manager->SharedData()->Data()->RegisterForSectionChange("power", Callback([&](const DocumentPtr& pDocument) {
                                                            ++powerCalls;
                                                            // The callback runs after the merge, so it already
                                                            // sees the section gone.
                                                            EXPECT_FALSE(pDocument->power);
                                                          }),
                                                          false);
  // The local server's own answer carries only the named sections: "location" but no "power"
  // when the sample lacks it.
  auto reply = Marked(3);
  // Asking for a section that the reply lacks clears it, whereas a section that was not asked for
  // keeps its old content.
  reply.power.reset();
  ScriptOnce(reply);
  Update(std::vector<std::string>{"power", "location"});
  EXPECT_FALSE(manager->playerDoc()->power);
  EXPECT_EQ(manager->playerDoc()->location->x, 3);
  EXPECT_EQ(powerCalls, 1);
}

TEST_F(PlayerDocumentTest, ANullListSendsAnEmptyRequestMergesNothingButNotifies) {
  Hold(Marked(1));
  int calls = 0;
  manager->SharedData()->Data()->RegisterForSectionChange("profile", Callback([&](const DocumentPtr&) { ++calls; }), false);
  // Copies the document itself and not the pointer. As merges work in place, a kept pointer would
  // compare the object with itself.
  auto before = *manager->playerDoc();
  ScriptOnce(Marked(9));
  auto held = Update(std::nullopt);
  EXPECT_EQ(held, manager->playerDoc());
  EXPECT_EQ(*held, before);
  EXPECT_EQ(calls, 0);
  // One from Hold and one from this update: observers are told even though no section was merged.
  EXPECT_EQ(notifications, 2);
  // The missing list is sent as an empty array.
  EXPECT_EQ(harness.protocol.Received("PlayerDocumentNetRequest").back()["sections"], nlohmann::ordered_json::array());
}

TEST_F(PlayerDocumentTest, OverlappingUpdatesMergeEachOnlyItsOwnSections) {
  Hold(Marked(1));
  ScriptOnce(Marked(2));
  ScriptOnce(Marked(3));
  // Both requests are sent before either reply is handled. Each reply carries all sections, marked
  // 2 and 3, but each merge takes only what its own request named: the name from 2, the power from
  // 3. The location was in neither request and stays 1.
  auto first = manager->UpdateDocument(std::vector<std::string>{"profile"});
  auto second = manager->UpdateDocument(std::vector<std::string>{"power"});
  ASSERT_TRUE(harness.RunUntil([&] { return first->IsFinished() && second->IsFinished(); }));
  EXPECT_EQ(first->Result(), second->Result());
  EXPECT_EQ(*manager->playerDoc()->profile->name, "mark 2");
  EXPECT_EQ(manager->playerDoc()->power->totalPower, 3);
  EXPECT_EQ(manager->playerDoc()->location->x, 1);
}

TEST_F(PlayerDocumentTest, AnErrorReplyOrATimeOutFailsTheTaskAndMergesNothing) {
  Hold(Marked(1));
  const auto before = *manager->playerDoc();
  int calls = 0;
  manager->SharedData()->Data()->RegisterForSectionChange("profile", Callback([&](const DocumentPtr&) { ++calls; }), false);

  harness.protocol.Script("PlayerDocumentNetRequest",
                          {ScriptedAction::Reply({{"$type", ::vyk::nettest::Tag("ErrorNetResponse")},
                                                  {"errorCode", 501},
                                                  {"errorMsg", "NO"},
                                                  {"clazz", "PlayerDocumentNetRequest"}})},
                          GameProtocol::Use::Once);
  auto error = manager->UpdateDocument(std::vector<std::string>{"profile"});
  ASSERT_TRUE(harness.Finish(error));
  try {
    std::rethrow_exception(error->Exception());
  } catch (const ServerErrorException& failure) {
    EXPECT_EQ(failure.ErrorId(), 501);
  }

  // An empty list of actions makes the server take the request and say nothing.
  harness.protocol.Script("PlayerDocumentNetRequest", {}, GameProtocol::Use::Once);  // no answer at all
  auto silent = manager->UpdateDocument(std::vector<std::string>{"profile"});
  // 130 frames for 13 s means 0.1 s per frame. The passing of time alone does not end the request,
  // which is why another message is sent next.
  for (int i = 0; i < 130; ++i) harness.Frame();  // 13 s on the connection's clock
  // Pending requests are swept when the next message is delivered.
  harness.connection->SendMessage(std::make_shared<network::servermessages::PlayerKvsGetNetRequest>("x"));
  ASSERT_TRUE(harness.RunUntil([&] { return silent->IsFinished(); }));
  EXPECT_THROW(std::rethrow_exception(silent->Exception()), network::RequestTimeoutException);

  EXPECT_EQ(*manager->playerDoc(), before);
  EXPECT_EQ(calls, 0);
  // Only the one from Hold: neither the error reply nor the time-out published anything.
  EXPECT_EQ(notifications, 1);
}

TEST_F(PlayerDocumentTest, CallbacksRunOnTheMainThreadInOrderAndAThrowingOneStopsNoOther) {
  std::vector<std::string> calls;
  auto& shared = *manager->SharedData()->Data();
  // Registered before any document: not called at once.
  shared.RegisterForSectionChange("profile", Callback([&](const DocumentPtr&) {
                                    EXPECT_TRUE(harness.mainLoop->IsMainThread());
                                    calls.push_back("first");
                                    throw std::runtime_error("first callback broke");
                                  }),
                                  true);
  // Kept in a variable because removal needs the same callback that was registered.
  const Callback second([&](const DocumentPtr&) { calls.push_back("second"); });
  shared.RegisterForSectionChange("profile", second, false);
  shared.RegisterForSectionChange("unknown", Callback([&](const DocumentPtr&) { calls.push_back("unknown"); }), false);
  EXPECT_TRUE(calls.empty());

  ScriptOnce(Marked(4));
  auto task = manager->UpdateDocument(std::vector<std::string>{"profile", "unknown"});
  ASSERT_TRUE(harness.Finish(task));
  // The order follows the sections as requested and, within a section, the order of registration.
  // A name that is no section of the document still has its callbacks run.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "unknown"}));
  // The exception is held back until the other callbacks have run and then fails the task, so a
  // failed update does not mean that the document is unchanged.
  ASSERT_TRUE(task->Exception());
  EXPECT_THROW(std::rethrow_exception(task->Exception()), std::runtime_error);
  EXPECT_EQ(*manager->playerDoc()->profile->name, "mark 4");  // the merge stands

  // With a document held, only the new callback runs at once; removal takes the latest copy.
  calls.clear();
  // "second" is now registered twice. Only this new registration is called, and before the call
  // returns.
  shared.RegisterForSectionChange("profile", second, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // Each call removes one registration, so two are needed to get rid of both. Removing from a
  // section that has no callbacks does nothing.
  shared.UnregisterForSectionChange("profile", second);
  shared.UnregisterForSectionChange("profile", second);
  shared.UnregisterForSectionChange("never", second);
  calls.clear();
  ScriptOnce(Marked(5));
  // The remaining callback throws again, so this returns null; the result is left unused on
  // purpose.
  Update(std::vector<std::string>{"profile"});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(PlayerDocumentTest, TheStartupFetchAsksForTheTenSectionsAndAResetKeepsTheOthers) {
  ASSERT_EQ(PlayerDocumentManager::DEFAULT_SECTIONS(),
            (std::vector<std::string>{"tech", "mercenaries", "alliance", "inventory", "giftcooldowns", "manufacturing",
                                      "achievements", "buildings", "objectives", "tasks"}));
  const auto& declaration = PlayerDocumentManager::StartupMethods()[0];
  EXPECT_EQ(declaration.Initializing->JobName(), "PLAYER_DOCUMENT_FETCH");
  EXPECT_EQ(declaration.Initializing->Flags(), InitializingFlag::ForceIgnoreLiveUpdate);
  EXPECT_EQ(declaration.Initializing->Dependencies(),
            (std::vector<std::string>{"LOGIN_DONE", "APP_AND_MAINTENANCE_UP_TO_DATE"}));

  // The server's own answer: only the named sections of its sample.
  harness.mainLoop->StartRoutine(manager->FetchDocument());
  // The job sets the flag only when its fetch is over, so the document can be read after this
  // wait.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  EXPECT_EQ(harness.protocol.Received("PlayerDocumentNetRequest").back()["sections"],
            (nlohmann::ordered_json{"tech", "mercenaries", "alliance", "inventory", "giftcooldowns", "manufacturing",
                                    "achievements", "buildings", "objectives", "tasks"}));
  auto held = manager->playerDoc();
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->buildings);
  // "profile" is not among the ten sections and the server left it out, so it is still absent
  // although the first reply is held whole.
  EXPECT_FALSE(held->profile);

  ScriptOnce(Marked(6));
  Update(std::vector<std::string>{"profile"});
  // Clears the initialized flag but keeps the document. The second fetch is therefore a later
  // reply: it replaces the ten sections inside the same object and leaves the profile with mark 6.
  manager->ResetManager();
  EXPECT_FALSE(manager->IsInitialized());
  harness.mainLoop->StartRoutine(manager->FetchDocument());
  ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  EXPECT_EQ(manager->playerDoc(), held);
  EXPECT_EQ(*held->profile->name, "mark 6");
}

TEST_F(PlayerDocumentTest, AFailedStartupFetchStillFinishesTheJob) {
  // Makes the request fail. The routine must still mark the manager as initialized, or a start-up
  // that waits for this job would not go on.
  harness.connection->Disconnect();
  harness.mainLoop->StartRoutine(manager->FetchDocument());
  ASSERT_TRUE(harness.RunUntil([&] { return manager->IsInitialized(); }));
  EXPECT_FALSE(manager->playerDoc());
}

TEST(PlayerDocumentMergeTest, AReplyWithoutADocumentFailsBeforeAnythingChanges) {
  PlayerDocumentSharedDataInternal shared;
  auto held = std::make_shared<PlayerBaseDocumentDTOProto>(GameProtocol::SamplePlayerDocument());
  // With nothing held yet, the given object itself is adopted and returned, not a copy of it.
  EXPECT_EQ(shared.UpdatePlayerDocument({"tech"}, held), held);
  const auto before = *held;
  // The missing document is noticed when a known section has to be read from it. The unknown name
  // stands first to show that it is passed over and does not hide the error.
  EXPECT_THROW(shared.UpdatePlayerDocument({"unknown", "profile"}, nullptr), std::invalid_argument);
  EXPECT_EQ(*held, before);
  // No known section is named, so nothing is read from the missing document and the held one is
  // returned.
  EXPECT_EQ(shared.UpdatePlayerDocument({"unknown"}, nullptr), held);
  shared.Clear();
  EXPECT_FALSE(shared.GetPlayerDocument());
  // After Clear there is no document to merge into, so the null reply is simply returned, even for
  // a known section.
  EXPECT_FALSE(shared.UpdatePlayerDocument({"tech"}, nullptr));
}

}  // namespace
}  // namespace vyk::quillon::playertest
