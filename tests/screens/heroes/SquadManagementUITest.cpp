// The squad management window on its built scene, opened on a game window stack: the squad
// limit, editing a copy and cancelling through the warning prompt, disbanding by emptying,
// priorities kept on save, the default defender, what each squad entry shows, the preset opening
// (its wait for the roster grid, its confirm and cancel), the member slots' charts and selection;
// presses through the probe, taps and drags by finger through the UI's pointer module; the squad
// base's drops, conversions and graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/EulerAngles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "platform/engine/CanvasGroup.h"
#include "records/Obtainable.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/IBlobManager.h"
#include "core/DataCenter.h"
#include "heroes/deployment/RadarGraph.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/SquadManagementUI.h"
#include "screens/heroes/SquadSceneParts.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
using Position = network::servermessages::HeroArmyPosition;

class SquadManagementUITest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ISharedScriptingManager>(scripts);
    container.BindInstance<IArmyPowerCalculator>(scripts);
    container.BindInstance<mercenary::IMercenaryManager>(manager);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    testing::UseTexts({{"SQUAD_WARNING_SQUAD_LIMIT_REACHED", "Too many squads"},
                       {"ViewSquadWindowTitle", "Squads"},
                       {"EditSquadWindowTitle", "Edit squad"}});
    SquadManagementUI::RegisterScene();
    for (int32_t id = 1; id <= 9; ++id) Own(id, id);
  }
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  void Own(int32_t pId, int32_t pLevel) {
    network::playerdocument::protobuf::MercenaryDTOProto record;
    record.id = pId;
    record.level = pLevel;
    roster->SetMercenary(record);
  }
  mercenary::MercenarySharedDataInternal::SquadPtr AddSquad(std::vector<int32_t> pMembers) {
    auto squad = roster->CreateAndAddNewSquad();
    for (int32_t id : pMembers) squad->TryAddMemberAtPosition(id, Position::Front, roster.get(), gameData.get());
    return squad;
  }
  SquadManagementUI* Open(std::shared_ptr<SquadManagementUIData> pData = std::make_shared<SquadManagementUIData>()) {
    Stack()->OpenWindow(std::move(pData));
    Settle(20);
    return Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME);
  }
  static UIModelContextBase* At(SquadManagementUI* pWindow, const std::string& pPath) {
    engine::Transform* found = pWindow->transform()->Find(pPath);
    return found != nullptr ? found->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
  }
  // A player's press: nothing happens on a control that cannot be pressed, and the test says so.
  static void Press(engine::GameObject* pControl) {
    ASSERT_NE(pControl, nullptr);
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*pControl, "")) << pControl->name() << " could not be pressed";
  }
  static void Press(SquadManagementUI* pWindow, const std::string& pPath) {
    engine::Transform* found = pWindow->transform()->Find(pPath);
    ASSERT_NE(found, nullptr) << pPath;
    Press(found->gameObject());
  }
  // The squad entry of a squad on the list, and one of its buttons.
  UIModelContextBase* Entry(SquadManagementUI* pWindow, int32_t pSquadId) {
    return pWindow->SquadPickerPanel->SquadContextsByID.at(pSquadId).Get();
  }
  void PressOnEntry(SquadManagementUI* pWindow, int32_t pSquadId, const char* pButton) {
    Press(Entry(pWindow, pSquadId)->transform()->Find(pButton)->gameObject());
    Settle(2);
  }
  // Taps the roster grid's entry of a mercenary.
  void TapMerc(SquadManagementUI* pWindow, int32_t pMercId) {
    Press(pWindow->MercGridPanel->MercGridContexts.at(pMercId)->gameObject());
    Settle(2);
  }
  template <class T>
  static T Read(UIModelContextBase* pContext, const std::string& pKey, T pDefault = {}) {
    T value{};
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value : pDefault;
  }
  std::string ScreenState(SquadManagementUI* pWindow) const { return pWindow->UIScreenStatefulObj->CurrentStateName(); }

  std::shared_ptr<SquadGameData> gameData = std::make_shared<SquadGameData>();
  std::shared_ptr<mercenary::MercenarySharedDataInternal> roster =
      std::make_shared<mercenary::MercenarySharedDataInternal>(gameData, nullptr);
  std::shared_ptr<FakeMercenaryManager> manager = std::make_shared<FakeMercenaryManager>(roster);
  std::shared_ptr<FakeSharedScripts> scripts = std::make_shared<FakeSharedScripts>();
};

TEST_F(SquadManagementUITest, TenSquadsAreTheLimitAndNineLeaveRoomForANewOne) {
  for (int i = 0; i < 9; ++i) AddSquad({});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ScreenState(window), "SquadView");
  EXPECT_EQ(Read<std::string>(window->NewSquadButtonContext.Get(), "Amount"), "9/10");
  EXPECT_EQ(Read<int32_t>(Entry(window, window->PlayerSquads[2]->ID()), "SquadIndex"), 3) << "counted from 1";
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  EXPECT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_TRUE(window->CombativeSquad->IsEmpty());
  EXPECT_FALSE(roster->HasSquad(window->CombativeSquad->ID())) << "not added before it is saved";
  EXPECT_EQ(window->ConfirmButtonState->CurrentStateName(), "DisabledButton");
  TapMerc(window, 2);
  EXPECT_EQ(window->ConfirmButtonState->CurrentStateName(), "EnabledButton");
  Press(window, "Screen/SquadEdit/ConfirmButton");
  Settle(2);
  EXPECT_EQ(ScreenState(window), "SquadView");
  EXPECT_EQ(Read<std::string>(window->NewSquadButtonContext.Get(), "Amount"), "10/10");
  EXPECT_EQ(window->PlayerSquads.back()->GetMemberMercIDs(), std::vector<int32_t>{2}) << "a new squad goes last";
  ASSERT_NE(roster->GetCurrentSquadsData(), nullptr) << "the squads were saved";
  EXPECT_EQ(roster->GetCurrentSquadsData()->SquadsData.size(), 10u);
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  EXPECT_EQ(ScreenState(window), "SquadView");
  EXPECT_EQ(Read<std::string>(At(window, "QuickMessage"), "QuickMessageContent"), "Too many squads");
}

// The squad list shows a squad's members in ascending id order and the squad keeps that order,
// so the edit screen opened from its entry lists them the same way.
TEST_F(SquadManagementUITest, TheSquadListPutsASquadsMembersInIdOrderAndTheSquadKeepsIt) {
  const auto squad = AddSquad({3, 1, 2});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto members = Read<library::ValueListPtr>(Entry(window, squad->ID()), "Members");
  ASSERT_NE(members, nullptr);
  std::vector<int32_t> listed;
  for (const library::Value& member : *members) listed.push_back(member.AsDictionary()->at("Context").AsRecord<data::MercenaryData>()->Id);
  EXPECT_EQ(listed, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(squad->GetMemberMercIDs(), (std::vector<int32_t>{1, 2, 3})) << "the roster's squad keeps the listed order";
  PressOnEntry(window, squad->ID(), "Edit");
  ASSERT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_EQ(window->CombativeSquad->GetMemberMercIDs(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(SquadManagementUITest, CancellingAnEditedCopyLeavesTheRosterAsItWas) {
  const auto squad = AddSquad({1, 2, 3});
  const auto index = roster->MercsToSquads();
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, squad->ID(), "Edit");
  ASSERT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_NE(window->CombativeSquad, squad) << "a copy is edited";
  EXPECT_EQ(Read<int64_t>(window->SquadInfoContext.Get(), "PlayerArmyPower"), 100 + 201 + 301)
      << "power of all three members, each truncated";
  // Each member slot shows its mercenary's level and lane, as the mercenary's display entry has them.
  Settle(1);
  std::multiset<std::string> levels;
  for (int slot = 0; slot < 3; ++slot) {
    const std::string path = "Screen/SquadEdit/SquadInfoPanel/Slot" + std::to_string(slot);
    levels.insert(window->transform()->Find(path + "/Level")->gameObject()->GetComponent<engine::Text>()->text());
    EXPECT_EQ(window->transform()->Find(path + "/Position")->gameObject()->GetComponent<engine::Text>()->text(), "FRONT_TEXT");
  }
  EXPECT_EQ(levels, (std::multiset<std::string>{"1", "2", "3"}));
  // The summary line shows the squad's power and carry capacity; the info panel its own estimate.
  const engine::Transform& root = *window->transform();
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root, "Screen/SquadEdit/SquadInfo/Power"), "602");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root, "Screen/SquadEdit/SquadInfo/Capacity"),
            std::to_string(Read<int64_t>(window->SquadInfoContext.Get(), "CarryCapacity")));
  UIModelContextBase* panelLine = window->SquadInfoPanel->SquadInfoContext.Get();
  ASSERT_NE(panelLine, nullptr);
  EXPECT_FALSE(Read<std::string>(panelLine, "PlayerArmyPower").empty());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root, "Screen/SquadEdit/SquadInfoPanel/Power"), Read<std::string>(panelLine, "PlayerArmyPower"));
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root, "Screen/SquadEdit/SquadInfoPanel/Capacity"), Read<std::string>(panelLine, "CarryCapacity"));
  Press(window, "Screen/SquadEdit/SquadInfoPanel/Slot0");  // removes the first member
  Settle(2);
  EXPECT_EQ(window->CombativeSquad->GetSquadSize(), 2);
  EXPECT_EQ(roster->MercsToSquads(), index) << "the roster's index does not follow the copy";
  EXPECT_TRUE(window->currentEditingSquadHasChanges());
  testing::UseTexts({{"WARNING_TEXT", "Warning"}, {"OK_TEXT", "OK"}, {"SQUAD_WARNING_CANCEL_NO_SAVE", "Leave unsaved?"}});
  Press(window, "Screen/SquadEdit/CancelButton");
  Settle(12);
  EXPECT_EQ(ScreenState(window), "SquadEdit") << "the warning prompt is open";
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->Config()->title, "Warning");
  EXPECT_EQ(prompt->Config()->content, "Leave unsaved?");
  ASSERT_EQ(prompt->Buttons().size(), 1u);
  EXPECT_EQ(prompt->Buttons()[0]->Label(), "OK");
  // Closing the prompt otherwise leaves the edit as it was.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->gameObject(), "CloseButton"));
  Settle(12);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr);
  EXPECT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_EQ(window->CombativeSquad->GetSquadSize(), 2);
  EXPECT_TRUE(window->currentEditingSquadHasChanges());
  // Its positive button gives the edit up: back on the list, nothing stored.
  Press(window, "Screen/SquadEdit/CancelButton");
  Settle(12);
  prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons()[0]->gameObject(), ""));
  Settle(12);
  EXPECT_EQ(ScreenState(window), "SquadView");
  EXPECT_FALSE(window->currentEditingSquadHasChanges());
  EXPECT_EQ(window->ConfirmButtonState->CurrentStateName(), "DisabledButton");
  EXPECT_EQ(squad->GetSquadSize(), 3) << "the stored squad keeps its members";
  EXPECT_EQ(roster->GetSquadByID(squad->ID())->GetSquadSize(), 3);
  EXPECT_EQ(roster->MercsToSquads(), index);
  EXPECT_EQ(roster->GetCurrentSquadsData(), nullptr) << "nothing was saved";
}

// With a preset the window closes on cancel at once, also with unsaved changes, and stores nothing.
TEST_F(SquadManagementUITest, APresetsCancelClosesAtOnceEvenWithChanges) {
  auto preset = std::make_shared<mercenary::PlayerSquad>(77);
  preset->TryAddMemberAtPosition(5, Position::Rear, nullptr, gameData.get());
  auto data = std::make_shared<SquadManagementUIData>();
  data->SetPremadeMembers(preset);
  SquadManagementUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ScreenState(window), "SquadEdit");
  TapMerc(window, 2);
  ASSERT_TRUE(window->currentEditingSquadHasChanges());
  Press(window, "Screen/SquadEdit/CancelButton");
  Settle(12);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "no warning with a preset";
  EXPECT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "closed at once";
  std::vector<mercenary::MercenarySharedDataInternal::SquadPtr> all;
  roster->GetAllPlayerSquads(all);
  EXPECT_TRUE(all.empty());
  EXPECT_EQ(roster->GetCurrentSquadsData(), nullptr);
}

TEST_F(SquadManagementUITest, SavingKeepsThePriorityAndEmptyingDisbands) {
  const auto first = AddSquad({1});
  const auto second = AddSquad({2});
  const auto third = AddSquad({3});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, second->ID(), "Edit");
  TapMerc(window, 4);
  Press(window, "Screen/SquadEdit/ConfirmButton");
  Settle(2);
  EXPECT_EQ(roster->GetSquadDefensivePriority(second->ID()), 1) << "saved at its old priority";
  EXPECT_EQ(roster->GetSquadByID(second->ID())->GetMemberMercIDs(), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(roster->MercsToSquads().at(4), std::vector<int32_t>{second->ID()}) << "the saved squad is indexed";
  // Emptying a squad and confirming disbands it.
  PressOnEntry(window, third->ID(), "Edit");
  Press(window, "Screen/SquadEdit/SquadInfoPanel/Slot0");
  Settle(2);
  Press(window, "Screen/SquadEdit/ConfirmButton");
  Settle(2);
  EXPECT_FALSE(roster->HasSquad(third->ID()));
  EXPECT_EQ(window->PlayerSquads.size(), 2u);
  EXPECT_EQ(roster->GetCurrentSquadsData()->SquadsData.size(), 2u);
  // The default defender moves to the top.
  PressOnEntry(window, second->ID(), "Default");
  EXPECT_EQ(roster->GetDefaultDefenderSquadID(), second->ID());
  EXPECT_EQ(Read<std::string>(Entry(window, second->ID()), "IsDefaultDefender"), "DefaultDefender");
  EXPECT_EQ(Read<std::string>(Entry(window, first->ID()), "IsDefaultDefender"), "NotDefaultDefender");
  EXPECT_EQ(Entry(window, second->ID())->transform()->GetSiblingIndex(), 0);
}

// Each squad entry shows its place, power and carry capacity, the default defender's mark and its
// members (ascending ids) with their levels and row letters; the mark follows the default defender.
TEST_F(SquadManagementUITest, EachSquadEntryShowsItsPlaceEstimatesDefenderMarkAndMembers) {
  const auto first = AddSquad({3, 1});
  const auto second = AddSquad({7});
  second->SetMercPosition(7, Position::Rear);
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(2);
  const auto text = [&](int32_t pSquad, const std::string& pPath) {
    return ::vyk::testing::UIProbe::LabelText(*Entry(window, pSquad)->transform(), pPath);
  };
  const auto marked = [&](int32_t pSquad) { return Entry(window, pSquad)->transform()->Find("Defender/Mark")->gameObject()->activeSelf(); };
  const auto members = [&](int32_t pSquad) {
    std::string shown;
    engine::Transform* list = Entry(window, pSquad)->transform()->Find("Members");
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      shown += ::vyk::testing::UIProbe::LabelText(*row->transform(), "Level") + ::vyk::testing::UIProbe::LabelText(*row->transform(), "Lane") + " ";
    }
    return shown;
  };
  EXPECT_EQ(text(first->ID(), "Index"), "1");
  EXPECT_EQ(text(second->ID(), "Index"), "2");
  const int64_t power = Read<int64_t>(Entry(window, first->ID()), "PlayerArmyPower");
  EXPECT_GT(power, 0);
  EXPECT_EQ(text(first->ID(), "Power"), std::to_string(power));
  EXPECT_EQ(text(first->ID(), "Capacity"), std::to_string(Read<int64_t>(Entry(window, first->ID()), "CarryCapacity")));
  EXPECT_EQ(members(first->ID()), "1F 3F ");
  EXPECT_EQ(members(second->ID()), "7R ");
  EXPECT_TRUE(marked(first->ID()));
  EXPECT_FALSE(marked(second->ID()));
  PressOnEntry(window, second->ID(), "Default");
  Settle(2);
  EXPECT_FALSE(marked(first->ID()));
  EXPECT_TRUE(marked(second->ID()));
  // The new squad button tells how many squads there are of the most the player may keep.
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "Screen/SquadView/NewSquadButton/Amount"), "2/10");
}

// A squad entry's disband control disbands that squad at once: no prompt, the other squads stay,
// the list is refreshed and the squads are saved.
TEST_F(SquadManagementUITest, ASquadEntrysDisbandControlDisbandsThatSquadAtOnce) {
  const auto kept = AddSquad({1});
  const auto gone = AddSquad({2});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  engine::Transform* control = Entry(window, gone->ID())->transform()->Find("Disband");
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(roster->GetCurrentSquadsData(), nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*control->gameObject(), ""));
  Settle(12);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "the press asks nothing";
  EXPECT_FALSE(roster->HasSquad(gone->ID()));
  EXPECT_TRUE(roster->HasSquad(kept->ID()));
  EXPECT_EQ(window->PlayerSquads.size(), 1u);
  EXPECT_EQ(window->SquadPickerPanel->SquadContextsByID.count(gone->ID()), 0u) << "the list no longer shows the squad";
  EXPECT_EQ(window->SquadPickerPanel->SquadContextsByID.count(kept->ID()), 1u);
  EXPECT_NE(roster->GetCurrentSquadsData(), nullptr) << "the squads are saved";
}

TEST_F(SquadManagementUITest, APresetOpensOnANewSquadAndClosesOnConfirm) {
  auto preset = std::make_shared<mercenary::PlayerSquad>(77);
  preset->TryAddMemberAtPosition(5, Position::Rear, nullptr, gameData.get());
  preset->TryAddMemberAtPosition(6, Position::Front, nullptr, gameData.get());
  auto data = std::make_shared<SquadManagementUIData>();
  data->SetPremadeMembers(preset);
  SquadManagementUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_NE(window->CombativeSquad->ID(), 77) << "a new squad made from the preset";
  EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(5), Position::Rear);
  EXPECT_TRUE(window->MercGridPanel->IsReady);
  Press(window, "Screen/SquadEdit/ConfirmButton");
  Settle(3);
  EXPECT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "closed on confirm";
  std::vector<mercenary::MercenarySharedDataInternal::SquadPtr> all;
  roster->GetAllPlayerSquads(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->GetSquadSize(), 2);
}

// A blob store whose reads wait until the test answers them (the squads still on their way).
class HeldBlobs final : public IBlobManager {
 public:
  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<std::shared_ptr<library::IDummyTask<std::string>>> reads;
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string&) override {
    reads.push_back(runner->CreateDummyTask<std::string>());
    return reads.back();
  }
  // Answers every waiting read with no stored text.
  void Answer() {
    for (const auto& read : std::exchange(reads, {})) read->Set(std::string());
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return *runner; }
  std::optional<std::string> GetCachedStringData(const std::string&) override { return std::nullopt; }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage>, std::function<std::string()>) override {
    auto task = runner->CreateDummyTask<void>();
    task->Done();
    return task;
  }
};

class SquadManagementUIWaitingSquadsTest : public SquadManagementUITest {
 protected:
  SquadManagementUIWaitingSquadsTest() {
    roster = std::make_shared<mercenary::MercenarySharedDataInternal>(gameData, blobs);
    manager = std::make_shared<FakeMercenaryManager>(roster);
  }
  void SetUp() override {
    SquadManagementUITest::SetUp();
    blobs->runner = h.taskRunner;
  }
  std::shared_ptr<HeldBlobs> blobs = std::make_shared<HeldBlobs>();
};

// The window reloads the squads as it starts; a preset waits on "Loading" until the roster grid,
// built once they are in, is ready, and only then shows the edit screen of the new squad.
TEST_F(SquadManagementUIWaitingSquadsTest, APresetShowsLoadingUntilTheGridIsReady) {
  auto preset = std::make_shared<mercenary::PlayerSquad>(77);
  preset->TryAddMemberAtPosition(5, Position::Rear, nullptr, gameData.get());
  auto data = std::make_shared<SquadManagementUIData>();
  data->SetPremadeMembers(preset);
  SquadManagementUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(blobs->reads.empty()) << "the squads are being read";
  EXPECT_FALSE(window->MercGridPanel->IsReady);
  EXPECT_EQ(ScreenState(window), "Loading");
  engine::Transform* loading = window->transform()->Find("Screen/Loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->gameObject()->activeSelf());
  EXPECT_EQ(window->CombativeSquad, nullptr) << "no edit before the grid is ready";
  Settle(10);
  EXPECT_EQ(ScreenState(window), "Loading") << "still waiting";
  blobs->Answer();
  ASSERT_TRUE(h.RunUntil([&] { return ScreenState(window) == "SquadEdit"; }, 300));
  EXPECT_TRUE(window->MercGridPanel->IsReady);
  EXPECT_EQ(ScreenState(window), "SquadEdit");
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  ASSERT_NE(window->CombativeSquad, nullptr);
  EXPECT_EQ(window->CombativeSquad->GetMemberMercIDs(), std::vector<int32_t>{5});
}

// A preset makes a new squad: with ten squads held there is no room, the player is told so on the
// squads screen and nothing is stored; a squad the roster refuses at confirm is not reported as
// saved (the edit screen stays).
TEST_F(SquadManagementUITest, APresetIntoAFullRosterIsRefusedAndAConfirmTheRosterRefusesKeepsTheEditScreen) {
  for (int i = 0; i < 10; ++i) AddSquad({});
  auto preset = std::make_shared<mercenary::PlayerSquad>(77);
  preset->TryAddMemberAtPosition(5, Position::Rear, nullptr, gameData.get());
  auto data = std::make_shared<SquadManagementUIData>();
  data->SetPremadeMembers(preset);
  SquadManagementUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ScreenState(window), "SquadView") << "no edit screen for an eleventh squad";
  EXPECT_EQ(Read<std::string>(window->QuickMessagePrompt->Context(), QuickMessagePrompt::QUICK_MESSAGE_CONTEXT_KEY), "Too many squads");
  std::vector<mercenary::MercenarySharedDataInternal::SquadPtr> all;
  roster->GetAllPlayerSquads(all);
  EXPECT_EQ(all.size(), 10u);
  // The roster fills up while a new squad is being edited: confirming stores nothing and stays.
  // The squads screen's back control closes the window.
  Press(window, "TitleBar/Back");
  Settle(5);
  ASSERT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "the back control left the window open";
  roster->TryRemoveSquad(all.back()->ID());
  SquadManagementUI* fresh = Open();
  ASSERT_NE(fresh, nullptr);
  Press(fresh, "Screen/SquadView/NewSquadButton");
  Settle(2);
  ASSERT_EQ(ScreenState(fresh), "SquadEdit");
  TapMerc(fresh, 4);
  ASSERT_TRUE(roster->TryAddNewSquad(std::make_shared<mercenary::PlayerSquad>(50)));  // the tenth, from elsewhere
  Press(fresh, "Screen/SquadEdit/ConfirmButton");
  Settle(2);
  EXPECT_EQ(ScreenState(fresh), "SquadEdit") << "refused: not left as if saved";
  EXPECT_EQ(Read<std::string>(fresh->QuickMessagePrompt->Context(), QuickMessagePrompt::QUICK_MESSAGE_CONTEXT_KEY), "Too many squads");
  all.clear();
  roster->GetAllPlayerSquads(all);
  EXPECT_EQ(all.size(), 10u);
}

TEST_F(SquadManagementUITest, OpenedByNameItShowsTheSquads) {
  AddSquad({1});
  Stack()->ShuffleOpen(std::make_shared<NamedWindowUIData>("SquadManagementUI", "HUD"));
  Settle(20);
  SquadManagementUI* window = Top<SquadManagementUI>("HUD");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ScreenState(window), "SquadView");
  EXPECT_EQ(window->PlayerSquads.size(), 1u);
}

// A roster row's details button opens the detail window of that row's mercenary, and only that:
// the row's own press (which adds the mercenary) does not run.
TEST_F(SquadManagementUITest, ARosterRowsDetailsButtonOpensItsMercenarysDetailsWithoutAddingIt) {
  HeroDetailUI::RegisterScene();
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  ASSERT_EQ(ScreenState(window), "SquadEdit");
  engine::Transform* details = window->MercGridPanel->MercGridContexts.at(3)->transform()->Find(squadscene::FULL_DETAILS_BUTTON);
  ASSERT_NE(details, nullptr);
  Press(details->gameObject());
  Settle(20);
  auto* opened = Top<HeroDetailUI>("HUD");
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened->ShownMercenary(), nullptr);
  EXPECT_EQ(opened->ShownMercenary()->Id, 3);
  EXPECT_NE(opened->ShownInstance(), nullptr) << "the roster's mercenary";
  EXPECT_FALSE(window->CombativeSquad->HasMember(3));
}

void Finger(engine::Vector2 pAt) { engine::Input::SetTouches({{0, pAt.x, pAt.y}}); }

// Carries a roster portrait out of its scrolling list: the finger lands on it, then moves 40
// pixels a frame (0.1 s) towards the lanes, a sideways movement inside the drag's time window.
// Where the finger is then.
template <class Settler>
engine::Vector2 PickUp(engine::Vector2 pStart, Settler pSettle) {
  Finger(pStart);
  pSettle(1);
  engine::Vector2 at = pStart;
  for (int frame = 0; frame < 3; ++frame) {
    at = at + engine::Vector2{40, 0};
    Finger(at);
    pSettle(1);
  }
  return at;
}

TEST_F(SquadManagementUITest, AFingerDragsARosterPortraitOntoTheRearLane) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  engine::Screen::SetResolution(1000, 1000);
  // The lane highlight runs on the main-loop utility, as the client binds it.
  auto* heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
  container.BindInstance<library::IMainLoopUtility>(std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000));
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  // A tap on the new squad button: the finger down for a frame, then lifted.
  engine::GameObject* newSquad = window->transform()->Find("Screen/SquadView/NewSquadButton")->gameObject();
  Finger(::vyk::testing::UIProbe::Centre(*newSquad));
  Settle(1);
  engine::Input::SetTouches({});
  Settle(2);
  ASSERT_EQ(ScreenState(window), "SquadEdit") << "the tap reached the button";
  engine::GameObject* portrait = window->MercGridPanel->MercGridContexts.at(3)->transform()->Find("Portrait")->gameObject();
  // The window's own layout: the portrait in the grid, the lanes beside it.
  MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
  // Mercenary 3 prefers the front row: its lane lights up while the portrait is carried.
  engine::Image* frontGraphic = lanes->FrontLane->GetLaneGraphic();
  const float restingAlpha = frontGraphic->color().w;

  // The finger's press reaches the portrait's drag controller through the UI's pointer module.
  const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
  // The base behind the window holds still while a finger is on the portrait.
  const std::string held = "Portrait has disabled dragging.";
  const auto holds = [&] { return std::count(baseGestures->DisableReasons().begin(), baseGestures->DisableReasons().end(), held); };
  int landed = -1;
  PickUp(start, [&](int pFrames) {
    Settle(pFrames);
    if (landed < 0) landed = static_cast<int>(holds());
  });
  EXPECT_EQ(landed, 1) << "from the finger's landing";
  auto* draggable = portrait->GetComponent<UIDraggableObject>();
  ASSERT_TRUE(draggable->IsBeingDragged()) << "the press reached the portrait and moved sideways out of the list";
  auto* list = window->MercGridPanel->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr) << "the roster scrolls";
  EXPECT_FALSE(list->enabled()) << "the roster holds still while the portrait is carried";
  Settle(2);
  Settle(3);
  EXPECT_GT(frontGraphic->fadeTarget().w, restingAlpha) << "the preferred row lights up while the portrait is carried";
  const engine::Vector2 rear = ::vyk::testing::UIProbe::Centre(*lanes->RearLane->GetLaneRect()->gameObject());
  for (int step = 1; step <= 5; ++step) {
    Finger(start + (rear - start) * (static_cast<float>(step) / 5));
    Settle(1);
  }
  EXPECT_EQ(holds(), 2) << "and for the drag";
  engine::Input::SetTouches({});
  Settle(4);
  EXPECT_EQ(holds(), 0) << "lifting the finger gives the base back";
  EXPECT_FALSE(draggable->IsBeingDragged());
  EXPECT_TRUE(list->enabled()) << "and scrolls again once the finger is lifted";
  EXPECT_TRUE(window->CombativeSquad->HasMember(3)) << "dropped onto a lane: assigned";
  EXPECT_EQ(window->MercPositionPanel->GetMercPosition(3), Position::Rear) << "in the lane it was dropped on";
  EXPECT_FLOAT_EQ(frontGraphic->color().w, restingAlpha) << "the highlight fades back once the drag ends";
  engine::Screen::ResetToDefaults();
}

// A finger on a roster portrait, through the UI's pointer module, in the roster's scrolling list:
// moved along the list it scrolls (no drag, no press of the row); resting, the portrait's
// highlight covers it until the finger is lifted, and a lift before the long press presses the
// row (the mercenary joins); a quick tap does the same. Resting past the long press opens the
// mercenary's details at once, before the lift, and adds nothing; the row's details button stays
// pressable.
TEST_F(SquadManagementUITest, AFingerMovingAlongTheRosterScrollsItAndARestingOneHighlightsThePortrait) {
  HeroDetailUI::RegisterScene();
  engine::Screen::SetResolution(1000, 1000);
  auto* heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
  container.BindInstance<library::IMainLoopUtility>(std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000));
  struct Case {
    const char* name;
    engine::Vector2 move;  // each frame after the landing
    int frames;            // before the lift
    bool highlighted;      // the highlight shows while the finger rests
    bool joins;
    bool details;          // the mercenary's details are open before the lift
  };
  const Case cases[] = {
      {"up along the list: a scroll", {0, 40}, 3, false, false, false},
      {"down along the list: a scroll", {4, -40}, 3, false, false, false},
      {"resting: highlighted, then pressed at the lift", {0, 0}, 3, true, true, false},
      {"a quick tap: pressed", {0, 0}, 0, false, true, false},
      {"resting past the long press: the details open", {0, 0}, 13, true, false, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    SquadManagementUI* window = Open();
    ASSERT_NE(window, nullptr);
    Press(window, "Screen/SquadView/NewSquadButton");
    Settle(2);
    ASSERT_EQ(ScreenState(window), "SquadEdit");
    engine::Transform* entry = window->MercGridPanel->MercGridContexts.at(3)->transform();
    engine::GameObject* portrait = entry->Find("Portrait")->gameObject();
    engine::GameObject* highlight = entry->Find(squadscene::PORTRAIT_HIGHLIGHT)->gameObject();
    auto* draggable = portrait->GetComponent<UIDraggableObject>();
    auto* list = window->MercGridPanel->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
    Finger(start);
    Settle(1);
    bool shown = false;
    if (row.frames > 0) {
      for (int frame = 1; frame <= row.frames; ++frame) {
        Finger(start + row.move * static_cast<float>(frame));
        Settle(1);
        shown = shown || highlight->activeSelf();
        EXPECT_FALSE(draggable->IsBeingDragged()) << "no drag along the list or at rest";
      }
      EXPECT_TRUE(list->enabled()) << "the list stays free to scroll";
    }
    EXPECT_EQ(shown, row.highlighted);
    // The finger stays down while a window the long press opened arrives.
    if (row.details) Settle(20);
    auto* opened = Top<HeroDetailUI>("HUD");
    EXPECT_EQ(opened != nullptr && opened->ShownMercenary() != nullptr && opened->ShownMercenary()->Id == 3, row.details);
    engine::Input::SetTouches({});
    Settle(2);
    EXPECT_FALSE(highlight->activeSelf()) << "gone once the finger is lifted";
    EXPECT_EQ(window->CombativeSquad->HasMember(3), row.joins);
    EXPECT_TRUE(entry->Find(squadscene::FULL_DETAILS_BUTTON)->gameObject()->GetComponent<AshButton>()->enabled());
    Stack()->CloseAll("HUD");
    Stack()->CloseAll(SquadManagementUIData::LAYER_NAME);
    Settle(4);
  }
  engine::Screen::ResetToDefaults();
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest

namespace vyk::quillon::deploymenttest {
namespace {

// A finger carries mercenary 4's roster portrait (it prefers the middle row) onto the rear lane or
// back onto the roster grid: the squad base's drop handling by privilege and membership. The
// privilege's rule is met, fails, is listed empty or is missing from the table; only a met rule
// lets the player choose rows (the drop and the formation viewer's lanes alike).
TEST_F(SquadManagementUITest, ADropMovesAMemberOnlyWithThePrivilegeAndAddsANonMember) {
  enum class Rule { Met, Failing, Empty, Missing };
  struct Case {
    const char* name;
    Rule rule;
    bool member;
    bool onRearLane;  // else the roster grid's drop target
    bool memberAfter;
    Position position;
  };
  const Case cases[] = {
      {"granted, member, rear lane: moved", Rule::Met, true, true, true, Position::Rear},
      {"granted, member, onto the grid: leaves the squad", Rule::Met, true, false, false, Position::Any},
      {"granted, non-member, rear lane: added there", Rule::Met, false, true, true, Position::Rear},
      {"refused, non-member: added at its preferred row", Rule::Failing, false, true, true, Position::Middle},
      {"refused, member: left alone", Rule::Failing, true, true, true, Position::Middle},
      {"no rule, non-member: added at its preferred row", Rule::Missing, false, true, true, Position::Middle},
      {"no rule, member: left alone", Rule::Missing, true, true, true, Position::Middle},
      {"empty rule, member: left alone", Rule::Empty, true, true, true, Position::Middle},
  };
  engine::Screen::SetResolution(1000, 1000);
  auto* heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
  container.BindInstance<library::IMainLoopUtility>(std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000));
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    scripts->denied.clear();
    if (row.rule == Rule::Missing) {
      gameData->SetPrivileges({{"Invite", "CanCustomize"}});
    } else {
      gameData->SetPrivileges({{"CustomizeCombatPositions", row.rule == Rule::Empty ? "" : "CanCustomize"}});
    }
    if (row.rule == Rule::Failing) scripts->denied = {"CanCustomize"};
    SquadManagementUI* window = Open();
    ASSERT_NE(window, nullptr);
    Press(window, "Screen/SquadView/NewSquadButton");
    Settle(2);
    if (row.member) TapMerc(window, 4);
    ASSERT_EQ(window->CombativeSquad->HasMember(4), row.member);
    EXPECT_EQ(window->MercPositionPanel->PlayerCanEditMercPositions, row.rule == Rule::Met);
    engine::GameObject* portrait = window->MercGridPanel->MercGridContexts.at(4)->transform()->Find("Portrait")->gameObject();
    MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
    engine::GameObject* grid = window->MercGridPanel->DragTarget()->gameObject();
    const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
    const engine::Vector2 end = ::vyk::testing::UIProbe::Centre(row.onRearLane ? *lanes->RearLane->GetLaneRect()->gameObject() : *grid);
    PickUp(start, [this](int pFrames) { Settle(pFrames); });
    ASSERT_TRUE(portrait->GetComponent<UIDraggableObject>()->IsBeingDragged());
    for (int step = 1; step <= 5; ++step) {
      Finger(start + (end - start) * (static_cast<float>(step) / 5));
      Settle(1);
    }
    engine::Input::SetTouches({});
    Settle(4);
    EXPECT_EQ(window->CombativeSquad->HasMember(4), row.memberAfter);
    if (row.memberAfter) {
      EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(4), row.position);
    }
    Stack()->CloseAll(SquadManagementUIData::LAYER_NAME);
    Settle(4);
  }
  engine::Screen::ResetToDefaults();
}

// A finger holds a member's card over its vehicle in the lanes, through the UI's pointer module,
// and carries it: dropped on another lane the member moves there (its slot names the new row and
// that lane's spot shows it); dropped on the roster grid it leaves the squad.
TEST_F(SquadManagementUITest, AFingerCarriesAMembersLaneCardOntoAnotherLaneOrBackToTheRoster) {
  enum class Drop { Front, Rear, Grid };
  struct Case {
    const char* name;
    Drop drop;
    bool memberAfter;
    Position position;
  };
  const Case cases[] = {
      {"onto the front lane: moved there", Drop::Front, true, Position::Front},
      {"onto the rear lane: moved there", Drop::Rear, true, Position::Rear},
      {"onto the roster grid: out of the squad", Drop::Grid, false, Position::Any},
  };
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  testing::UseTexts({{"FRONT_TEXT", "Front row"}, {"MIDDLE_TEXT", "Middle row"}, {"REAR_TEXT", "Rear row"}});
  engine::Screen::SetResolution(1000, 1000);
  auto* heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
  container.BindInstance<library::IMainLoopUtility>(std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000));
  using ::vyk::testing::UIProbe;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    SquadManagementUI* window = Open();
    ASSERT_NE(window, nullptr);
    Press(window, "Screen/SquadView/NewSquadButton");
    Settle(2);
    // Mercenary 4 prefers the middle row.
    TapMerc(window, 4);
    Settle(10);
    ASSERT_TRUE(window->CombativeSquad->HasMember(4));
    ASSERT_EQ(window->CombativeSquad->GetMercCurrentPosition(4), Position::Middle);
    const std::string slotRow = "Screen/SquadEdit/SquadInfoPanel/Slot0/Position";
    ASSERT_EQ(UIProbe::LabelText(*window->transform(), slotRow), "Middle row") << "its slot names its row";
    const auto entry = window->MercPositionPanel->PlayerSquadUIEntries.find(4);
    ASSERT_NE(entry, window->MercPositionPanel->PlayerSquadUIEntries.end());
    PositionedMercUI* card = entry->second->VehicleGroupContainer->UIContainer.Get();
    ASSERT_NE(card, nullptr);
    engine::Transform* dragArea = card->transform()->Find("Drag");
    ASSERT_NE(dragArea, nullptr);
    // The card may be made anew once its member moves.
    const engine::Ref<UIDraggableObject> draggable(dragArea->gameObject()->GetComponent<UIDraggableObject>());
    ASSERT_NE(draggable.Get(), nullptr);
    const engine::Vector2 start = UIProbe::Centre(*dragArea->gameObject());
    ASSERT_FALSE(engine::EventSystem::RaycastAll(start).empty()) << "the card takes the finger";
    MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
    engine::GameObject* target = row.drop == Drop::Front  ? lanes->FrontLane->GetLaneRect()->gameObject()
                                 : row.drop == Drop::Rear ? lanes->RearLane->GetLaneRect()->gameObject()
                                                          : window->MercGridPanel->DragTarget()->gameObject();
    const engine::Vector2 end = UIProbe::Centre(*target);
    // Held past the drag's hold time, then carried in five steps and lifted.
    Finger(start);
    Settle(3);
    ASSERT_TRUE(draggable->IsBeingDragged()) << "the held card is carried";
    for (int step = 1; step <= 5; ++step) {
      Finger(start + (end - start) * (static_cast<float>(step) / 5));
      Settle(1);
    }
    engine::Input::SetTouches({});
    Settle(10);
    EXPECT_FALSE(draggable.Get() != nullptr && draggable->IsBeingDragged());
    EXPECT_EQ(window->CombativeSquad->HasMember(4), row.memberAfter);
    if (row.memberAfter) {
      EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(4), row.position);
      EXPECT_EQ(window->MercPositionPanel->GetMercPosition(4), row.position) << "its vehicle drives into that lane";
      // The lane it was dropped on shows it in a filled spot; the middle lane no longer does.
      const auto shownIn = [](MercPositionLane* pLane) {
        PositionedMercSpot* spot = pLane->TryGetMercSpot(4);
        engine::Transform* mark = spot != nullptr ? spot->transform()->Find("Occupant/Mark") : nullptr;
        return mark != nullptr && mark->gameObject()->activeInHierarchy();
      };
      EXPECT_TRUE(shownIn(row.position == Position::Front ? lanes->FrontLane.Get() : lanes->RearLane.Get()));
      EXPECT_FALSE(shownIn(lanes->MiddleLane.Get()));
      // Its slot on the info panel names the row it moved to.
      EXPECT_EQ(UIProbe::LabelText(*window->transform(), slotRow), row.position == Position::Front ? "Front row" : "Rear row");
    } else {
      EXPECT_EQ(UIProbe::LabelText(*window->transform(), slotRow), "") << "its slot is empty";
    }
    Stack()->CloseAll(SquadManagementUIData::LAYER_NAME);
    Settle(4);
  }
  engine::Screen::ResetToDefaults();
}

// With the privilege to choose rows, a press on a lane's empty spot and then a tap on a roster
// mercenary put it in that lane, whatever row it prefers: the squad holds it there and its slot on
// the squad panel names that row.
TEST_F(SquadManagementUITest, AMercenaryTappedAfterASpotPressJoinsThatSpotsRowAndItsSlotNamesIt) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  testing::UseTexts({{"FRONT_TEXT", "Front row"}, {"MIDDLE_TEXT", "Middle row"}, {"REAR_TEXT", "Rear row"}});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  engine::Transform* spot = window->transform()->Find("Screen/SquadEdit/Viewer/PlayerLanes/Rear/Spots/SpotTemplate(Clone)");
  ASSERT_NE(spot, nullptr) << "the rear lane offers an empty spot";
  Press(spot->gameObject());
  Settle(1);
  // Mercenary 4 prefers the middle row.
  TapMerc(window, 4);
  Settle(5);
  ASSERT_TRUE(window->CombativeSquad->HasMember(4));
  EXPECT_EQ(window->MercPositionPanel->GetMercPosition(4), Position::Rear) << "it stands in the picked spot's lane";
  EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(4), Position::Rear);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), "Screen/SquadEdit/SquadInfoPanel/Slot0/Position"), "Rear row");
}

// Converting the edited squad twice keeps one simulated member per mercenary, the same object in
// the map and the list, with the troops of the conversion before.
TEST_F(SquadManagementUITest, ConvertingTheSquadTwiceKeepsOneMemberEachWithItsTroops) {
  AddSquad({2, 4});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  ASSERT_EQ(ScreenState(window), "SquadEdit");
  ASSERT_EQ(window->CombativeSquadSimMembersByIDList.size(), 2U);
  for (const auto& member : window->CombativeSquadSimMembersByIDList) EXPECT_EQ(member->unit.amount, 10) << "assigned on entry";
  const int32_t unit = window->CombativeSquadSimMembersByID.at(4)->unit.unitId;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    window->ConvertAndAssignCombativeSquadAsSimMercs();
    ASSERT_EQ(window->CombativeSquadSimMembersByID.size(), 2U);
    ASSERT_EQ(window->CombativeSquadSimMembersByIDList.size(), 2U);
    for (const auto& member : window->CombativeSquadSimMembersByIDList) {
      EXPECT_EQ(window->CombativeSquadSimMembersByID.at(member->mercenaryId), member) << "one object in both";
      EXPECT_EQ(member->unit.amount, 10) << "the troops of the conversion before";
    }
    EXPECT_EQ(window->CombativeSquadSimMembersByID.at(4)->unit.unitId, unit);
  }
}

// Category points of a list: "Speed" the sum of the levels, "Armour" 1 per mercenary.
class LevelPoints final : public ICombatCategoryRatios {
 public:
  library::OrderedMap<std::string, double> PointRatios(const SimMercenary&, const IGameData&) const override { return {}; }
  std::optional<CombatCategoryPoints> ListPoints(const std::vector<SimMercenary>& pMercs, const IGameData&) const override {
    if (pMercs.empty()) return std::nullopt;
    CombatCategoryPoints points;
    double levels = 0;
    for (const SimMercenary& merc : pMercs) levels += merc.level;
    points.pointsByCategory.insert_or_assign("Speed", levels);
    points.pointsByCategory.insert_or_assign("Armour", static_cast<double>(pMercs.size()));
    points.highestPoints = std::max(levels, static_cast<double>(pMercs.size()));
    return points;
  }
};

std::vector<double> Ratios(UIModelContextBase* pContext, const std::string& pKey) {
  std::vector<double> out;
  library::ValueListPtr list;
  if (!pContext->SearchWithKey(pKey, list, false) || !list) return out;
  for (const auto& entry : *list) out.push_back(entry.AsDictionary()->at("CategoryRatio").ToDouble());
  return out;
}

// The squad's graph on its own scale, lowered by a stronger comparison squad, and gone with the
// last member.
TEST_F(SquadManagementUITest, TheGraphIsScaledToTheStrongerSquadAndAnEmptySquadHasNone) {
  container.BindInstance<ICombatCategoryRatios>(std::make_shared<LevelPoints>());
  AddSquad({2, 4});  // levels 2 and 4
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  UIModelContextBase* master = window->MasterModelContext.Get();
  EXPECT_EQ(Ratios(master, "PlayerGraphData"), (std::vector<double>{1.0, 2.0 / 6.0})) << "against its own top, 6";
  // The edit screen's chart draws one slice per category, each with its entry.
  engine::Transform* chartObject = window->transform()->Find("Screen/SquadEdit/PlayerGraph");
  ASSERT_NE(chartObject, nullptr);
  auto* chart = chartObject->gameObject()->GetComponent<RadarGraph>();
  ASSERT_NE(chart, nullptr);
  std::vector<double> drawn;
  for (const auto& slice : chart->loadedSliceList) {
    if (slice.Get() == nullptr || !slice->gameObject()->activeSelf()) continue;
    EXPECT_TRUE(slice->transform()->IsChildOf(chartObject)) << "the window's own chart";
    drawn.push_back(Read<double>(slice->contextBase.Get(), "CategoryRatio"));
  }
  EXPECT_EQ(drawn, (std::vector<double>{1.0, 2.0 / 6.0}));
  std::vector<SimMercenaryPtr> stronger;
  for (int32_t id : {9, 3}) stronger.push_back(window->ConvertToSimMerc(id));  // levels 9 and 3: top 12
  window->UpdateGraph("ComparedGraphData", window->CombativeSquadSimMembersByIDList, stronger);
  EXPECT_EQ(Ratios(master, "ComparedGraphData"), (std::vector<double>{6.0 / 12.0, 2.0 / 12.0}));
  Press(window, "Screen/SquadEdit/SquadInfoPanel/Slot0");
  Settle(2);
  Press(window, "Screen/SquadEdit/SquadInfoPanel/Slot0");
  Settle(2);
  ASSERT_TRUE(window->CombativeSquad->IsEmpty());
  library::Value gone;
  EXPECT_FALSE(master->SearchWithKey("PlayerGraphData", gone, false)) << "no member, no graph";
}

// The edit screen's chart as the player sees it for two categories: two equal wedges, turned 0
// and 180 degrees, each a half circle (fill area turned 90), icons upright at 190 from the
// centre, each wedge grown within half a second to the square root of its ratio.
TEST_F(SquadManagementUITest, TheEditScreensChartGivesEachCategoryAnEqualWedgeGrownToItsSize) {
  container.BindInstance<ICombatCategoryRatios>(std::make_shared<LevelPoints>());
  AddSquad({2, 4});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  Settle(8);  // 0.8 s: past the growth
  engine::Transform* chartObject = window->transform()->Find("Screen/SquadEdit/PlayerGraph");
  ASSERT_NE(chartObject, nullptr);
  auto* chart = chartObject->gameObject()->GetComponent<RadarGraph>();
  ASSERT_NE(chart, nullptr);
  std::vector<RadarGraphSlice*> shown;
  for (const auto& slice : chart->loadedSliceList) {
    if (slice.Get() != nullptr && slice->gameObject()->activeSelf()) shown.push_back(slice.Get());
  }
  ASSERT_EQ(shown.size(), 2u);
  const std::vector<double> ratios{1.0, 2.0 / 6.0};
  // The turn about the axis facing the viewer, against an angle (0 and 360 are one).
  const auto off = [](engine::Quaternion pRotation, float pDegrees) {
    const float d = std::fmod(std::fabs(engine::EulerAngles(pRotation).z - pDegrees), 360.0f);
    return std::min(d, 360.0f - d);
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    RadarGraphSlice* slice = shown[i];
    EXPECT_LT(off(slice->transform()->localRotation(), 180.0f * static_cast<float>(i)), 1e-3f);
    EXPECT_LT(off(slice->FillArea->localRotation(), 90), 1e-3f);
    EXPECT_LT(off(slice->InfoHolderTransform->localRotation(), 90), 1e-3f);
    EXPECT_FLOAT_EQ(slice->MaskFill, 0.5f) << "half the circle";
    EXPECT_EQ(slice->IconTransform->localPosition(), engine::Vector3(190, 0, 0));
    EXPECT_LT(off(slice->IconTransform->rotation(), engine::EulerAngles(chartObject->rotation()).z), 1e-3f) << "upright with the chart";
    const float size = std::sqrt(static_cast<float>(ratios[i]));
    EXPECT_NEAR(slice->RealFillRectTransform->localScale().x, size, 1e-5);
    EXPECT_NEAR(slice->RealFillRectTransform->localScale().y, size, 1e-5);
  }
}

// The ratios each shown slice of the chart under pPath draws, in order.
std::vector<double> Drawn(SquadManagementUI* pWindow, const std::string& pPath) {
  std::vector<double> drawn;
  engine::Transform* chartObject = pWindow->transform()->Find(pPath);
  RadarGraph* chart = chartObject != nullptr ? chartObject->gameObject()->GetComponent<RadarGraph>() : nullptr;
  if (chart == nullptr) return {-1};
  for (const auto& slice : chart->loadedSliceList) {
    if (slice.Get() == nullptr || !slice->gameObject()->activeSelf()) continue;
    double ratio = -1;
    slice->contextBase->SearchWithKey("CategoryRatio", ratio, false);
    drawn.push_back(ratio);
  }
  return drawn;
}

// Each filled member slot shows its member's combat categories, made from the member the slot
// describes ("ID", "Level", "Skills") against that member's strongest category; an empty slot
// shows no chart, and a slot that takes the next member's place after a removal shows that
// member's.
TEST_F(SquadManagementUITest, EachMemberSlotChartsItsMembersCombatCategories) {
  container.BindInstance<ICombatCategoryRatios>(std::make_shared<LevelPoints>());
  AddSquad({2, 4});  // levels 2 and 4: "Speed" the level, "Armour" 1
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  Settle(4);
  const std::string slots = "Screen/SquadEdit/SquadInfoPanel/Slot";
  const auto shown = [&](int pSlot) { return window->transform()->Find(slots + std::to_string(pSlot) + "/Categories/Graph")->gameObject()->activeSelf(); };
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2)) << "an empty slot has no chart";
  EXPECT_EQ(Drawn(window, slots + "0/Categories/Graph"), (std::vector<double>{1.0, 1.0 / 2.0}));
  EXPECT_EQ(Drawn(window, slots + "1/Categories/Graph"), (std::vector<double>{1.0, 1.0 / 4.0}));
  Press(window, slots + "0");  // the first member leaves; the second moves up
  Settle(4);
  EXPECT_EQ(Drawn(window, slots + "0/Categories/Graph"), (std::vector<double>{1.0, 1.0 / 4.0}));
  EXPECT_FALSE(shown(1));
}

// The slot controls select a slot of the info panel: the add control of an empty slot and the
// troop control of a member both select the first empty slot, shown by its mark. Typing a squad
// name changes nothing that is saved.
TEST_F(SquadManagementUITest, TheSlotControlsSelectTheFirstEmptySlotAndTheNameFieldChangesNothing) {
  AddSquad({2});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  const std::string slots = "Screen/SquadEdit/SquadInfoPanel/Slot";
  const auto selected = [&] {
    std::string marks;
    for (int slot = 0; slot < 5; ++slot) {
      engine::Transform* at = window->transform()->Find(slots + std::to_string(slot));
      const bool value = Read<bool>(at->gameObject()->GetComponent<UIModelContextBase>(), "Selected");
      const bool mark = at->Find("Selection/Mark")->gameObject()->activeSelf();
      marks += value == mark ? (value ? "S" : "-") : "?";
    }
    return marks;
  };
  EXPECT_EQ(selected(), "-----");
  Press(window, slots + "3/Add");
  Settle(2);
  EXPECT_EQ(selected(), "-S---") << "the first empty slot, whichever was pressed";
  TapMerc(window, 5);
  Press(window, slots + "0/TroopSlot");
  Settle(2);
  EXPECT_EQ(selected(), "--S--");
  ASSERT_EQ(window->CombativeSquad->GetMemberMercIDs(), (std::vector<int32_t>{2, 5}));

  Press(window, "Screen/SquadEdit/ConfirmButton");
  Settle(2);
  PressOnEntry(window, window->PlayerSquads[0]->ID(), "Edit");
  engine::Transform* field = window->transform()->Find("Screen/SquadEdit/SquadNameField");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->gameObject()->GetComponent<engine::InputField>()->Type("Alpha"));
  Settle(2);
  EXPECT_FALSE(window->currentEditingSquadHasChanges());
  EXPECT_EQ(window->ConfirmButtonState->CurrentStateName(), "DisabledButton");
}

// A finger at any control's point presses that control, on both screens: the squad rows' buttons,
// the new squad button and the title bar's back; the roster rows, the slots and their controls,
// the lanes' spots and buttons, a member's card, the emblem picker, confirm and cancel. Each step
// is a tap at the control's point, so the taps show the layout as a player meets it.
TEST_F(SquadManagementUITest, AFingerAtEachControlsPointPressesThatControlOnBothScreens) {
  gameData->SetPrivileges({{"CustomizeCombatPositions", "CanCustomize"}});
  AddSquad({1, 4});
  AddSquad({2});
  AddSquad({});
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ScreenState(window), "SquadView");
  Settle(2);
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the squads screen";
  const auto tap = [&](const engine::GameObject& pControl) {
    ::vyk::testing::UIProbe::Tap(pControl);
    Settle(3);
  };
  // The third squad's default defender button, tapped: it goes to the top of the list.
  const int32_t third = window->PlayerSquads[2]->ID();
  tap(*Entry(window, third)->transform()->Find("Default")->gameObject());
  EXPECT_EQ(roster->GetDefaultDefenderSquadID(), third);
  tap(*window->transform()->Find("Screen/SquadView/NewSquadButton")->gameObject());
  ASSERT_EQ(ScreenState(window), "SquadEdit") << "the tap reached the new squad button";
  tap(*window->MercGridPanel->MercGridContexts.at(3)->gameObject());
  tap(*window->MercGridPanel->MercGridContexts.at(5)->gameObject());
  EXPECT_EQ(window->CombativeSquad->GetMemberMercIDs(), (std::vector<int32_t>{3, 5})) << "the taps reached the roster rows";
  tap(*window->IconSelectionWidget->SelectedContext->gameObject());
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the edit screen with two members";
  tap(*window->transform()->Find("Screen/SquadEdit/ConfirmButton")->gameObject());
  ASSERT_EQ(ScreenState(window), "SquadView") << "the tap reached the confirm button";
  EXPECT_EQ(window->PlayerSquads.size(), 4U);
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "the squads screen with four";
  tap(*window->Title->transform()->Find("Back")->gameObject());
  Settle(20);
  EXPECT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "the back control closed the window";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest

namespace vyk::quillon::deploymenttest {
namespace {

// The formation viewer's presses on the edit screen: a lane's spot shows its selection mark while
// it is the picked one (a second press takes the mark off), and a lane's targets button, shown
// while a member aims at the lane, shows the card of each member that aims at that row aiming (its
// aim mark, for as long as the lane is lit); a member that aims at any row stands on every lane's
// list but aims at none. The player's lanes (no enemy is shown here) and the full lanes show no
// targets button.
TEST_F(SquadManagementUITest, ASpotPressMarksTheSpotAndATargetsButtonShowsTheMembersThatAimAtTheLane) {
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  TapMerc(window, 1);  // aims at the front row
  TapMerc(window, 2);  // aims at any row
  SquadPositionViewerPanel* viewer = window->MercPositionPanel.Get();
  const auto aiming = [&](int32_t pMerc) {
    PositionedMercUI* card = viewer->PlayerSquadUIEntries.at(pMerc)->VehicleGroupContainer->UIContainer.Get();
    return card->transform()->Find(squadscene::CARD_AIM_MARK)->gameObject()->activeInHierarchy();
  };
  // The squad's own targeting cycle, started by the assignments, plays out first.
  for (int frame = 0; frame < 40 && (viewer->SquadTargetDisplayRoutine || aiming(1) || aiming(2)); ++frame) Settle(1);
  ASSERT_FALSE(aiming(1));
  const std::string lanes = "Screen/SquadEdit/Viewer/";
  const auto button = [&](const std::string& pLane) { return window->transform()->Find(lanes + pLane + "/LaneRect/TargetsButton"); };
  for (const char* lane : {"PlayerLanes/Front", "PlayerLanes/Middle", "PlayerLanes/Rear", "PlayerLanes/Full", "EnemyLanes/Full"}) {
    ASSERT_NE(button(lane), nullptr) << lane;
    EXPECT_FALSE(button(lane)->gameObject()->activeInHierarchy()) << lane;
  }
  const auto count = [&](const std::string& pLane) { return button(pLane)->Find("Count")->gameObject()->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(count("EnemyLanes/Front"), "2");
  EXPECT_EQ(count("EnemyLanes/Middle"), "1");
  Press(window, lanes + "EnemyLanes/Middle/LaneRect/TargetsButton");
  Settle(1);
  EXPECT_FALSE(aiming(1));
  EXPECT_FALSE(aiming(2)) << "a member aiming at any row shows no aim";
  Press(window, lanes + "EnemyLanes/Front/LaneRect/TargetsButton");
  Settle(1);
  EXPECT_TRUE(aiming(1)) << "the member aiming at the front row aims";
  EXPECT_FALSE(aiming(2));
  EXPECT_TRUE(viewer->EnemyPositionLanesContainer->FrontLane->IsHighlighted());
  Settle(12);
  EXPECT_FALSE(aiming(1)) << "done once the lane goes dark";

  // The middle lane keeps its empty spot: its press picks it and marks it; pressed again, the mark goes.
  engine::Transform* spot = window->transform()->Find(lanes + "PlayerLanes/Middle/Spots/SpotTemplate(Clone)");
  ASSERT_NE(spot, nullptr);
  const auto marked = [&] { return spot->Find("Selection/Mark")->gameObject()->activeInHierarchy(); };
  EXPECT_FALSE(marked());
  Press(spot->gameObject());
  Settle(1);
  EXPECT_TRUE(marked());
  EXPECT_EQ(viewer->SpotBeingEdited.Get(), spot->gameObject()->GetComponent<PositionedMercSpot>());
  Press(spot->gameObject());
  Settle(1);
  EXPECT_FALSE(marked()) << "the same spot again takes the mark off";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest

namespace vyk::quillon::deploymenttest {
namespace {

// The emblem picker of a new squad's edit screen, its options the player's two emblems (the list
// the picker's inventory list publishes), one of them carried by the saved squad: the collapsed
// view shows the chosen emblem's art; pressing it opens the options (seen and touchable) and
// pressing it again closes them; each option shows its art, the chosen one its mark and the saved
// squad's its lock. Choosing the chosen emblem again changes nothing, so the edit has nothing to
// save; choosing the other one is a change.
TEST_F(SquadManagementUITest, TheEmblemPickerShowsTheChosenEmblemAndOpensAndClosesItsOptions) {
  AddSquad({1})->SetIcon(44);
  SquadManagementUI* window = Open();
  ASSERT_NE(window, nullptr);
  Press(window, "Screen/SquadView/NewSquadButton");
  Settle(2);
  SquadIconSelectionWidget* picker = window->IconSelectionWidget.Get();
  std::vector<library::ValueDictionaryPtr> emblems;
  for (int32_t icon : {44, 45}) {
    emblems.push_back(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(data::Obtainable{SquadGameData::SQUAD_EMBLEM_TYPE, icon, 1}),
                                                           gameData->DisplayPackages().get()));
  }
  picker->Backpack->SetData(emblems);
  Settle(4);
  ASSERT_TRUE(picker->HasInitialized());
  ASSERT_EQ(picker->CurrentSelectedIcon(), 45) << "a new squad gets the emblem no other squad carries";
  const auto shown = [&](int32_t pIcon, const char* pMark) {
    engine::Transform* mark = picker->IconSubTypeToContextMap.at(pIcon)->transform()->Find(std::string(pMark) + "/Mark");
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  };
  const auto art = [](UIModelContextBase* pHolder) {
    const auto* view = pHolder->transform()->Find("Art")->gameObject()->GetComponent<UIModelSpriteView>();
    return view != nullptr ? view->cachedValue : std::string("(none)");
  };
  EXPECT_TRUE(shown(45, "SelectedMark"));
  EXPECT_FALSE(shown(44, "SelectedMark"));
  EXPECT_TRUE(shown(44, "LockedMark"));
  EXPECT_FALSE(shown(45, "LockedMark"));
  EXPECT_EQ(art(picker->IconSubTypeToContextMap.at(44).Get()), "emblem_wolf");
  EXPECT_EQ(art(picker->SelectedContext.Get()), "emblem_bear") << "the collapsed view shows the chosen emblem";
  const auto name = [&] {
    engine::Transform* label = picker->SelectedContext->transform()->Find("Name");
    return label != nullptr ? label->gameObject()->GetComponent<engine::Text>()->text() : std::string("(none)");
  };
  EXPECT_EQ(name(), "emblem_bear_name") << "and its name";
  const engine::CanvasGroup* options = picker->OptionsCanvasGroup.Get();
  EXPECT_EQ(options->alpha(), 0.0F);
  EXPECT_FALSE(options->interactable() || options->blocksRaycasts());
  const std::string selected = "Screen/SquadEdit/IconSelection/Selected";
  Press(window, selected);
  Settle(2);
  EXPECT_EQ(options->alpha(), 1.0F);
  EXPECT_TRUE(options->interactable() && options->blocksRaycasts());
  Press(picker->IconSubTypeToContextMap.at(45)->gameObject());
  Settle(2);
  EXPECT_EQ(picker->CurrentSelectedIcon(), 45);
  EXPECT_FALSE(window->currentEditingSquadHasChanges()) << "the chosen emblem again is no change";
  EXPECT_EQ(window->ConfirmButtonState->CurrentStateName(), "DisabledButton");
  Press(picker->IconSubTypeToContextMap.at(44)->gameObject());
  Settle(2);
  EXPECT_EQ(picker->CurrentSelectedIcon(), 44);
  EXPECT_EQ(art(picker->SelectedContext.Get()), "emblem_wolf");
  EXPECT_EQ(name(), "emblem_wolf_name");
  EXPECT_TRUE(shown(44, "SelectedMark"));
  EXPECT_FALSE(shown(45, "SelectedMark"));
  EXPECT_TRUE(window->currentEditingSquadHasChanges());
  EXPECT_EQ(window->CombativeSquad->GetSquadIcon(), 44);
  Press(window, selected);
  Settle(2);
  EXPECT_EQ(options->alpha(), 0.0F);
  EXPECT_FALSE(options->interactable() || options->blocksRaycasts());
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
