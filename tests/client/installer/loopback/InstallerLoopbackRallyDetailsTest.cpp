// The rally details window of the client through the installer against the local server's sample
// world (BaseHudLoopbackFixture.h), reached as a player reaches it: the player starts a rally, the
// base's progress tracker lists it, and the entry's rally details control opens the window on it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/MapPlayerSharedData.h"
#include "core/Point2D.h"
#include "data/core/PlayerVariableUtil.h"
#include "diag/devtools/NetworkMessageMonitor.h"
#include "log/Debug.h"
#include "map/armies/IRallyManager.h"
#include "screens/armies/RallyDetailsPopup.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

class RallyDetailsLoopbackTest : public BaseHudLoopbackTest {};

// The sample world's allied rally is there; the player starts one of their own at (30, 30): the
// tracker's rally entry opens the details of that rally, the player its leader, with no error.
TEST_F(RallyDetailsLoopbackTest, TheTrackersRallyEntryOpensTheDetailsOfThePlayersRally) {
  std::mutex lock;
  std::vector<std::string> errors;
  Debug::LineSink fixtureSink;
  fixtureSink = Debug::SetLineSink([&](const LogLine& pLine) {
    if (fixtureSink) fixtureSink(pLine);
    if (pLine.level != LogLevel::Error) return;
    std::lock_guard guard(lock);
    errors.emplace_back(pLine.message);
  });
#if defined(VYK_DEBUG)
  // The message monitor's record is process-wide: an earlier session's count of written records
  // would make this session append to a file its new data folder does not hold.
  debug::NetworkMessageMonitor::Clear();
#endif
  std::shared_ptr<localserver::SampleWorldScripts> world;
  // Room in the tracker for the sample's marches and the rally.
  ASSERT_NO_FATAL_FAILURE(StartInTheBase(
      [&](const fs::path& pBundles) { UsePlayerVariables(pBundles, {{std::string(PlayerVariableUtil::MAX_MARCH_NUMBER), 10}}); },
      [&] { world = localserver::InstallSampleWorld(server->protocol); }));
  auto rallies = container->Resolve<IRallyManager>();
  ASSERT_TRUE(RunUntil([&] { return rallies->GetRallyByID(localserver::SAMPLE_RALLY_ID) != nullptr; }))
      << "the sample world's rally never arrived";

  const auto center = container->Resolve<library::IDataCenter>();
  auto created = rallies->CreateRally(MapPlayerSharedData::CurrentRealmOf(center.get()), {30, 30}, {}, false, 300, false);
  ASSERT_TRUE(RunUntil([&] { return created->IsFinished(); }));
  ASSERT_EQ(created->Exception(), nullptr);
  const int64_t id = created->Result();
  ASSERT_TRUE(RunUntil([&] { return rallies->GetRallyByID(id) != nullptr; })) << "the server never pushed the new rally";

  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    return tracker != nullptr;
  })) << "the base opens the tracker's HUD";
  const auto rallyEntry = [&]() -> engine::GameObject* {
    const std::string list = std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" + ProgressTracker::DEPLOYMENTS_SLOTS_KEY;
    for (engine::GameObject* row : ShownRows(tracker->transform(), list)) {
      std::string type;
      if (auto* context = row->GetComponent<UIModelContextBase>()) context->SearchWithKey(ProgressTracker::SLOT_TYPE_KEY, type, false);
      if (type == ProgressTracker::SLOT_TYPE_RALLY_VALUE) return row;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return rallyEntry() != nullptr; })) << "the tracker lists the player's gathering rally";
  {
    // From the press on no error is logged.
    std::lock_guard guard(lock);
    errors.clear();
  }
  ASSERT_TRUE(Press(rallyEntry(), ProgressTrackerHUD::RALLY_DETAILS_BUTTON));

  RallyDetailsPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto* window = OnGameStack<VariableContentUI>();
    VariableContentAsset* content = window != nullptr && window->HasContents() ? window->Contents() : nullptr;
    popup = content != nullptr ? content->GetComponent<RallyDetailsPopup>() : nullptr;
    std::string state;
    return popup != nullptr && popup->MainContext.Get() != nullptr &&
           popup->MainContext->SearchWithKey("MembershipState", state, false) && !state.empty();
  })) << "the control opens the rally details on the rally";
  EXPECT_EQ(OnGameStack<VariableContentUI>()->WindowData()->WindowStackLayer(), "StackablePopup");
  ASSERT_NE(popup->Rally(), nullptr);
  EXPECT_EQ(popup->Rally()->RallyId(), id);
  UIModelContextBase* main = popup->MainContext.Get();
  const auto read = [&](const char* pKey) {
    library::Value value;
    main->SearchWithKey(pKey, value, false);
    return value;
  };
  EXPECT_EQ(read("ID").TryToInt64(), id);
  EXPECT_EQ(read("MembershipState"), library::Value("IsLeader"));
  EXPECT_EQ(read("TargetCoord"), library::Value(library::Point2D(30, 30).ToString()));
  EXPECT_EQ(read("IsFriendly"), library::Value(true));
  // The player's side is the player's own gathering army; the target's side is not scanned yet.
  const library::ValueListPtr allies = read("AllyArmies").AsList();
  ASSERT_TRUE(allies && allies->size() == 1u) << "the player's army is listed";
  const library::ValueDictionaryPtr& army = allies->front().AsDictionary();
  ASSERT_TRUE(army && army->TryGet("Owner") != nullptr && army->at("Owner").AsDictionary());
  EXPECT_EQ(army->at("Owner").AsDictionary()->at("ID").TryToInt64(), popup->Rally()->Leader()->Id());
  EXPECT_EQ(read("IsScanned"), library::Value(false));
  // A few frames more: a late failure of the window's loads or views would log now.
  RunUntil([] { return false; }, 20);
  Debug::SetLineSink(fixtureSink);
  std::lock_guard guard(lock);
  for (const std::string& error : errors) ADD_FAILURE() << "logged: " << error;
}

}  // namespace
}  // namespace vyk::quillon
