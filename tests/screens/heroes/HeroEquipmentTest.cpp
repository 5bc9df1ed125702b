// The equipment panel as a player reaches it, in the hero detail window and in the defence
// window the stacks open: a slot's press lists the pieces that fit it, a listed piece's press
// shows it with its equip or take-off button, and those buttons send the mercenary's whole gear
// table. A filled slot is never overwritten, a second copy of a worn gear id is refused, a piece
// worn by another mercenary asks first, a failed request leaves the next one carrying only what
// the server holds, and the upgrade of a piece whose level asks for what the player lacks says so.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/text/GameText.h"
#include "heroes/GearSharedDataInternal.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/ConditionDataStorage.h"
#include "screens/heroes/DefenseUI.h"
#include "screens/heroes/GearUpgradeUI.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/ScriptStarts.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"
#include "ui/game/widgets/InfiniteItemPanel.h"

namespace vyk::quillon {
namespace {

using gear::GearInstanceData;
using ::vyk::testing::UIProbe;

// Condition sets that hold unless named as failing.
class FailingConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return !failing.contains(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return !failing.contains(pCondition); }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  SimFluidContext context;
  std::set<std::string> failing;
};

// The fixture's gear rows with armour 2 on a progression of its own whose first level asks for
// the headquarters at level 10 (as the sample world's "Plating" does).
std::shared_ptr<const GearGameData> GearWithALevelCondition(const GearGameData& pGear) {
  data::GearGameDataStorage storage;
  for (int32_t id = 1; id <= 4; ++id) {
    auto row = std::make_shared<data::GearData>(*pGear.GetGearFromId(id));
    if (id == 2) row->ProgressionId = 60;
    storage.gear.push_back(row);
  }
  auto& levels = storage.levelDataByReference[60].emplace();
  levels[1] = data::GearLevelData{100, std::string("HQLevel10")};
  levels[2] = data::GearLevelData{200, std::nullopt};
  return std::make_shared<const GearGameData>(std::move(storage));
}

// Mercenary 11's slots: 0 weapon, 1 armour (its only one), 2 weapon. Gear 1 and 3 are weapons,
// gear 2 and 4 armour.
class HeroEquipmentTest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    service->runner = h.taskRunner;
    service->roster = roster;
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(service);
    container.BindInstance<ISquadRoster>(service);
    // The client's prompts, on the container's window stacks.
    container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    gearRecord = std::make_shared<gear::GearSharedDataInternal>(gameData);
    h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gearRecord));
    HeroWindowScenes::Register();
  }
  void TearDown() override {
    panel = nullptr;
    GameWindowFixture::TearDown();
  }
  // Opens the hero detail window of pId on the stack and takes its equipment panel.
  void OpenDetails(int32_t pId) {
    Stack()->OpenWindow(std::make_shared<HeroDetailUIData>(gameData->Row(pId), roster->GetMercenaryInstance(pId)));
    Settle(20);
    auto* window = Top<HeroDetailUI>("HUD");
    ASSERT_NE(window, nullptr);
    panel = window->EquipmentModule.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->transform()->IsChildOf(window->transform())) << "the shown window's own panel";
  }
  std::string PanelShows() const { return UIProbe::ShownStates(*panel->transform(), HeroDetailEquipmentUI::PANEL_STATES); }
  // Presses the slot row of pIndex.
  void PressSlot(int32_t pIndex) {
    auto* row = panel->SlotsArray->GetItem<UIModelContextBase>(pIndex);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(UIProbe::Press(*row->gameObject(), "")) << "slot " << pIndex;
    Settle(2);
  }
  // The shown piece rows of the shown state's list, by unique id.
  std::map<int64_t, engine::GameObject*> ListedPieces() const {
    std::map<int64_t, engine::GameObject*> listed;
    for (const char* state : {"Inventory", "Details"}) {
      engine::Transform* list = panel->transform()->Find(std::string(HeroDetailEquipmentUI::PANEL_STATES) + "/" + state + "/" +
                                                         HeroDetailEquipmentUI::PIECES);
      if (list == nullptr || !list->gameObject()->activeInHierarchy()) continue;
      for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
        int64_t uid = -1;
        if (auto* context = row->GetComponent<UIModelContextBase>()) context->SearchWithKey("uid", uid, false);
        listed[uid] = row;
      }
    }
    return listed;
  }
  void PressPiece(int64_t pUid) {
    const auto listed = ListedPieces();
    ASSERT_TRUE(listed.contains(pUid)) << "piece " << pUid << " is not listed";
    ASSERT_TRUE(UIProbe::Press(*listed.at(pUid), ""));
    Settle(2);
  }
  // Presses a button of the chosen piece ("Details").
  bool PressDetails(const std::string& pPath) {
    engine::Transform* control = panel->transform()->Find(std::string(HeroDetailEquipmentUI::PANEL_STATES) + "/Details/" + pPath);
    if (control == nullptr || !control->gameObject()->activeInHierarchy()) return false;
    const bool pressed = UIProbe::Press(*control->gameObject(), "");
    Settle(2);
    return pressed;
  }
  bool PressEquip() { return PressDetails(std::string("ButtonStates/Equip/") + HeroDetailEquipmentUI::EQUIP_BUTTON); }
  bool PressUnequip() { return PressDetails(std::string("ButtonStates/Unequip/") + HeroDetailEquipmentUI::UNEQUIP_BUTTON); }
  void Answer(bool pSucceed) {
    ASSERT_NE(service->answer, nullptr);
    if (pSucceed) {
      service->answer->Set(nullptr);
    } else {
      service->answer->SetException(std::make_exception_ptr(std::runtime_error("refused by the server")));
    }
    Settle(4);
  }
  PromptUI* Prompt() { return Top<PromptUI>("Popup"); }
  int32_t SelectedSlot() const {
    int32_t selected = 0;
    panel->Context->SearchWithKey("SelectedSlotIndex", selected, false);
    return selected;
  }

  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
  std::shared_ptr<herotest::Purse> purse = std::make_shared<herotest::Purse>();
  std::shared_ptr<herotest::Service> service = std::make_shared<herotest::Service>();
  std::shared_ptr<gear::GearSharedDataInternal> gearRecord;
  HeroDetailEquipmentUI* panel = nullptr;
};

TEST_F(HeroEquipmentTest, AFilledSlotIsNeverOverwritten_AfterTakingItOffTheEquipGoesIntoIt) {
  roster->Add(11, 2)->slots = {{1, 301}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(301, 2, 0, 11, 1), std::make_shared<GearInstanceData>(302, 4, 0, 0, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  EXPECT_EQ(PanelShows(), "Default ");
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  EXPECT_EQ(PanelShows(), "Details ") << "a filled slot shows its piece";
  EXPECT_EQ(UIProbe::ShownStates(*panel->transform(), "PanelStates/Details/ButtonStates"), "Unequip ") << "the shown mercenary wears it";
  ASSERT_EQ(ListedPieces().size(), 1U) << "the other armour piece, not the worn one";
  ASSERT_NO_FATAL_FAILURE(PressPiece(302));
  EXPECT_EQ(UIProbe::ShownStates(*panel->transform(), "PanelStates/Details/ButtonStates"), "Equip ");
  ASSERT_TRUE(PressEquip());
  EXPECT_TRUE(service->gear.empty()) << "the only armour slot is filled";

  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_TRUE(PressUnequip());
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{11, {}}));
  roster->heroes[11]->slots.clear();
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(PanelShows(), "Inventory ") << "the emptied slot's pieces";
  const auto listed = ListedPieces();
  EXPECT_TRUE(listed.contains(301) && listed.contains(302)) << "the removed piece is listed too";
  ASSERT_NO_FATAL_FAILURE(PressPiece(302));
  ASSERT_TRUE(PressEquip());
  ASSERT_EQ(service->gear.size(), 2U);
  EXPECT_EQ(service->gear[1].second, (std::map<int32_t, int64_t>{{1, 302}}));
}

TEST_F(HeroEquipmentTest, AnotherCopyOfAWornGearIdIsADuplicateAndSendsNothing) {
  roster->Add(11, 2)->slots = {{0, 401}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(401, 1, 0, 11, 1), std::make_shared<GearInstanceData>(402, 1, 0, 0, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  ASSERT_NO_FATAL_FAILURE(PressSlot(2));
  EXPECT_EQ(PanelShows(), "Inventory ");
  ASSERT_NO_FATAL_FAILURE(PressPiece(402));
  ASSERT_TRUE(PressEquip());
  Settle(10);
  EXPECT_TRUE(service->gear.empty());
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Config()->title, GameText::Get("WARNING_TEXT"));
  EXPECT_EQ(Prompt()->Config()->content, GameText::Get("DUPLICATED_GEAR_TEXT"));
  EXPECT_TRUE(Prompt()->Config()->buttons.empty());
}

TEST_F(HeroEquipmentTest, APieceWornByAnotherMercenaryAsksFirstAndConfirmingSendsIt) {
  roster->Add(11, 2);
  roster->Add(12, 2)->slots = {{0, 501}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(501, 3, 0, 12, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  ASSERT_NO_FATAL_FAILURE(PressSlot(0));
  ASSERT_NO_FATAL_FAILURE(PressPiece(501));
  EXPECT_EQ(UIProbe::ShownStates(*panel->transform(), "PanelStates/Details/ButtonStates"), "Equip ") << "another mercenary wears it";
  ASSERT_TRUE(PressEquip());
  Settle(10);
  EXPECT_TRUE(service->gear.empty()) << "nothing before the confirmation";
  ASSERT_NE(Prompt(), nullptr);
  ASSERT_EQ(Prompt()->Buttons().size(), 1U);
  ASSERT_TRUE(UIProbe::Press(*Prompt()->Buttons()[0]->gameObject(), ""));
  Settle(4);
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{11, {{0, 501}}}));
}

// A mercenary hired out keeps its gear: taking a piece off it sends nothing and tells the player
// why, in a prompt with the sample world's English texts.
TEST_F(HeroEquipmentTest, TakingGearOffAHiredMercenarySendsNothingAndSaysTheGearIsInUse) {
  testing::UseTexts({{"CANNOT_EDIT_BUSY_MERCENARY_GEAR_TITLE", "Gear is in use"},
                     {"CANNOT_EDIT_BUSY_MERCENARY_GEAR_DESCRIPTION", "{gearName} is worn by {mercenaryName}, who is away on a march."}});
  roster->Add(11, 2)->slots = {{1, 701}};
  roster->heroes[11]->status = MercenaryStatus::Hired;
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(701, 2, 0, 11, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_TRUE(PressUnequip());
  Settle(10);
  EXPECT_TRUE(service->gear.empty()) << "nothing is sent for a hired mercenary";
  PromptUI* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(UIProbe::LabelText(*prompt->transform(), "Title"), "Gear is in use");
  const std::string content = UIProbe::LabelText(*prompt->transform(), "Contents");
  EXPECT_NE(content.find(" is worn by "), std::string::npos) << content;
  const std::string away = ", who is away on a march.";
  ASSERT_GE(content.size(), away.size()) << content;
  EXPECT_EQ(content.substr(content.size() - away.size()), away) << content;
  EXPECT_EQ(content.find('{'), std::string::npos) << "both names are filled in: " << content;
  GameText::Reset();
}

// The upgrade of a worn piece whose level asks for the headquarters at level 10, which the base
// lacks: the press opens no upgrade window and sends nothing; the client's prompt says what is
// missing with the condition's own description, and its one button hands the condition to the
// go-to handler. With the condition met the same press opens the upgrade window.
TEST_F(HeroEquipmentTest, UpgradingAPieceWhoseLevelConditionFailsSaysWhatIsMissingAndGoesThere) {
  testing::UseTexts({{"ConditionFailedTitle", "Not yet"},
                     {"GO_TO_TEXT", "Go to"},
                     {"loc_hq_level_10_desc", "Needs the headquarters at level {Value}."}});
  gameData->gear = GearWithALevelCondition(*gameData->gear);
  auto set = std::make_shared<data::ConditionData>();
  set->Reference = std::string("HQLevel10");
  set->DisplayPackage = herotest::Package({{"LocDescriptionReference", "loc_hq_level_10_desc"}});
  set->conditions = std::vector<data::Condition>{
      data::Condition{std::string("BuildingLevel"), 0, std::string("Headquarters"), std::string("GreaterThanOrEqual"), 10.0F}};
  gameData->conditions["HQLevel10"] = set;
  auto conditions = std::make_shared<FailingConditions>();
  conditions->failing = {"HQLevel10"};
  container.BindInstance<IConditionEvaluator>(conditions);
  auto scripts = std::make_shared<testing::ScriptStarts>();
  container.BindInstance<IScriptingManager>(scripts);
  roster->Add(11, 2)->slots = {{1, 901}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(901, 2, 0, 11, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_EQ(PanelShows(), "Details ");
  ASSERT_TRUE(PressDetails(HeroDetailEquipmentUI::UPGRADE_BUTTON));
  Settle(10);
  EXPECT_EQ(Top<GearUpgradeUI>("HUD"), nullptr) << "no upgrade window while the condition fails";
  EXPECT_TRUE(service->gear.empty());
  EXPECT_TRUE(scripts->paths.empty()) << "nothing goes anywhere before the answer";
  PromptUI* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(UIProbe::LabelText(*prompt->transform(), "Title"), "Not yet");
  EXPECT_EQ(UIProbe::LabelText(*prompt->transform(), "Contents"), "Needs the headquarters at level 10.");
  std::vector<std::string> captions;
  PromptButton* goTo = nullptr;
  for (PromptButton* button : prompt->Buttons()) {
    if (!button->IsShowing()) continue;
    captions.push_back(button->Label());
    goTo = button;
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Go to"}));
  ASSERT_NE(goTo, nullptr);
  ASSERT_TRUE(UIProbe::Press(*goTo->gameObject(), ""));
  Settle(4);
  ASSERT_EQ(scripts->paths, (std::vector<std::string>{std::string(GameUtil::GOTO_HANDLER_SCRIPT)}));
  ASSERT_NE(scripts->parameters[0], nullptr);
  const auto requirement = scripts->parameters[0]->find(std::string(GoToAccess::REQUIREMENT_PARAMETER));
  ASSERT_NE(requirement, scripts->parameters[0]->end());
  const auto handed = requirement->second.AsRecordOfKind<const data::ConditionData>();
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->Reference, std::optional<std::string>("HQLevel10")) << "the failed condition goes to the handler";
  EXPECT_EQ(Top<GearUpgradeUI>("HUD"), nullptr);
  EXPECT_TRUE(service->gear.empty());

  Stack()->CloseAll("Popup");
  Settle(4);
  conditions->failing.clear();
  ASSERT_TRUE(PressDetails(HeroDetailEquipmentUI::UPGRADE_BUTTON));
  Settle(10);
  EXPECT_EQ(Prompt(), nullptr) << "a met condition asks nothing";
  EXPECT_NE(Top<GearUpgradeUI>("HUD"), nullptr) << "a met condition opens the upgrade window";
  GameText::Reset();
}

TEST_F(HeroEquipmentTest, AFailedOrRefusedRequestLeavesTheWorkingCopyAsTheMercenarysOwnGear) {
  roster->Add(11, 2)->slots = {{1, 601}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(601, 2, 0, 11, 1), std::make_shared<GearInstanceData>(602, 1, 0, 0, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_TRUE(PressUnequip());
  ASSERT_EQ(service->gear.size(), 1U);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_EQ(panel->WorkingCopy(), (std::map<int32_t, int64_t>{{1, 601}})) << "the failed take-off is not kept";
  service->refuse = true;
  ASSERT_NO_FATAL_FAILURE(PressSlot(0));
  ASSERT_NO_FATAL_FAILURE(PressPiece(602));
  ASSERT_TRUE(PressEquip());
  ASSERT_EQ(service->gear.size(), 2U);
  EXPECT_EQ(service->gear[1].second, (std::map<int32_t, int64_t>{{0, 602}, {1, 601}}));
  EXPECT_EQ(panel->WorkingCopy(), (std::map<int32_t, int64_t>{{1, 601}})) << "the refused equip is not kept";
  service->refuse = false;
  ASSERT_TRUE(PressEquip());
  ASSERT_EQ(service->gear.size(), 3U);
  EXPECT_EQ(service->gear[2].second, (std::map<int32_t, int64_t>{{0, 602}, {1, 601}})) << "the next request carries nothing stale";
}

// The back buttons of the two states return the panel to the slots alone; a pick of another
// mercenary in the strip resets it too.
TEST_F(HeroEquipmentTest, TheBackButtonsAndAStripPickReturnThePanelToItsSlots) {
  roster->Add(11, 2)->slots = {{1, 701}};
  roster->Add(12, 2);
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(701, 2, 0, 11, 1)});
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  panel->Context->SetValue("SelectedSlotIndex", library::Value(int32_t{1}));
  ASSERT_NO_FATAL_FAILURE(PressSlot(0));
  ASSERT_EQ(PanelShows(), "Inventory ");
  engine::Transform* back = panel->transform()->Find(std::string(HeroDetailEquipmentUI::PANEL_STATES) + "/Inventory/" +
                                                     HeroDetailEquipmentUI::DESELECT_BUTTON);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(UIProbe::Press(*back->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(PanelShows(), "Default ");
  EXPECT_EQ(SelectedSlot(), -1);
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_EQ(PanelShows(), "Details ");
  ASSERT_TRUE(PressDetails(HeroDetailEquipmentUI::DESELECT_BUTTON));
  EXPECT_EQ(PanelShows(), "Default ");
  // A strip row's press shows another mercenary and resets the panel.
  ASSERT_NO_FATAL_FAILURE(PressSlot(1));
  ASSERT_EQ(PanelShows(), "Details ");
  auto* window = Top<HeroDetailUI>("HUD");
  ASSERT_NE(window->MercPanel.Get(), nullptr);
  engine::Transform* strip = window->MercPanel->transform();
  engine::GameObject* other = nullptr;
  for (int i = 0; i < strip->childCount() && other == nullptr; ++i) {
    engine::GameObject* entry = strip->GetChild(i)->gameObject();
    auto* context = entry->GetComponent<UIModelContextBase>();
    std::shared_ptr<const data::MercenaryData> record;
    if (context != nullptr) context->SearchWithKey("Context", record, false);
    if (entry->activeInHierarchy() && record && record->Id == 12) other = entry;
  }
  ASSERT_NE(other, nullptr) << "the strip lists mercenary 12";
  ASSERT_TRUE(UIProbe::Press(*other, ""));
  Settle(4);
  EXPECT_EQ(window->ShownMercenary()->Id, 12);
  EXPECT_EQ(PanelShows(), "Default ");
  EXPECT_EQ(SelectedSlot(), -1);
}

// A slot toggled twice: its index, then the smallest integer (not -1).
TEST_F(HeroEquipmentTest, TogglingASlotTwiceWritesItsIndexThenTheSmallestInteger) {
  roster->Add(11, 2);
  ASSERT_NO_FATAL_FAILURE(OpenDetails(11));
  UIModelContextBase* row = panel->SlotsArray->GetItem<UIModelContextBase>(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(panel->ToggleSlotSelection(row));
  EXPECT_EQ(SelectedSlot(), 1);
  EXPECT_FALSE(panel->ToggleSlotSelection(row));
  EXPECT_EQ(SelectedSlot(), std::numeric_limits<int32_t>::min());
}

// The defence window's panel shows the turret's slots with the same controls: a piece chosen from
// an empty slot's list is equipped on the turret.
TEST_F(HeroEquipmentTest, TheDefenceWindowsPanelEquipsAPieceOnTheTurret) {
  roster->Add(14, 5);
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(801, 3, 0, 0, 1), std::make_shared<GearInstanceData>(802, 2, 0, 0, 1)});
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  panel = defence->EquipmentModule.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->transform()->IsChildOf(defence->transform()));
  ASSERT_EQ(panel->SlotsArray->CollectionCount(), 3);
  ASSERT_NO_FATAL_FAILURE(PressSlot(0));
  EXPECT_EQ(PanelShows(), "Inventory ");
  const auto listed = ListedPieces();
  EXPECT_EQ(listed.size(), 1U) << "the weapon alone fits the weapon slot";
  ASSERT_NO_FATAL_FAILURE(PressPiece(801));
  ASSERT_TRUE(PressEquip());
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{14, {{0, 801}}}));
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

using gear::GearInstanceData;
using ::vyk::testing::UIProbe;

// What each slot row of the hero detail window's panel shows: the piece worn there, an empty slot,
// or what it waits for (its failing condition, which wins over a piece assigned to it, or the
// level it opens at). A mercenary the player does not hold has every slot waiting and no mark.
TEST_F(HeroEquipmentTest, EachSlotShowsItsPieceItsEmptinessOrWhatItWaitsFor) {
  testing::UseTexts({{"loc_armour_slot_desc", "Needs the armoury."}});
  // Mercenary 11's armour slot asks for a condition that fails.
  data::MercenariesData root = gameData->mercenaries->Root();
  for (data::MercenaryData& merc : root.mercenaries) {
    if (merc.Id == 11) merc.gearSlots[1].Condition = std::string("ArmourSlotOpen");
  }
  gameData->mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  auto set = std::make_shared<data::ConditionData>();
  set->Reference = std::string("ArmourSlotOpen");
  set->DisplayPackage = herotest::Package({{"LocDescriptionReference", "loc_armour_slot_desc"}});
  gameData->conditions["ArmourSlotOpen"] = set;
  auto conditions = std::make_shared<FailingConditions>();
  conditions->failing = {"ArmourSlotOpen"};
  container.BindInstance<IConditionEvaluator>(conditions);
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(501, 1, 0, 11, 1), std::make_shared<GearInstanceData>(502, 2, 0, 11, 1),
                            std::make_shared<GearInstanceData>(503, 3, 0, 0, 1)});
  roster->Add(11, 2)->slots = {{0, 501}, {1, 502}};
  roster->Add(13, 2);

  struct Case {
    int32_t mercenary;
    int32_t level;  // 0: not held
    std::vector<std::string> states;
    std::vector<std::string> waitsFor;  // the condition, or the level, a waiting slot names
  };
  const std::vector<Case> cases = {
      {11, 2, {"Default ", "RequirementNotMetState ", "EmptyState "}, {"", "Needs the armoury.", ""}},
      {13, 2, {"RequirementNotMetState ", "EmptyState ", "EmptyState "}, {"10", "", ""}},
      {13, 10, {"EmptyState ", "EmptyState ", "EmptyState "}, {"", "", ""}},
      {12, 0, {"RequirementNotMetState ", "RequirementNotMetState ", "RequirementNotMetState "}, {"1", "1", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mercenary " << c.mercenary << " at level " << c.level);
    if (c.level > 0) roster->heroes.at(c.mercenary)->level = c.level;
    Stack()->CloseAll("HUD");
    Settle(4);
    ASSERT_NO_FATAL_FAILURE(OpenDetails(c.mercenary));
    ASSERT_EQ(panel->SlotsArray->CollectionCount(), 3);
    for (int32_t index = 0; index < 3; ++index) {
      SCOPED_TRACE(index);
      auto* row = panel->SlotsArray->GetItem<UIModelContextBase>(index);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(UIProbe::ShownStates(*row->transform(), "States"), c.states[index]);
      const std::string waiting = "States/RequirementNotMetState/";
      const bool byCondition = c.waitsFor[index].find_first_not_of("0123456789") != std::string::npos;
      if (c.states[index] == "RequirementNotMetState ") {
        EXPECT_EQ(UIProbe::LabelText(*row->transform(), waiting + (byCondition ? "Condition/Label" : "UnlockLevel/Label")), c.waitsFor[index]);
      }
      bool mark = true;
      row->SearchWithKey("BreadCrumbState", mark, false);
      if (c.level == 0) {
        EXPECT_FALSE(mark) << "no mark on a mercenary the player does not hold";
      }
    }
  }
  // The mercenary not held takes no piece: its equip button sends nothing.
  ASSERT_NO_FATAL_FAILURE(PressSlot(0));
  ASSERT_NO_FATAL_FAILURE(PressPiece(503));
  PressEquip();
  EXPECT_TRUE(service->gear.empty());
  GameText::Reset();
}

// The defence window's panel follows the gear record while the window is open: a piece put on
// the turret fills its slot, and taking it off empties the slot again.
TEST_F(HeroEquipmentTest, TheDefenceWindowsPanelFollowsTheTurretsGearWhileOpen) {
  roster->Add(14, 5);
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(801, 3, 0, 0, 1)});
  auto gearData = h.dataCenter->GetDataContainer<GearSharedData>(GearSharedData::KEY);
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  panel = defence->EquipmentModule.Get();
  ASSERT_NE(panel, nullptr);
  const auto weaponSlot = [&] {
    auto* row = panel->SlotsArray->GetItem<UIModelContextBase>(0);
    return row != nullptr ? UIProbe::ShownStates(*row->transform(), "States") : std::string("(no row)");
  };
  EXPECT_EQ(weaponSlot(), "EmptyState ");
  // The server's roster and gear list after the piece went on the turret (a new roster entry).
  roster->Add(14, 5)->slots = {{0, 801}};
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(801, 3, 0, 14, 1)});
  gearData->SetData(gearRecord);
  Settle(3);
  EXPECT_EQ(weaponSlot(), "Default ") << "the turret's slot shows the piece put on it";
  // And after it came off.
  roster->Add(14, 5);
  gearRecord->ReplaceGears({std::make_shared<GearInstanceData>(801, 3, 0, 0, 1)});
  gearData->SetData(gearRecord);
  Settle(3);
  EXPECT_EQ(weaponSlot(), "EmptyState ");
}

}  // namespace
}  // namespace vyk::quillon
