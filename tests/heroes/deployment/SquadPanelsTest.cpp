// The roster grid, the squad info panels, the quick message and the emblem picker, on headless
// scenes built here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/SquadMember.h"
#include "heroes/deployment/LoadoutSelectionPanel.h"
#include "heroes/deployment/MercenaryGridSelectionPanel.h"
#include "heroes/deployment/QuickMessagePrompt.h"
#include "heroes/deployment/SquadPickerPanel.h"
#include "heroes/deployment/SquadDisplay.h"
#include "heroes/deployment/SquadIconSelectionWidget.h"
#include "heroes/deployment/SquadInfoPanel.h"
#include "records/Obtainable.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
using Position = network::servermessages::HeroArmyPosition;

// Grid tests share this fixture: the roster, game data, manager and Own come from SquadFixture,
// and this class adds a hand-wired grid plus a record of the entries it announces. InfoPanelTest
// builds on it to reuse Sim.
class GridTest : public SquadFixture {
 protected:
  // The four role lists and the Context are assigned by hand, so they have to be in place before a
  // test calls Setup. The handler is subscribed here as well, ahead of Setup, so that created
  // holds the entries from the first one on. It reads "MercID" out of the context it is given,
  // which means the id must already be written when the event is raised.
  MercenaryGridSelectionPanel* MakeGrid() {
    engine::GameObject* root = MakeUI("Grid");
    auto* grid = root->AddComponent<MercenaryGridSelectionPanel>();
    grid->Context = root->AddComponent<SceneModelContext>();
    grid->SupportMercsArray = MakeList("Support", root);
    grid->DefenseMercsArray = MakeList("Defense", root);
    grid->SaboteurMercsArray = MakeList("Saboteur", root);
    grid->OffenseMercsArray = MakeList("Offense", root);
    grid->OnDidCreateNewUIEntry.Subscribe(library::Delegate<void(UIModelContextBase*, UIDraggableObject*)>(
        [this](UIModelContextBase* pContext, UIDraggableObject*) { created.push_back(Read<int32_t>(pContext, "MercID")); }));
    return grid;
  }
  // Returns the ids in the list's own item order, so comparing the result with a literal vector
  // checks sorting as well as content.
  static std::vector<int32_t> Ids(UIArray* pList) {
    std::vector<int32_t> ids;
    for (auto* item : pList->GetItems<UIModelContextBase>()) ids.push_back(Read<int32_t>(item, "MercID"));
    return ids;
  }
  SimMercenaryPtr Sim(int32_t pId) { return squads::ConvertHeldMercenary(pId, *roster, *gameData, dataCenter.get()); }
  // Ids in the order OnDidCreateNewUIEntry was raised, across all four lists.
  std::vector<int32_t> created;
};

// Higher level comes first and a tie goes to the higher id. Among the recon mercenaries 8 leads
// with level 12, while 12 and 4 tie at level 10 and so follow as 12, 4. Sorting ties by ascending
// id would give 8, 4, 12 and fail.
TEST_F(GridTest, ListsByRoleLevelThenIdDescending) {
  // Recon (role 2) are the ids divisible by 4: 4 at level 10, 8 at level 12, 12 at level 10.
  Own(4, 10);
  Own(8, 12);
  Own(12, 10);
  Own(1, 3);  // assault
  Own(2, 3);  // heavy
  Own(3, 5);  // strike
  MercenaryGridSelectionPanel* grid = MakeGrid();
  grid->Setup(manager, gameData, mainLoop);
  EXPECT_TRUE(grid->IsReady);
  EXPECT_EQ(Ids(grid->SaboteurMercsArray.Get()), (std::vector<int32_t>{8, 12, 4}));
  EXPECT_EQ(Ids(grid->SupportMercsArray.Get()), (std::vector<int32_t>{1}));
  EXPECT_EQ(Ids(grid->DefenseMercsArray.Get()), (std::vector<int32_t>{2}));
  EXPECT_EQ(Ids(grid->OffenseMercsArray.Get()), (std::vector<int32_t>{3}));
  EXPECT_EQ(grid->GetAmountOfEntries(), 6);
  // The events follow the display order, list by list and sorted inside each list, not the order
  // 4, 8, 12, 1, 2, 3 in which the mercenaries were added to the roster.
  EXPECT_EQ(created, (std::vector<int32_t>{1, 2, 8, 12, 4, 3})) << "support, defense, saboteur, offense";
  // Five is the limit while no mission has been set; SetMission replaces it.
  EXPECT_EQ(Read<int32_t>(grid->Context.Get(), "MaxMercCount"), 5);
  UIModelContextBase* twelve = grid->MercGridContexts.at(12).Get();
  // The three tag ids are the key's own name with the mercenary id appended, so each entry in the
  // grid gets distinct ones.
  EXPECT_EQ(Read<std::string>(twelve, "UnavailableScriptingTagID"), "UnavailableScriptingTagID12");
  EXPECT_EQ(Read<std::string>(twelve, "AssignedScriptingTagID"), "AssignedScriptingTagID12");
  EXPECT_EQ(Read<std::string>(twelve, "UnassignedScriptingTagID"), "UnassignedScriptingTagID12");
  EXPECT_EQ(Read<int32_t>(twelve, "Level"), 10);
  EXPECT_EQ(Read<std::string>(twelve, "AssignmentState"), "NotAssigned");
}

// Covers the three membership cases side by side: mercenary 1 is in one squad, 2 is in both and 3
// is in none. Mercenary 5 is there for the availability state alone.
TEST_F(GridTest, SquadIconsAndAvailability) {
  for (int32_t id : {1, 2, 3}) Own(id, 1);
  Own(5, 1, 2);  // marching
  auto first = roster->CreateAndAddNewSquad();
  first->SetIcon(44);
  auto second = roster->CreateAndAddNewSquad();
  second->SetIcon(45);
  // Membership is not exclusive: mercenary 2 joins both squads, and two members may stand at Front
  // in the same squad. These are ASSERTs because the icon checks below mean nothing if an addition
  // was refused.
  ASSERT_TRUE(first->TryAddMemberAtPosition(1, Position::Front, roster.get(), gameData.get()));
  ASSERT_TRUE(first->TryAddMemberAtPosition(2, Position::Front, roster.get(), gameData.get()));
  ASSERT_TRUE(second->TryAddMemberAtPosition(2, Position::Front, roster.get(), gameData.get()));
  MercenaryGridSelectionPanel* grid = MakeGrid();
  grid->Setup(manager, gameData, mainLoop);
  UIModelContextBase* one = grid->MercGridContexts.at(1).Get();
  UIModelContextBase* two = grid->MercGridContexts.at(2).Get();
  UIModelContextBase* three = grid->MercGridContexts.at(3).Get();
  EXPECT_EQ(Read<std::string>(one, "SquadIcon"), "emblem_wolf");
  // "SquadIcons" has one element per squad the mercenary belongs to, and "SquadIcon" is the
  // shortcut that exists only when that list has exactly one. A reader of the single key must
  // therefore cope with its absence.
  EXPECT_EQ(Read<library::ValueListPtr>(one, "SquadIcons")->size(), 1u);
  EXPECT_FALSE(Has(two, "SquadIcon")) << "only for exactly one squad";
  EXPECT_TRUE(Read<bool>(two, "BelongsToMultipleSquads"));
  EXPECT_EQ(Read<library::ValueListPtr>(two, "SquadIcons")->size(), 2u);
  // The default of -1 makes a missing key fail the check, so this proves that 0 was really
  // written. The "BelongsToASquad" check passes true as its default for the same reason.
  EXPECT_EQ(Read<int32_t>(three, "BelongsToSquadsAmount", -1), 0);
  EXPECT_TRUE(Read<library::ValueListPtr>(three, "SquadIcons")->empty());
  EXPECT_FALSE(Read<bool>(three, "BelongsToASquad", true));
  UIModelContextBase* five = grid->MercGridContexts.at(5).Get();
  EXPECT_EQ(Read<std::string>(five, "AssignmentState"), "Unavailable");
  // The roster record changes behind the grid, and UpdateAvailableMercs picks it up without
  // another Setup. The pointer in five was taken before the change, so the check also shows that
  // the existing entry is updated in place.
  Own(5, 1, 0);
  grid->UpdateAvailableMercs();
  EXPECT_EQ(Read<std::string>(five, "AssignmentState"), "NotAssigned");
  EXPECT_TRUE(grid->UnavailableMercIDs.empty());
}

// Replacing a squad is treated as a difference between old and new members, while a mercenary
// unknown to the grid must leave the count alone.
TEST_F(GridTest, MembershipCountsAndSetSquadLeavesFirst) {
  for (int32_t id = 1; id <= 6; ++id) Own(id, 1);
  MercenaryGridSelectionPanel* grid = MakeGrid();
  grid->Setup(manager, gameData, mainLoop);
  std::vector<SimMercenaryPtr> five;
  for (int32_t id = 1; id <= 5; ++id) five.push_back(Sim(id));
  grid->SetSquad(five);
  EXPECT_EQ(Read<int32_t>(grid->Context.Get(), "AssignedMercCount"), 5);
  std::vector<int32_t> counts;
  grid->Context->RegisterForKeyChanged("AssignedMercCount", ContextKeyChangedCallback([&](const BlackboardValueEventData& pEvent) {
    int32_t count = -1;
    UIModelContextBase::ConvertTo(pEvent.value, count);
    counts.push_back(count);
  }));
  // The new squad shares 1 and 2 with the old one. Mercenaries 3, 4 and 5 leave and 6 joins, so
  // the count goes from 5 to 5 - 3 + 1 = 3.
  grid->SetSquad({Sim(6), Sim(1), Sim(2)});
  grid->Context->NotifyContextChange();
  EXPECT_EQ(Read<int32_t>(grid->Context.Get(), "AssignedMercCount"), 3);
  EXPECT_EQ(Read<std::string>(grid->MercGridContexts.at(3).Get(), "AssignmentState"), "NotAssigned");
  EXPECT_EQ(Read<std::string>(grid->MercGridContexts.at(6).Get(), "AssignmentState"), "Assigned");
  // Id 11 was never added to the roster, so the grid has no entry for it. Counting it anyway would
  // let "AssignedMercCount" exceed the number of entries shown as assigned.
  auto stranger = std::make_shared<SimMercenary>();
  stranger->mercenaryId = 11;
  grid->OnAssignedMercToSquad(stranger);
  EXPECT_EQ(grid->AssignedMercIDs.size(), 3u) << "a mercenary without an entry is not counted";
  grid->SetMission(3);
  EXPECT_EQ(Read<int32_t>(grid->Context.Get(), "MaxMercCount"), 3);
}

TEST_F(GridTest, AnOwnedMercenaryWithoutATableRowIsSkippedAndLoggedOnce) {
  Own(1, 1);
  Own(40, 1);  // not in the table
  testing::ErrorCapture capture;
  std::vector<std::string> warnings;
  // SetSink hands back the previous sink. It is put back before the first expectation because the
  // lambda refers to the local warnings vector, and a failing ASSERT returns from the test at
  // once: restoring later could leave a sink that points at a dead local.
  const auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Warning) warnings.emplace_back(pText);
  });
  MercenaryGridSelectionPanel* grid = MakeGrid();
  grid->Setup(manager, gameData, mainLoop);
  // The second Setup is the point of the test: the entry for mercenary 1 must not be doubled, and
  // the warning about 40 must not be repeated.
  grid->Setup(manager, gameData, mainLoop);
  Debug::SetSink(old);
  EXPECT_EQ(grid->GetAmountOfEntries(), 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("40"), std::string::npos);
}

class InfoPanelTest : public GridTest {
 protected:
  // The slots are added before the caller runs Setup, and their order in SquadContexts is the
  // order in which members fill them. The panel type is a parameter so that the base, deployment
  // and management panels can be tried with the same slots.
  template <class Panel>
  Panel* MakePanel(int pSlots) {
    engine::GameObject* root = MakeUI("Info");
    root->AddComponent<SceneModelContext>();
    auto* panel = root->AddComponent<Panel>();
    for (int i = 0; i < pSlots; ++i) panel->SquadContexts.push_back(MakeContext("Slot" + std::to_string(i), root));
    return panel;
  }
  // An empty slot has no "MercID" and is reported as -1, so the result shows both who is shown and
  // where the gap begins.
  static std::vector<int32_t> SlotIds(SquadInfoPanel* pPanel) {
    std::vector<int32_t> ids;
    for (const auto& slot : pPanel->SquadContexts) ids.push_back(Read<int32_t>(slot.Get(), "MercID", -1));
    return ids;
  }
};

// Filled slots stay contiguous from index 0. Taking out the first of three moves the other two
// down by one, and everything that refers to a slot has to move with them.
TEST_F(InfoPanelTest, RemovingCompactsTheFilledSlots) {
  for (int32_t id : {1, 2, 3}) Own(id, 1);
  auto* panel = MakePanel<SquadInfoPanel>(4);
  panel->Setup(manager, gameData, mainLoop);
  const auto one = Sim(1), two = Sim(2), three = Sim(3);
  panel->SetSquad({one, two, three});
  EXPECT_EQ(SlotIds(panel), (std::vector<int32_t>{1, 2, 3, -1}));
  panel->OnAssignedMercToSquad(Sim(2));
  EXPECT_EQ(panel->FilledCount(), 3) << "a member shown already changes nothing";
  panel->OnUnassignedMercToSquad(one);
  EXPECT_EQ(SlotIds(panel), (std::vector<int32_t>{2, 3, -1, -1}));
  // The id map must follow the shift: 2 moves from slot 1 to slot 0 and 3 from slot 2 to slot 1.
  // With stale entries the troop updates further down would land in a neighbour's slot.
  EXPECT_EQ(panel->PopulatedContextsByMercID.at(2).Get(), panel->SquadContexts[0].Get());
  EXPECT_EQ(panel->PopulatedContextsByMercID.at(3).Get(), panel->SquadContexts[1].Get());
  // Slot 2 held mercenary 3 before the shift, so it has to be reset and not merely left out of the
  // count.
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[2].Get(), "AssignmentState"), "NotAssigned");
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[0].Get(), "AssignmentState"), "Assigned");
  panel->OnUnassignedMercToSquad(one);
  EXPECT_EQ(panel->FilledCount(), 2) << "an id not held changes nothing";
  // Troop display.
  two->unit.amount = 0;
  // The slot is chosen by the mercenary's id, which is now slot 0 for mercenary 2. An amount of 0
  // shows as "Unavailable" and a positive one as "Assigned".
  panel->UpdateTroopVisualizationForMerc(two);
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[0].Get(), "TroopAssignmentState"), "Unavailable");
  three->unit.amount = 7;
  panel->UpdateTroopVisualizationForMerc(three);
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[1].Get(), "TroopAssignmentState"), "Assigned");
  EXPECT_EQ(Read<int64_t>(panel->SquadContexts[1].Get(), "TroopAmount"), 7);
  // Selection: the first slot without a member.
  panel->SelectFirstEmptySlot();
  EXPECT_EQ(panel->SelectedContext.Get(), panel->SquadContexts[2].Get());
  EXPECT_TRUE(Read<bool>(panel->SquadContexts[2].Get(), "Selected"));
  // Ending the edit has to clear both the panel's own reference and the "Selected" flag in the
  // slot's context; otherwise the slot would still be drawn as selected.
  panel->OnEndEditing();
  EXPECT_EQ(panel->SelectedContext.Get(), nullptr);
  EXPECT_FALSE(Read<bool>(panel->SquadContexts[2].Get(), "Selected", true));
}

// Seven slots are built on purpose, more than the panel accepts, so that the refusal of a sixth
// member cannot come from running out of slots.
TEST_F(InfoPanelTest, TheDeploymentPanelTakesFiveAndKeepsTheFirstEmptySlotSelected) {
  for (int32_t id = 1; id <= 6; ++id) Own(id, 1);
  auto* panel = MakePanel<SquadDeploymentInfoPanel>(7);
  panel->Setup(manager, gameData, mainLoop);
  panel->SelectFirstEmptySlot();
  for (int32_t id = 1; id <= 5; ++id) {
    // The request only asks whether there is room; the member appears through the separate
    // OnAssignedMercToSquad call. Each such call moves the selection on, so after five members it
    // rests on index 5.
    ASSERT_TRUE(panel->RequestMercAssignment(id));
    panel->OnAssignedMercToSquad(Sim(id));
  }
  EXPECT_FALSE(panel->RequestMercAssignment(6)) << "five whatever the number of slots";
  EXPECT_EQ(panel->SelectedContext.Get(), panel->SquadContexts[5].Get());
  // Four members remain and are compacted into slots 0 to 3, which makes index 4 the first empty
  // slot. The selection moves back to it without a new call to select.
  panel->OnUnassignedMercToSquad(Sim(2));
  EXPECT_EQ(panel->SelectedContext.Get(), panel->SquadContexts[4].Get());
  // An explicit choice may land on a filled slot, here index 1, and overrides the automatic one.
  panel->OnSelectTroopSlot(panel->SquadContexts[1].Get());
  EXPECT_EQ(panel->SelectedContext.Get(), panel->SquadContexts[1].Get());
}

// Follows the squad total through additions, a duplicate, an unknown power, a removal and a clear,
// and compares it with the rule used for the squad's cached power.
TEST_F(InfoPanelTest, TheManagementPanelSumsOnlyThePowersItCanCompute) {
  Own(1, 3);  // 301.5: shown and added as 301, as the squad's cached power counts it
  Own(2, 4);
  Own(3, 1);
  scripts->failing = {3};
  auto* panel = MakePanel<SquadManagementInfoPanel>(5);
  panel->Setup(manager, gameData, mainLoop);
  UIModelContextBase* info = panel->SquadInfoContext.Get();
  ASSERT_NE(info, nullptr);
  // An empty squad writes formatted zeros instead of leaving the texts unset. The expected strings
  // use the matching overloads: the squad's power is formatted from a double, the carry capacity
  // from an int64_t.
  panel->SetSquad(nullptr, {});
  EXPECT_EQ(Read<std::string>(info, "PlayerArmyPower"), GameText::GetAmountStringOf(0.0));
  EXPECT_EQ(Read<std::string>(info, "CarryCapacity"), GameText::GetAmountStringOf(int64_t{0}));
  panel->OnAssignedMercToSquad(Sim(1));
  panel->OnAssignedMercToSquad(Sim(2));
  const int32_t before = scripts->assignments;
  panel->OnAssignedMercToSquad(Sim(2));
  EXPECT_EQ(scripts->assignments, before) << "a member shown already: no second copy, no recomputation";
  panel->OnAssignedMercToSquad(Sim(3));
  // Each power is cut to a whole number before it is added: 301 + 402 = 703. Adding the raw 301.5
  // would give 703.5, and counting the unknown power as -1 would give 702.
  EXPECT_DOUBLE_EQ(panel->SquadMaxPower(), 301 + 402) << "mercenary 3's power is unknown, not -1";
  // The default "x" tells an empty text that was written apart from a key that is missing.
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[2].Get(), "PlayerArmyPower", "x"), "");
  EXPECT_EQ(Read<std::string>(panel->SquadContexts[0].Get(), "PlayerArmyPower"), GameText::GetAmountStringOf(int64_t{301}));
  EXPECT_EQ(Read<std::string>(info, "PlayerArmyPower"), GameText::GetAmountStringOf(703.0));
  std::vector<SimMercenary> members;
  for (const auto& [id, merc] : panel->CurrentSquad) members.push_back(*merc);
  EXPECT_DOUBLE_EQ(panel->SquadMaxPower(), static_cast<double>(squads::SquadPower(members, *gameData, *dataCenter)))
      << "the panel and the squad's cached power follow one rule";
  // An unknown power keeps mercenary 3 out of the sum but not out of the squad.
  EXPECT_EQ(panel->CurrentSquad.size(), 3u);
  panel->OnUnassignedMercToSquad(Sim(1));
  EXPECT_DOUBLE_EQ(panel->SquadMaxPower(), 402);
  EXPECT_EQ(panel->CurrentSquad.size(), 2u);
  panel->ClearUI();
  EXPECT_TRUE(panel->CurrentSquad.empty());
  EXPECT_EQ(panel->SquadMaxPower(), 0);
}

// The cut is made per member, not on the total: 100.5 becomes 100 and 301.5 becomes 301, together
// 401. Truncating only the sum would give 402. The third mercenary has no power and adds nothing.
TEST(SquadPowerRule, ComputedPowersAreTruncatedAndUnknownOnesSkipped) {
  auto scripts = std::make_shared<FakeSharedScripts>();
  di::Container container;
  container.BindInstance<IArmyPowerCalculator>(scripts);
  // The global container points at a local object here, so it must be reset before the test
  // returns. The checks in between are EXPECTs, which do not return early and so cannot skip the
  // reset.
  library::GameContainer::SetDiContainer(&container);
  SquadGameData gameData;
  library::DataCenter center;
  std::vector<SimMercenary> mercs(3);
  mercs[0].mercenaryId = 1;
  mercs[0].level = 1;  // 100.5 -> 100
  mercs[1].mercenaryId = 2;
  mercs[1].level = 3;  // 301.5 -> 301
  mercs[2].mercenaryId = 3;
  mercs[2].level = 9;
  scripts->failing = {3};
  EXPECT_EQ(squads::SquadPower(mercs, gameData, center), 401);
  EXPECT_FALSE(squads::MemberPower(mercs[2], gameData, center).has_value());
  library::GameContainer::SetDiContainer(nullptr);
}

class QuickMessageTest : public SquadFixture {};

// The frames are half a second long. The second message comes after 2 s and still shows 2.5 s
// later, which is 4.5 s after the first; one second more and it is gone. The duration therefore
// lies between 2.5 and 3.5 s, and a timer still running from the first message would already have
// ended.
TEST_F(QuickMessageTest, ANewMessageRestartsTheFullDuration) {
  engine::GameObject* object = MakeUI("Prompt");
  UIModelContextBase* context = object->AddComponent<SceneModelContext>();
  auto* prompt = object->AddComponent<QuickMessagePrompt>();
  // The prompt starts inactive, so ShowMessage has to switch its object on by itself.
  object->SetActive(false);
  const auto step = [&](int pFrames) {
    for (int i = 0; i < pFrames; ++i) engine.Step(0.5f);
  };
  prompt->ShowMessage("first", Value(std::string("goto")));
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(Read<bool>(context, "ShowGoTo"));
  step(4);  // 2 s
  prompt->ShowMessage("second");
  EXPECT_EQ(Read<std::string>(context, QuickMessagePrompt::QUICK_MESSAGE_CONTEXT_KEY), "second");
  // "ShowGoTo" depends on whether this call passed data, not on what the context still holds: the
  // old "goto" value is kept, yet the flag turns false.
  EXPECT_FALSE(Read<bool>(context, "ShowGoTo", true));
  EXPECT_EQ(context->GetContextData().ToString(), "goto") << "earlier context data stays";
  step(5);  // 2.5 s after the second message
  EXPECT_TRUE(prompt->IsDisplaying());
  step(2);
  EXPECT_FALSE(prompt->IsDisplaying());
  EXPECT_FALSE(object->activeSelf());
}

class IconWidgetTest : public SquadFixture {
 protected:
  // The options are mapped before any test calls Init, and each carries its emblem number in a
  // data::Obtainable record. Subscribing here, before Setup and Init, means that selected also
  // records a choice the widget makes on its own.
  SquadIconSelectionWidget* MakeWidget(const std::vector<int32_t>& pIcons) {
    engine::GameObject* root = MakeUI("Icons");
    auto* widget = root->AddComponent<SquadIconSelectionWidget>();
    widget->SelectedContext = MakeContext("Selected", root);
    widget->OptionsArray = MakeList("Options", root);
    widget->OptionsArray->MapData<int32_t, UIModelContextBase>(pIcons, [](UIModelContextBase* pItem, const int32_t& pIcon, int32_t) {
      pItem->SetContextData(Value::Record(std::make_shared<data::Obtainable>(data::Obtainable{31, pIcon, 1})));
    });
    widget->OnDidSelectIcon.Subscribe(library::Delegate<void(int32_t)>([this](int32_t pIcon) { selected.push_back(pIcon); }));
    return widget;
  }
  std::vector<int32_t> selected;
};

// The first two emblems are taken by existing squads, so what a squad may choose depends on which
// squad is being edited.
TEST_F(IconWidgetTest, OwnIconsAreFreeAndNewSquadsTakeTheFirstUnlockedOne) {
  auto first = roster->CreateAndAddNewSquad();
  first->SetIcon(44);
  auto second = roster->CreateAndAddNewSquad();
  second->SetIcon(45);
  SquadIconSelectionWidget* widget = MakeWidget({44, 45, 46, 47});
  widget->SetLockedSquadIcons({first, second});
  // A null squad stands for a new one. Setup raises nothing yet, and Init then applies the stored
  // squad, which is why selected holds exactly one value after it: 46, the first option after the
  // locked 44 and 45.
  widget->Setup(nullptr);
  EXPECT_FALSE(widget->HasInitialized()) << "before the options are known only the squad is stored";
  widget->Init();
  EXPECT_TRUE(widget->HasInitialized());
  EXPECT_EQ(selected, (std::vector<int32_t>{46})) << "a new squad: the first unlocked emblem";
  EXPECT_TRUE(Read<bool>(widget->IconSubTypeToContextMap.at(44).Get(), "IsLocked"));
  widget->Setup(first);
  EXPECT_FALSE(Read<bool>(widget->IconSubTypeToContextMap.at(44).Get(), "IsLocked", true)) << "its own emblem";
  EXPECT_TRUE(Read<bool>(widget->IconSubTypeToContextMap.at(45).Get(), "IsLocked"));
  EXPECT_EQ(selected.back(), 44);
  // The count is kept because two later calls must raise no event: choosing the current emblem
  // again, and setting one that is not among the options. The latter still changes the state, with
  // 0 meaning that nothing is selected.
  const size_t raised = selected.size();
  widget->OnSelectIcon(widget->IconSubTypeToContextMap.at(44).Get());
  EXPECT_EQ(selected.size(), raised) << "the selected emblem again: nothing";
  widget->SetIcon(99);
  EXPECT_EQ(widget->CurrentSelectedIcon(), 0) << "an unknown emblem clears the selection";
  EXPECT_EQ(selected.size(), raised);
}

TEST_F(QuickMessageTest, TheLoadoutPanelStaysOpenWithoutToggling) {
  engine::GameObject* object = MakeUI("Loadout");
  UIModelContextBase* context = object->AddComponent<SceneModelContext>();
  auto* panel = object->AddComponent<LoadoutSelectionPanel>();
  int opened = 0;
  // The listener is added before Setup because Setup(false) opens the panel itself; added
  // afterwards it would miss that opening.
  panel->OnDidOpen.AddListener([&opened] { ++opened; });
  panel->Setup(false);
  EXPECT_EQ(opened, 1) << "fixed open at once";
  EXPECT_EQ(Read<std::string>(context, "LoadoutSelectionState"), "Mercs");
  panel->ShowPanel(nullptr, "Troops");
  panel->Hide();
  EXPECT_TRUE(panel->IsShowing()) << "without toggling the panel stays open";
  EXPECT_FALSE(panel->WantsCloseCallback());
  EXPECT_EQ(Read<std::string>(context, "LoadoutSelectionState"), "Troops");
  // Setting up again with toggling allowed makes the same Hide call take effect.
  panel->Setup(true);
  panel->Hide();
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(Read<bool>(context, "IsOpen", true));
}

// The squad list is more than a view: building it also reorders the members inside the squad. The
// computed assignment is reused until the membership changes.
TEST_F(GridTest, TheSquadListSortsTheSquadsMembersAndForgetsAnAssignmentWhenMembersChange) {
  for (int32_t id : {3, 7, 12}) Own(id, 1);
  auto first = roster->CreateAndAddNewSquad();
  // The members are added out of order, and 3 alone stands at Middle. If sorting moved the ids but
  // left the positions behind, Middle would end up with another member.
  for (int32_t id : {12, 3, 7}) first->TryAddMemberAtPosition(id, id == 3 ? Position::Middle : Position::Front, roster.get(), gameData.get());
  auto second = roster->CreateAndAddNewSquad();
  auto third = roster->CreateAndAddNewSquad();
  engine::GameObject* root = MakeUI("Picker");
  auto* picker = root->AddComponent<SquadPickerPanel>();
  picker->Context = root->AddComponent<SceneModelContext>();
  picker->SquadsArray = MakeList("Squads", root);
  picker->Setup(manager, gameData, mainLoop);
  picker->CreateSquads({first, second, third});
  ASSERT_EQ(picker->SquadContextsByID.size(), 3u);
  UIModelContextBase* entry = picker->SquadContextsByID.at(first->ID()).Get();
  // "SquadIndex" counts from 1, so the third squad shows 3.
  EXPECT_EQ(Read<int32_t>(picker->SquadContextsByID.at(third->ID()).Get(), "SquadIndex"), 3);
  EXPECT_EQ(Read<std::string>(entry, "IsDefaultDefender"), "DefaultDefender");
  EXPECT_EQ(Read<std::string>(picker->SquadContextsByID.at(second->ID()).Get(), "IsDefaultDefender"), "NotDefaultDefender");
  const auto members = Read<library::ValueListPtr>(entry, "Members");
  ASSERT_EQ(members->size(), 3u);
  std::vector<int32_t> listed;
  for (const Value& member : *members) listed.push_back(member.AsDictionary()->at("Context").AsRecord<data::MercenaryData>()->Id);
  EXPECT_EQ(listed, (std::vector<int32_t>{3, 7, 12}));
  EXPECT_EQ(first->GetMemberMercIDs(), (std::vector<int32_t>{3, 7, 12})) << "the squad keeps the listed order";
  EXPECT_EQ(first->GetMercCurrentPosition(3), Position::Middle) << "rows stay with their members";
  EXPECT_EQ(first->GetMercCurrentPosition(12), Position::Front);
  EXPECT_EQ(members->front().AsDictionary()->at("LanePositionDisplay").ToString(), "M");
  EXPECT_EQ(Read<bool>(entry, "Editing", true), false);
  // Choosing the third squad after the first must also take the mark off the first; only one entry
  // is edited at a time.
  picker->SetSquad(first);
  picker->SetSquad(third);
  EXPECT_EQ(Read<std::string>(entry, "Editing"), "False");
  EXPECT_EQ(Read<std::string>(picker->SquadContextsByID.at(third->ID()).Get(), "Editing"), "True");
  // The assignment is kept while the members stay, and made anew once they change.
  const int32_t assignments = scripts->assignments;
  // Listing the same members again costs no new computation. After 12 is removed exactly one more
  // is made, and the entry is looked up again through the map instead of using the earlier
  // pointer.
  picker->CreateSquads({first});
  EXPECT_EQ(scripts->assignments, assignments);
  first->TryRemoveMember(12, roster.get());
  picker->CreateSquads({first});
  EXPECT_EQ(scripts->assignments, assignments + 1);
  // The two that remain are 3 and 7, at 100.5 each. Cut per member this is 100 + 100 = 200,
  // whereas cutting the sum would give 201.
  EXPECT_EQ(Read<int64_t>(picker->SquadContextsByID.at(first->ID()).Get(), "PlayerArmyPower"), 200) << "two members of level 1";
  picker->LockSquads();
  EXPECT_EQ(Read<std::string>(picker->SquadContextsByID.at(first->ID()).Get(), "AssignmentState"), "Unavailable");
}

// A copy must be independent in its troops and position but still point to the same table row. The
// row is held by raw pointer, so it has to outlive both the member and the copy.
TEST(SquadMemberRecord, TroopsRowAndArmyEntry) {
  data::MercenaryData row;
  row.Id = 9;
  SquadMember member{&row, nullptr, {}, 0, 100, 10, network::servermessages::HeroArmyPosition::Front};
  member.UpdateTroops(104, 60, 2);
  member.UpdatePosition(network::servermessages::HeroArmyPosition::Rear);
  const SquadMember copy = member.Copy();
  // Changes the original after the copy was taken. Troops shared between the two would show up
  // below as unit 101 with 5 instead of 104 with 60.
  member.UpdateTroops(network::servermessages::Platoon(101, 5), 1);
  const auto army = copy.ToHeroArmy();
  EXPECT_EQ(army.HeroId, 9);
  ASSERT_TRUE(army.Troops.has_value());
  ASSERT_EQ(army.Troops->size(), 1u);
  EXPECT_EQ((*army.Troops)[0].UnitType, 104) << "the copy keeps its own troops";
  EXPECT_EQ((*army.Troops)[0].Quantity, 60);
  EXPECT_EQ(army.Position, network::servermessages::HeroArmyPosition::Rear);
  EXPECT_EQ(copy.HeroData, &row) << "the table row is shared";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
