// The hero detail window on a game stack with its skills panel: an owned and a not-owned
// mercenary's values, the strip's order, stepping and index, the screen state on picks and
// steps, the refresh on roster and gear changes, and the skill rows, learning and upgrading.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/engine/Text.h"

#include <map>

#include "platform/engine/Button.h"
#include "ui/game/widgets/InfiniteItemPanel.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "heroes/GearSharedDataInternal.h"
#include "app/services/ScriptingTag.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "screens/heroes/HeroDetailSkillsUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/UseItemsUI.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/widgets/UIAssetImage.h"
#include "ui/windows/widgets/UIGreyscaleController.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Slider.h"
#include "records/StringUtil.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon {
namespace {

using herotest::Hero;
using herotest::SKILL;
using library::Value;

template <class T>
T Read(UIModelContextBase* pContext, const std::string& pKey) {
  T value{};
  EXPECT_TRUE(pContext != nullptr && pContext->SearchWithKey(pKey, value, false)) << pKey;
  return value;
}

bool Has(UIModelContextBase* pContext, const std::string& pKey) { return pContext->Blackboard().contains(pKey); }

class HeroDetailUITest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"FRONT", "Front"}, {"MIDDLE", "Middle"}, {"BACK", "Back"}, {"SKILL_DESC", "Hits hard"}});
    service->runner = h.taskRunner;
    service->roster = roster;
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<mercenary::IMercenaryManager>(service);
    container.BindInstance<ISquadRoster>(service);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    gearRecord = std::make_shared<gear::GearSharedDataInternal>(gameData);
    h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gearRecord));
    HeroWindowScenes::Register();
  }
  void TearDown() override {
    window = nullptr;
    UIUtils::SetSpriteSwap(nullptr);
    GameWindowFixture::TearDown();
  }
  HeroDetailUI* Open(int32_t pId, bool pShowAll = false) {
    auto data = std::make_shared<HeroDetailUIData>(gameData->Row(pId), roster->GetMercenaryInstance(pId));
    data->SetShowAll(pShowAll);
    Stack()->OpenWindow(data);
    Settle(20);
    window = Top<HeroDetailUI>("HUD");
    return window;
  }
  UIModelContextBase* Main() const { return window->MainContext.Get(); }
  UIModelContextBase* SkillRow() const { return window->SkillsModule->SkillArray->GetItem<UIModelContextBase>(0); }
  std::vector<int32_t> StripIds() const {
    std::vector<int32_t> ids;
    Value rows;
    Main()->SearchWithKey("OtherMercs", rows, false);
    if (const auto list = rows.GetIf<library::ValueListPtr>()) {
      for (const Value& row : **list) {
        const auto entry = row.GetIf<library::ValueDictionaryPtr>();
        const Value* context = entry ? (*entry)->TryGet("Context") : nullptr;
        const auto record = context ? context->AsRecord<const data::MercenaryData>() : nullptr;
        ids.push_back(record ? record->Id : -1);
      }
    }
    return ids;
  }
  void Publish() { h.dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY)->SetData(roster); }
  // Presses a button of the first skill row, shown under the row's "ProgressState" pState; false
  // when the row does not show it.
  bool PressSkill(const std::string& pState, const char* pButton) {
    Settle(1);
    UIModelContextBase* row = SkillRow();
    engine::Transform* control =
        row != nullptr ? row->transform()->Find(std::string(HeroDetailUI::SKILL_PROGRESS_STATES) + "/" + pState + "/" + pButton) : nullptr;
    if (control == nullptr || !control->gameObject()->activeInHierarchy()) return false;
    return ::vyk::testing::UIProbe::Press(*control->gameObject(), "");
  }
  bool PressUpgrade() { return PressSkill("Default", HeroDetailUI::UPGRADE_SKILL_BUTTON); }
  bool PressLearn() { return PressSkill("NotLearned", HeroDetailUI::LEARN_BUTTON); }

  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
  std::shared_ptr<herotest::Purse> purse = std::make_shared<herotest::Purse>();
  std::shared_ptr<herotest::Service> service = std::make_shared<herotest::Service>();
  std::shared_ptr<gear::GearSharedDataInternal> gearRecord;
  HeroDetailUI* window = nullptr;
};

TEST_F(HeroDetailUITest, ANotOwnedMercenaryShowsZerosItsGraphAndItsSkillAtTheUnlockCost) {
  ASSERT_NE(Open(10), nullptr);
  EXPECT_EQ(Read<std::string>(Main(), "OwnedState"), "NotOwned");
  EXPECT_FALSE(Read<bool>(Main(), "IsOwned"));
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "0");
  EXPECT_EQ(Read<std::string>(Main(), "ExpAmount"), "0");
  EXPECT_EQ(Read<std::string>(Main(), "MaxExpAmount"), "0");
  EXPECT_EQ(Read<float>(Main(), "LevelProgress"), 0.0F);
  EXPECT_EQ(Read<int64_t>(Main(), "TroopLimit"), 0);
  EXPECT_FALSE(Read<bool>(Main(), "BreadCrumbState"));
  // Mercenary 10 needs no intel at all: the slider shows 0, not infinity or NaN.
  EXPECT_EQ(Read<int32_t>(Main(), "IntelRequired"), 0);
  EXPECT_EQ(Read<double>(Main(), "IntelProgressSlider"), 0.0);
  EXPECT_TRUE(Has(Main(), "GraphData"));
  // The graph shows one row per category, each with its share in per cent.
  const auto graph = Read<library::ValueListPtr>(Main(), "GraphData");
  ASSERT_TRUE(graph);
  engine::Transform* graphRows = window->transform()->Find("CombatGraph");
  ASSERT_NE(graphRows, nullptr);
  std::vector<std::string> shares;
  for (int i = 0; i < graphRows->childCount(); ++i) {
    engine::GameObject* shown = graphRows->GetChild(i)->gameObject();
    if (shown->activeSelf()) shares.push_back(shown->transform()->Find("Share")->gameObject()->GetComponent<engine::Text>()->text());
  }
  std::vector<std::string> expected;
  for (const Value& entry : *graph) {
    double ratio = 0;
    ASSERT_TRUE(entry.AsDictionary()->at("CategoryRatio").TryConvertTo(ratio));
    expected.push_back(GameText::GetAmountStringOf(ratio * 100.0) + "%");
  }
  EXPECT_EQ(shares, expected);
  EXPECT_FALSE(Main()->GetContextInstanceData<std::shared_ptr<const IPlayerMercenary>>());

  UIModelContextBase* row = SkillRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Read<std::string>(row, "State"), "MercenaryNotOwnedState");
  EXPECT_TRUE(Read<bool>(row, "CanUpgradeBasedOnHeroLevel"));
  EXPECT_EQ(Read<int32_t>(row, "SkillLevel"), 0);
  EXPECT_EQ(Read<int32_t>(row, "NextLevel"), 1);
  EXPECT_EQ(Read<std::string>(row, "ProgressState"), "NotLearned");
  EXPECT_EQ(Read<int32_t>(row, "MaxLevel"), 3);
  EXPECT_EQ(Read<std::string>(row, "DescriptionTextNextLevel"), "Hits hard") << "the description at the maximum level";
  const auto costs = Read<library::ValueListPtr>(row, "PrereqItemList");
  ASSERT_TRUE(costs);
  ASSERT_EQ(costs->size(), 1U);
  EXPECT_EQ((*costs)[0].GetIf<library::ValueDictionaryPtr>()->get()->at("RequiredAmount"), Value(int64_t{50}));
  EXPECT_EQ(Read<std::string>(row, "ScriptingTagByIndex"), "SkillSlot_0");
}

TEST_F(HeroDetailUITest, AnOwnedMercenaryShowsItsLevelRowAndAZeroRequirementRowShowsNoProgress) {
  roster->Add(11, 2, 50);
  purse->amounts[{3, 11}] = 5;
  ASSERT_NE(Open(11), nullptr);
  EXPECT_EQ(Read<std::string>(Main(), "OwnedState"), "Owned");
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "2");
  EXPECT_EQ(Read<std::string>(Main(), "MaxLevel"), "5");
  EXPECT_EQ(Read<std::string>(Main(), "MaxExpAmount"), "200");
  EXPECT_FLOAT_EQ(Read<float>(Main(), "LevelProgress"), 0.25F);
  EXPECT_EQ(Read<int64_t>(Main(), "TroopLimit"), 20);
  EXPECT_EQ(Read<int64_t>(Main(), "IntelOwned"), 5);
  EXPECT_DOUBLE_EQ(Read<double>(Main(), "IntelProgressSlider"), 0.25);
  EXPECT_EQ(Read<std::string>(Main(), "PositionState"), "Middle");
  EXPECT_EQ(Read<std::string>(Main(), "TargetState"), "Back");
  // Level 4 of the progression needs 0 experience: no division by zero.
  roster->heroes[11]->level = 4;
  Publish();
  EXPECT_EQ(Read<float>(Main(), "LevelProgress"), 0.0F);
  EXPECT_EQ(Read<std::string>(Main(), "MaxExpAmount"), "0");
}

// Game data that lacks what the window looks up: mercenary 16 is held at level 1, but its
// progression (77) is stored without level rows. The window still opens and shows what it can
// (the level, the positions, the owned state), with an error line for each failed look-up, and
// goes on refreshing when the roster changes.
TEST_F(HeroDetailUITest, AMercenaryWithoutLevelRowsShowsWhatItCanWithAnErrorLineAndStillRefreshes) {
  data::MercenariesData root;
  for (const data::MercenaryData* record : gameData->mercenaries->GetMercenaries()) root.mercenaries.push_back(*record);
  data::MercenaryData anna = *gameData->Row(11);
  anna.Id = 16;
  anna.ProgressionId = 77;
  root.mercenaries.push_back(anna);
  root.levelDataByProgressionId[50] = *gameData->mercenaries->GetLevelDataFromProgessionId(50);
  root.levelDataByProgressionId[77] = std::nullopt;  // the key, without rows
  gameData->mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  std::vector<std::string> errors;
  const auto oldSink = Debug::SetSink([&errors](LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
    if (pLevel == LogLevel::Error && pFilter == "Heroes") errors.emplace_back(pText);
  });
  roster->Add(16, 1, 30);
  ASSERT_NE(Open(16), nullptr) << "the window did not open";
  const auto text = [this](const char* pName) {
    return ::vyk::testing::UIProbe::LabelText(*window->transform(), std::string(HeroDetailUI::DETAILS) + "/" + pName);
  };
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "1");
  EXPECT_EQ(Read<std::string>(Main(), "MaxLevel"), "0") << "no maximum level is known";
  EXPECT_EQ(Read<std::string>(Main(), "MaxExpAmount"), "0");
  EXPECT_EQ(Read<int64_t>(Main(), "TroopLimit"), 0);
  EXPECT_EQ(text("Level"), "1/0");
  EXPECT_EQ(text("Position"), "Middle");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), std::string(HeroDetailUI::DETAILS) + "/OwnedStates"), "Owned ");
  ASSERT_FALSE(errors.empty()) << "the failed look-up is not told";
  EXPECT_NE(errors.front().find("maximum level"), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find("77"), std::string::npos) << errors.front();

  // The roster changes: the window refreshes.
  roster->heroes[16]->level = 3;
  Publish();
  Settle(2);
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "3");
  EXPECT_EQ(text("Level"), "3/0");
  Debug::SetSink(oldSink);
}

// The window shows what it writes: the level of the maximum, the positions, the troop limit, the
// intel gathered of the required with its bar, and the owned state and the rescue mark.
TEST_F(HeroDetailUITest, TheDetailsShowTheLevelPositionsTroopsIntelAndOwnedState) {
  roster->Add(11, 2, 50);
  purse->amounts[{3, 11}] = 5;
  ASSERT_NE(Open(11), nullptr);
  const auto text = [this](const char* pName) {
    return ::vyk::testing::UIProbe::LabelText(*window->transform(), std::string(HeroDetailUI::DETAILS) + "/" + pName);
  };
  EXPECT_EQ(text("Level"), "2/5");
  EXPECT_EQ(text("Position"), "Middle");
  EXPECT_EQ(text("Target"), "Back");
  EXPECT_EQ(text("TroopLimit"), "20");
  EXPECT_EQ(text("Intel"), "5/20");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), std::string(HeroDetailUI::DETAILS) + "/OwnedStates"), "Owned ");
  engine::Transform* bar = window->transform()->Find(std::string(HeroDetailUI::DETAILS) + "/IntelBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Slider>()->value(), 0.25F);
  engine::Transform* rescue = window->transform()->Find(std::string(HeroDetailUI::DETAILS) + "/Rescuable/Mark");
  ASSERT_NE(rescue, nullptr);
  EXPECT_FALSE(rescue->gameObject()->activeSelf()) << "an owned mercenary is not rescued";
  Stack()->CloseAll("HUD");
  Settle(3);
  ASSERT_NE(Open(12), nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), std::string(HeroDetailUI::DETAILS) + "/OwnedStates"), "NotOwned ");
  EXPECT_EQ(text("Level"), "0/" + Read<std::string>(Main(), "MaxLevel"));
}

// The portrait draws with the desaturation material of its own graphic: a mercenary not owned
// shows the share of its intel gathered (never more than whole colour), an owned one whole colour,
// and gaining it colours the portrait at once.
TEST_F(HeroDetailUITest, ThePortraitGreysANotOwnedMercenaryByItsIntelAndColoursItOnceOwned) {
  // The build ships the desaturation shader (the window system's loader makes it known).
  engine::Shader::Include(UIColorDesaturationController::SHADER_NAME, {UIColorDesaturationController::SATURATION_PROPERTY});
  struct Case {
    int64_t intel;
    float saturation;
  };
  for (const Case& c : {Case{0, 0.0F}, Case{5, 0.25F}, Case{30, 1.0F}}) {
    SCOPED_TRACE(c.intel);
    purse->amounts[{3, 11}] = c.intel;
    ASSERT_NE(Open(11), nullptr);
    engine::Transform* portrait = window->transform()->Find(HeroDetailUI::PORTRAIT);
    ASSERT_NE(portrait, nullptr);
    auto* image = portrait->gameObject()->GetComponent<UIAssetImage>();
    ASSERT_NE(image, nullptr);
    const std::shared_ptr<engine::Material>& material = image->material();
    ASSERT_TRUE(image->hasOwnMaterial()) << "the copied window's graphic draws with its own material";
    EXPECT_EQ(material->shader()->name(), UIColorDesaturationController::SHADER_NAME);
    EXPECT_FLOAT_EQ(material->GetFloat(UIColorDesaturationController::SATURATION_PROPERTY), c.saturation);
    window->CloseWindow();
    Settle(20);
  }
  purse->amounts[{3, 11}] = 5;
  ASSERT_NE(Open(11), nullptr);
  auto* image = window->transform()->Find(HeroDetailUI::PORTRAIT)->gameObject()->GetComponent<UIAssetImage>();
  roster->Add(11, 2, 50);
  Publish();
  Settle(2);
  EXPECT_FLOAT_EQ(image->material()->GetFloat(UIColorDesaturationController::SATURATION_PROPERTY), 1.0F);
}

TEST_F(HeroDetailUITest, PositionsOutsideTheFourShowTheFrontText) {
  EXPECT_EQ(HeroDetailUI::GetPositionLocRef(4), "FRONT");
  EXPECT_EQ(HeroDetailUI::GetPositionLocRef(-1), "FRONT");
  EXPECT_EQ(HeroDetailUI::GetPositionLocRef(3), "ANY_TEXT");
  ASSERT_NE(Open(12), nullptr);
  EXPECT_EQ(Read<std::string>(Main(), "PositionState"), "Front") << "mercenary 12 prefers position 4";
  EXPECT_EQ(Read<std::string>(Main(), "TargetState"), "Front") << "and targets position -1";
}

TEST_F(HeroDetailUITest, TheStripListsOwnedThenRescueThenIntelEachByRarityAndFindsTheShownOne) {
  roster->Add(10, 1);
  roster->Add(13, 1);
  roster->rescuable = {12};
  purse->amounts[{3, 11}] = 1;
  ASSERT_NE(Open(11), nullptr);
  // Owned 13 (rarity 2) before 10 (rarity 1); rescue 12; intel 11; 14 and 15 are turrets, never listed.
  EXPECT_EQ(StripIds(), (std::vector<int32_t>{13, 10, 12, 11}));
  EXPECT_EQ(window->MercIndex(), 3);
  window->UpdateInit(gameData->Row(10), false);
  EXPECT_EQ(window->MercIndex(), 1);
  window->UpdateInit(gameData->Row(12), false);
  EXPECT_EQ(window->MercIndex(), 2) << "first of the rescue group after two owned";
}

// The strip opens scrolled to the shown mercenary, also when its rows reach the strip after the
// window's start: the last of four entries in a strip one entry wide is in view.
TEST_F(HeroDetailUITest, TheStripOpensOnTheShownMercenaryEvenAtTheEndOfItsRows) {
  roster->Add(10, 1);
  roster->Add(13, 1);
  roster->rescuable = {12};
  purse->amounts[{3, 11}] = 1;
  ASSERT_NE(Open(11), nullptr);
  ASSERT_EQ(StripIds(), (std::vector<int32_t>{13, 10, 12, 11}));
  ASSERT_EQ(window->MercIndex(), 3);
  auto* viewport = dynamic_cast<engine::RectTransform*>(window->transform()->Find(HeroDetailUI::MERC_STRIP));
  ASSERT_NE(viewport, nullptr);
  engine::Vector3 corners[4];
  viewport->GetWorldCorners(corners);
  const float left = std::min(corners[0].x, corners[2].x);
  const float right = std::max(corners[0].x, corners[2].x);
  std::vector<std::string> seen;
  bool inView = false;
  for (engine::GameObject* entry : ::vyk::testing::UIProbe::ShownChildren(*window->MercPanel->transform())) {
    std::shared_ptr<const data::MercenaryData> record;
    auto* context = entry->GetComponent<UIModelContextBase>();
    if (context == nullptr || !context->SearchWithKey("Context", record, false) || !record) continue;
    const float x = ::vyk::testing::UIProbe::Centre(*entry).x;
    seen.push_back(fmt::format("{} at {}", record->Id, x));
    inView = inView || (record->Id == 11 && x >= left && x <= right);
  }
  EXPECT_TRUE(inView) << "the strip spans " << left << " to " << right << "; its entries: " << fmt::format("{}", fmt::join(seen, ", "));
  // The strip scrolls sideways only: its row of entries stands within its top and bottom edges.
  const float bottom = std::min(corners[0].y, corners[2].y);
  const float top = std::max(corners[0].y, corners[2].y);
  auto* row = dynamic_cast<engine::RectTransform*>(window->MercPanel->transform());
  ASSERT_NE(row, nullptr);
  engine::Vector3 rowCorners[4];
  row->GetWorldCorners(rowCorners);
  EXPECT_GE(std::min(rowCorners[0].y, rowCorners[2].y), bottom - 1.0F) << "the strip's bottom is at " << bottom;
  EXPECT_LE(std::max(rowCorners[0].y, rowCorners[2].y), top + 1.0F) << "the strip's top is at " << top;
}

TEST_F(HeroDetailUITest, SteppingWrapsOverTheNotOwnedListAndDoesNothingForAnOwnedMercenary) {
  roster->Add(13, 1);
  ASSERT_NE(Open(11, true), nullptr);
  // Not owned, all shown (ShowAll): 11 (rarity 5), 12 (3), 10 (1).
  ASSERT_EQ(StripIds(), (std::vector<int32_t>{13, 11, 12, 10}));
  window->ShuffleToMercOffset(-1);
  EXPECT_EQ(window->ShownMercenary()->Id, 10) << "-1 from the first is the last";
  window->ShuffleToMercOffset(1);
  EXPECT_EQ(window->ShownMercenary()->Id, 11) << "+1 from the last is the first";
  window->ShuffleToMercOffset(7);
  EXPECT_EQ(window->ShownMercenary()->Id, 12) << "an offset past the length wraps too";
  window->UpdateInit(gameData->Row(13), false);
  window->ShuffleToMercOffset(1);
  EXPECT_EQ(window->ShownMercenary()->Id, 13);
  EXPECT_NE(window->ShownInstance(), nullptr);
}

TEST_F(HeroDetailUITest, AStripPickKeepsTheOpenScreenAndTheArrowsReturnToTheDefault) {
  ASSERT_NE(Open(11, true), nullptr);
  StatefulObject* screens = window->MainScreenStateController.Get();
  ASSERT_NE(screens, nullptr);
  int resets = 0;
  const uint64_t listener = HeroDetailUI::OnDidSelectAnotherMerc().AddListener([&resets] { ++resets; });
  screens->SetState("Skills");
  // The strip's entry of mercenary 12, pressed.
  engine::GameObject* pick = nullptr;
  for (engine::GameObject* entry : ::vyk::testing::UIProbe::ShownChildren(*window->MercPanel->transform())) {
    std::shared_ptr<const data::MercenaryData> record;
    auto* context = entry->GetComponent<UIModelContextBase>();
    if (context != nullptr && context->SearchWithKey("Context", record, false) && record && record->Id == 12) pick = entry;
  }
  ASSERT_NE(pick, nullptr) << "an entry of mercenary 12";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*pick, ""));
  Settle(2);
  EXPECT_EQ(window->ShownMercenary()->Id, 12);
  EXPECT_EQ(screens->CurrentStateName(), "Skills");
  EXPECT_EQ(resets, 1) << "the pick is announced";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), HeroDetailUI::NEXT_BUTTON));
  Settle(2);
  EXPECT_EQ(screens->CurrentStateName(), "Overview");
  EXPECT_EQ(resets, 1) << "an arrow is no pick";
  HeroDetailUI::OnDidSelectAnotherMerc().RemoveListener(listener);
}

// The strip on the window: its entries show the listed mercenaries and a press on one shows it;
// the arrows step through the list.
TEST_F(HeroDetailUITest, TheStripsEntriesAndArrowsArePressable) {
  roster->Add(13, 1);
  ASSERT_NE(Open(11, true), nullptr);
  ASSERT_EQ(StripIds(), (std::vector<int32_t>{13, 11, 12, 10}));
  ASSERT_NE(window->MercPanel.Get(), nullptr) << "the strip is on the window";
  engine::Transform* panel = window->MercPanel->transform();
  EXPECT_TRUE(panel->IsChildOf(window->transform())) << "the window's own strip";
  engine::Transform* next = window->transform()->Find(HeroDetailUI::NEXT_BUTTON);
  ASSERT_NE(next, nullptr);
  // The previous arrow is the next arrow's picture mirrored: its top-left corner shows the
  // picture's top-right one.
  engine::Transform* previous = window->transform()->Find(HeroDetailUI::PREVIOUS_BUTTON);
  ASSERT_NE(previous, nullptr);
  for (auto* arrow : {previous, next}) static_cast<engine::RectTransform*>(arrow)->SetSizeDelta({40, 60});
  const auto& mirrored = previous->gameObject()->GetComponent<engine::Image>()->meshVertices();
  const auto& plain = next->gameObject()->GetComponent<engine::Image>()->meshVertices();
  ASSERT_EQ(mirrored.size(), 4u);
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_NE(plain[0].position, plain[1].position) << "a picture with a width";
  EXPECT_EQ(mirrored[0].position, plain[1].position);
  EXPECT_EQ(mirrored[1].position, plain[0].position);
  EXPECT_EQ(mirrored[0].uv0, plain[0].uv0) << "the picture's corners stay; the places swap";
  // The portrait keeps the proportions of the texture it shows.
  engine::Transform* portrait = window->transform()->Find("Portrait");
  ASSERT_NE(portrait, nullptr);
  auto wide = std::make_shared<engine::Texture2D>("wide", "");
  wide->SetSize(512, 256);
  portrait->gameObject()->GetComponent<engine::RawImage>()->SetTexture(wide);
  Settle(1);
  EXPECT_FLOAT_EQ(portrait->gameObject()->GetComponent<engine::AspectRatioFitter>()->aspectRatio(), 2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*next->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(window->ShownMercenary()->Id, 12) << "the next one of the list";
  // The strip's first entry is the owned 13: its press shows it.
  engine::Button* pick = nullptr;
  for (int i = 0; i < panel->childCount() && pick == nullptr; ++i) {
    engine::GameObject* entry = panel->GetChild(i)->gameObject();
    auto* context = entry->GetComponent<UIModelContextBase>();
    std::shared_ptr<const data::MercenaryData> record;
    if (context != nullptr) context->SearchWithKey("Context", record, false);
    if (entry->activeInHierarchy() && record && record->Id == 13) pick = entry->GetComponent<engine::Button>();
  }
  ASSERT_NE(pick, nullptr) << "an entry of mercenary 13";
  // The strip's rows came through its bound list view; the entry shows the owned level.
  auto* level = pick->transform()->Find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->gameObject()->GetComponent<engine::Text>()->text(), "1");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*pick->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(window->ShownMercenary()->Id, 13) << "the pressed entry's mercenary";
  // The strip's left shade is clear at the strip's start and shades in as the strip scrolls on.
  auto* strip = window->transform()->Find(HeroDetailUI::MERC_STRIP)->gameObject()->GetComponent<engine::ScrollRect>();
  engine::Transform* shadeObject = strip->transform()->Find(HeroDetailUI::STRIP_SHADE);
  ASSERT_NE(shadeObject, nullptr);
  auto* shade = shadeObject->gameObject()->GetComponent<engine::Image>();
  strip->SetHorizontalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(shade->color().w, 0);
  strip->SetHorizontalNormalizedPosition(0.05f);
  EXPECT_NEAR(shade->color().w, 0.5f, 1e-5) << "half way into its range";
  strip->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(shade->color().w, 1);
}

// The strip's viewport reports its resizes: a wider strip gets more entries, a narrower one fewer.
// Each strip entry is framed by the border its mercenary's display package names.
TEST_F(HeroDetailUITest, EachStripEntryIsFramedByItsMercenarysBorder) {
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  roster->Add(13, 1);
  ASSERT_NE(Open(11, true), nullptr);
  ASSERT_EQ(StripIds(), (std::vector<int32_t>{13, 11, 12, 10}));
  std::vector<std::string> frames;
  std::vector<std::string> expected;
  engine::Transform* panel = window->MercPanel->transform();
  for (int i = 0; i < panel->childCount(); ++i) {
    engine::Transform* entry = panel->GetChild(i);
    auto* context = entry->gameObject()->GetComponent<UIModelContextBase>();
    std::shared_ptr<const data::MercenaryData> record;
    if (!entry->gameObject()->activeInHierarchy() || context == nullptr || !context->SearchWithKey("Context", record, false) ||
        !record) {
      continue;
    }
    frames.push_back(::vyk::testing::UIProbe::ShownSprite(*entry, "Frame"));
    expected.push_back("border_" + std::to_string(record->Id));
  }
  ASSERT_FALSE(frames.empty()) << "the strip shows entries";
  EXPECT_EQ(frames, expected);
}

TEST_F(HeroDetailUITest, TheStripRecountsItsEntriesWhenItsViewportIsResized) {
  ASSERT_NE(Open(11, true), nullptr);
  engine::Transform* panel = window->MercPanel->transform();
  auto* viewport = dynamic_cast<engine::RectTransform*>(window->transform()->Find(HeroDetailUI::MERC_STRIP));
  ASSERT_NE(viewport, nullptr);
  const auto entries = [&] {
    int count = 0;
    for (int i = 0; i < panel->childCount(); ++i) count += panel->GetChild(i)->gameObject()->GetComponent<InfiniteItem>() != nullptr;
    return count;
  };
  const engine::Vector2 size = viewport->sizeDelta();
  ASSERT_EQ(size.x, 100) << "the strip's own width";
  EXPECT_EQ(entries(), 3) << "a 100-wide strip needs one, plus one on each side";
  viewport->SetSizeDelta({600, size.y});
  Settle(3);
  const int wide = entries();
  // An entry is 120 wide: a 600-wide strip needs five, plus one on each side.
  EXPECT_EQ(wide, 7);
  viewport->SetSizeDelta({240, size.y});
  Settle(3);
  EXPECT_EQ(entries(), 4) << "a 240-wide strip needs two, plus one on each side";
}

TEST_F(HeroDetailUITest, RosterAndGearChangesRefreshTheWindowAndALeavingMercenaryKeepsTheLastInstance) {
  roster->Add(11, 2);
  ASSERT_NE(Open(11), nullptr);
  auto replaced = roster->Add(11, 3);
  replaced->slots = {{0, 501}};
  Publish();
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "3");
  // The equipment panel was set up again with the fresh mercenary: its slot reads the piece once the gear list names it.
  UIArray* slots = window->EquipmentModule->SlotsArray.Get();
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(Read<std::string>(slots->GetItem<UIModelContextBase>(0), "State"), "Default");
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(501, 3, 2, 11, 1)});
  h.dataCenter->GetDataContainer<GearSharedData>(GearSharedData::KEY)->SetData(gearRecord);
  EXPECT_TRUE(slots->GetItem<UIModelContextBase>(0)->Blackboard().contains("ContextInstance"));
  roster->heroes.clear();
  Publish();
  EXPECT_EQ(Read<std::string>(Main(), "OwnedState"), "Owned") << "the last player mercenary the window saw stays";
  EXPECT_EQ(Read<std::string>(Main(), "Level"), "3");
}

// The window the stack shows is a copy of its template: its equipment panel fills the copy's rows.
TEST_F(HeroDetailUITest, EachEquipmentSlotRowCarriesTheScriptingTagOfItsIndex) {
  roster->Add(11, 2);
  ASSERT_NE(Open(11), nullptr);
  UIArray* slots = window->EquipmentModule->SlotsArray.Get();
  ASSERT_NE(slots, nullptr);
  Settle(3);
  std::vector<std::string> ids;
  for (int32_t i = 0; i < slots->CollectionCount(); ++i) {
    auto* row = slots->GetItem<UIModelContextBase>(i);
    if (row == nullptr || !row->gameObject()->activeSelf()) continue;
    EXPECT_TRUE(row->transform()->IsChildOf(window->transform())) << "the shown window's own slot rows, not its template's";
    auto* tag = row->GetComponentInChildren<ScriptingTag>(true);
    ids.push_back(tag != nullptr ? tag->LocalTagId : "(no tag)");
  }
  ASSERT_FALSE(ids.empty()) << "the hero's gear slots are listed";
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], "SlotContainer_" + std::to_string(i));
}

// The equipment panel shows the state its controls put it in: a press on an empty slot lists the
// pieces that fit it, a press on a listed piece shows that piece with its equip control, and the
// equip control sends the piece into the slot.
TEST_F(HeroDetailUITest, TheEquipmentPanelShowsThePiecesOfAPressedSlotAndThenTheChosenPiece) {
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(201, 1, 0, 0, 1), std::make_shared<gear::GearInstanceData>(202, 2, 0, 0, 1)});
  roster->Add(11, 2);
  ASSERT_NE(Open(11), nullptr);
  Settle(3);
  engine::Transform* equipment = window->transform()->Find("Equipment");
  ASSERT_NE(equipment, nullptr);
  const auto panelShows = [&] { return ::vyk::testing::UIProbe::ShownStates(*equipment, "PanelStates"); };
  EXPECT_EQ(panelShows(), "Default ");
  UIArray* slots = window->EquipmentModule->SlotsArray.Get();
  ASSERT_NE(slots, nullptr);
  auto* weaponSlot = slots->GetItem<UIModelContextBase>(0);
  ASSERT_NE(weaponSlot, nullptr);
  // The slot shows it is empty and can take a piece (a level-2 hero; the slot opens at 1).
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*weaponSlot->transform(), "States"), "EmptyState ");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*weaponSlot->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(panelShows(), "Inventory ") << "an empty slot lists the pieces that fit it";
  engine::Transform* pieces = equipment->Find("PanelStates/Inventory/Pieces");
  ASSERT_NE(pieces, nullptr);
  std::vector<engine::Transform*> listed;
  for (int i = 0; i < pieces->childCount(); ++i) {
    if (pieces->GetChild(i)->gameObject()->activeSelf()) listed.push_back(pieces->GetChild(i));
  }
  ASSERT_EQ(listed.size(), 1U) << "the weapon alone, not the armour";
  const auto shown = [](const engine::Transform& pRoot, const std::string& pPath) -> std::string {
    engine::Transform* part = pRoot.Find(pPath);
    if (part == nullptr) return "(none)";
    return part->gameObject()->activeInHierarchy() ? part->gameObject()->GetComponent<engine::Text>()->text() : "(hidden)";
  };
  // A row binds to its own context at its start, a frame after the list made it.
  Settle(3);
  EXPECT_EQ(shown(*listed[0], "PieceLevel"), "1") << "a listed piece shows its own level";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*listed[0]->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(panelShows(), "Details ") << "the chosen piece";
  engine::Transform* details = equipment->Find("PanelStates/Details");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*details, "ButtonStates"), "Equip ") << "a piece nobody wears";
  EXPECT_EQ(shown(*details, "Chosen/PieceLevel"), "1") << "the chosen piece's level";
  std::vector<engine::GameObject*> besideChosen;
  if (engine::Transform* others = details->Find("Pieces")) besideChosen = ::vyk::testing::UIProbe::ShownChildren(*others);
  ASSERT_EQ(besideChosen.size(), 1U) << "the pieces of the slot stay listed beside the chosen one";
  Settle(3);
  EXPECT_EQ(shown(*besideChosen[0]->transform(), "PieceLevel"), "1");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(std::string(HeroDetailUIData::SCENE_NAME) + "/Equipment/PanelStates/Details/ButtonStates/Equip/" +
                                             HeroDetailUI::EQUIP_BUTTON));
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0].first, 11);
  EXPECT_EQ(service->gear[0].second, (std::map<int32_t, int64_t>{{0, 201}}));
}

// ---- skills ----

TEST_F(HeroDetailUITest, SkillRowsFollowTheHeroLevelTheMaximumAndTheUnlockLevel) {
  struct Case {
    int32_t heroLevel;
    int32_t skillLevel;
    const char* state;
    bool canUpgrade;
    const char* missing;
    const char* progress;
    int64_t costShown;
    bool nextDescription;
  };
  purse->amounts[{1, 4}] = 1000;
  const Case cases[] = {
      {3, 2, "DefaultState", true, "CostsMetState", "Default", 30, true},
      {3, 3, "DefaultState", true, "CostsMetState", "MaxLevel", 30, false},
      {4, 3, "DefaultState", true, "CostsMetState", "MaxLevel", 30, false},
      {2, 2, "DefaultState", false, "CostsNotMetState", "Default", 30, true},
      {2, 0, "LearnState", true, "CostsMetState", "NotLearned", 50, true},
      {1, 0, "RequirementNotMetState", true, "CostsMetState", "NotLearned", 50, true},
  };
  auto hero = roster->Add(11, 1);
  ASSERT_NE(Open(11), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hero " << c.heroLevel << " skill " << c.skillLevel);
    hero->level = c.heroLevel;
    hero->skillLevels = {{SKILL, c.skillLevel}};
    Publish();
    UIModelContextBase* row = SkillRow();
    EXPECT_EQ(Read<std::string>(row, "State"), c.state);
    EXPECT_EQ(Read<bool>(row, "CanUpgradeBasedOnHeroLevel"), c.canUpgrade);
    EXPECT_EQ(Read<std::string>(row, "MissingRequirementState"), c.missing);
    EXPECT_EQ(Read<std::string>(row, "ProgressState"), c.progress);
    EXPECT_EQ(Read<bool>(row, "IsMaxLevel"), c.skillLevel == 3);
    const auto costs = Read<library::ValueListPtr>(row, "PrereqItemList");
    ASSERT_TRUE(costs && costs->size() == 1U);
    EXPECT_EQ((*costs)[0].GetIf<library::ValueDictionaryPtr>()->get()->at("RequiredAmount"), Value(c.costShown));
    EXPECT_EQ(Has(row, "DescriptionTextNextLevel"), c.nextDescription);
    EXPECT_EQ(Has(row, "SkillDefinitionID"), c.skillLevel > 0);
  }
}

TEST_F(HeroDetailUITest, ASkillAtLevelThreeOfAHeroAtLevelThreeCannotBeUpgradedEvenWithItsCostsMet) {
  purse->amounts[{1, 4}] = 1000;
  auto hero = roster->Add(11, 3);
  hero->skillLevels = {{SKILL, 2}};
  ASSERT_NE(Open(11), nullptr);
  // Level 2 of 3 at hero level 3: allowed; the same skill at level 2 of a level-2 hero is not.
  EXPECT_TRUE(Read<bool>(SkillRow(), "CanUpgradeBasedOnHeroLevel"));
  hero->level = 2;
  Publish();
  EXPECT_FALSE(Read<bool>(SkillRow(), "CanUpgradeBasedOnHeroLevel"));
  EXPECT_EQ(Read<std::string>(SkillRow(), "MissingRequirementState"), "CostsNotMetState");
}

TEST_F(HeroDetailUITest, ACostHeldExactlyIsMetAndOneShortIsNot) {
  auto hero = roster->Add(11, 3);
  hero->skillLevels = {{SKILL, 2}};
  purse->amounts[{1, 4}] = 30;
  ASSERT_NE(Open(11), nullptr);
  auto costs = Read<library::ValueListPtr>(SkillRow(), "PrereqItemList");
  EXPECT_EQ((*costs)[0].GetIf<library::ValueDictionaryPtr>()->get()->at("State"), Value(std::string("DefaultState")));
  EXPECT_EQ(Read<std::string>(SkillRow(), "MissingRequirementState"), "CostsMetState");
  purse->amounts[{1, 4}] = 29;
  Publish();
  costs = Read<library::ValueListPtr>(SkillRow(), "PrereqItemList");
  EXPECT_EQ((*costs)[0].GetIf<library::ValueDictionaryPtr>()->get()->at("State"), Value(std::string("PrerequisiteNotMetState")));
  EXPECT_EQ(Read<std::string>(SkillRow(), "MissingRequirementState"), "CostsNotMetState");
}

TEST_F(HeroDetailUITest, UpgradeAsksTheNextLevelAfterItsCostAndLearnAsksLevelOneAfterTheUnlockCost) {
  auto hero = roster->Add(11, 5);
  hero->skillLevels = {{SKILL, 2}};
  purse->amounts[{1, 4}] = 29;
  ASSERT_NE(Open(11), nullptr);
  HeroDetailSkillsUI* panel = window->SkillsModule.Get();
  int upgraded = 0;
  int learned = 0;
  panel->OnUpgradedSuccessfully = [&upgraded] { ++upgraded; };
  panel->OnLearnedSuccessfully = [&learned] { ++learned; };
  EXPECT_FALSE(PressLearn()) << "a learned skill offers no learn button";
  ASSERT_TRUE(PressUpgrade());
  EXPECT_TRUE(service->skills.empty()) << "29 coin do not pay the level-3 cost of 30";
  purse->amounts[{1, 4}] = 30;
  ASSERT_TRUE(PressUpgrade());
  ASSERT_EQ(service->skills, (std::vector<herotest::Service::SkillRequest>{{11, SKILL, 3}}));
  service->answer->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(4);
  EXPECT_EQ(upgraded, 0) << "a failed request runs no success callback";
  ASSERT_TRUE(PressUpgrade());
  service->answer->Set(nullptr);
  Settle(4);
  EXPECT_EQ(upgraded, 1);

  hero->skillLevels.clear();
  Publish();
  EXPECT_FALSE(PressUpgrade()) << "a skill not learned offers no upgrade button";
  purse->amounts[{1, 4}] = 49;
  ASSERT_TRUE(PressLearn());
  EXPECT_EQ(service->skills.size(), 2U) << "49 coin do not pay the unlock cost of 50";
  purse->amounts[{1, 4}] = 50;
  ASSERT_TRUE(PressLearn());
  ASSERT_EQ(service->skills.size(), 3U);
  EXPECT_EQ(service->skills.back(), (herotest::Service::SkillRequest{11, SKILL, 1}));
  service->answer->Set(nullptr);
  Settle(4);
  EXPECT_EQ(learned, 1);
  EXPECT_EQ(upgraded, 1);
}

// A skill at its maximum offers neither button; its handlers called anyway ask nothing (level 4
// has no cost row, and learning would put the skill back to level 1).
TEST_F(HeroDetailUITest, AMaximumSkillIsNotUpgradedAndALearnedSkillIsNotLearnedAgain) {
  auto hero = roster->Add(11, 5);
  hero->skillLevels = {{SKILL, 3}};
  purse->amounts[{1, 4}] = 1000;
  ASSERT_NE(Open(11), nullptr);
  EXPECT_FALSE(PressUpgrade());
  EXPECT_FALSE(PressLearn());
  HeroDetailSkillsUI* panel = window->SkillsModule.Get();
  panel->OnUpgradeButtonPressed(SkillRow());
  panel->OnLearnButtonPressed(SkillRow());
  EXPECT_TRUE(service->skills.empty());
  hero->skillLevels = {{SKILL, 1}};
  Publish();
  ASSERT_TRUE(PressUpgrade());
  EXPECT_EQ(service->skills, (std::vector<herotest::Service::SkillRequest>{{11, SKILL, 2}}));
}

// The level-up button opens the use-items window on the current stack, spending experience
// items on the shown mercenary.
TEST_F(HeroDetailUITest, TheLevelUpButtonOpensTheUseItemsWindowForTheShownMercenary) {
  InventoryWindowScenes::Register();
  roster->Add(11, 2);
  ASSERT_NE(Open(11), nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), HeroDetailUI::ADD_XP_BUTTON));
  Settle(20);
  auto* items = Top<UseItemsUI>("HUD");
  ASSERT_NE(items, nullptr) << "no use-items window opened";
  ASSERT_NE(items->Data(), nullptr);
  EXPECT_EQ(items->Data()->TargetID, 11);
  EXPECT_EQ(items->Data()->UseType, UseItemsUIData::UseItemsMode::AddHeroXp);
}

// The skill rows of the window the stack shows draw the hero's skill from its display package:
// the icon, the border and the background each take their entry; a skill without an icon hides
// the icon and keeps the other two.
TEST_F(HeroDetailUITest, TheShownWindowsSkillRowsDrawTheHerosSkillFromItsDisplayPackage) {
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  const auto withPackage = [this](std::vector<std::pair<std::string, std::string>> pEntries) {
    data::SkillDataRoot root = gameData->skills->Root();
    root.skillsById[SKILL]->DisplayPackage = herotest::Package(std::move(pEntries));
    gameData->skills = std::make_shared<const SkillGameData>(std::move(root));
  };
  const auto sprite = [this](const char* pPart) -> engine::Image* {
    UIModelContextBase* row = SkillRow();
    engine::Transform* part = row != nullptr ? row->transform()->Find(pPart) : nullptr;
    return part != nullptr ? part->gameObject()->GetComponent<engine::Image>() : nullptr;
  };
  withPackage({{"LocDescriptionReference", "SKILL_DESC"}, {"Icon", "SkillIcon_70"}, {"Border", "SkillBorder_70"},
               {"Background", "SkillBack_70"}});
  roster->Add(11, 3)->skillLevels = {{SKILL, 1}};
  ASSERT_NE(Open(11), nullptr);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy()) << "the stack shows the window";
  ASSERT_NE(SkillRow(), nullptr);
  EXPECT_TRUE(SkillRow()->transform()->IsChildOf(window->transform())) << "the shown window's own row";
  for (const auto& [part, expected] : {std::pair{"Icon", "SkillIcon_70"}, std::pair{"Border", "SkillBorder_70"},
                                       std::pair{"Background", "SkillBack_70"}}) {
    SCOPED_TRACE(part);
    engine::Image* image = sprite(part);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->gameObject()->activeInHierarchy());
    EXPECT_EQ(image->sprite(), expected);
  }
  EXPECT_TRUE(sprite("Icon")->enabled());
  window->CloseWindow();
  Settle(10);

  withPackage({{"LocDescriptionReference", "SKILL_DESC"}, {"Border", "SkillBorder_Plain"}, {"Background", "SkillBack_Plain"}});
  ASSERT_NE(Open(11), nullptr);
  EXPECT_FALSE(sprite("Icon")->enabled()) << "no icon: the icon is hidden";
  EXPECT_EQ(sprite("Border")->sprite(), "SkillBorder_Plain");
  EXPECT_EQ(sprite("Background")->sprite(), "SkillBack_Plain");
}

// A skill row tells the player what the skill does, its level of its maximum, what it waits for
// and what its next step costs: each cost's icon and the amount held of the amount asked.
TEST_F(HeroDetailUITest, ASkillRowShowsItsDescriptionLevelRequirementAndCosts) {
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  data::SkillDataRoot root = gameData->skills->Root();
  root.skillsById[SKILL]->DisplayPackage = herotest::Package({{"LocDescriptionReference", "SKILL_DESC"}, {"Icon", "SkillIcon_70"}});
  gameData->skills = std::make_shared<const SkillGameData>(std::move(root));
  const auto shown = [this](const std::string& pPath) -> std::string {
    engine::Transform* part = SkillRow()->transform()->Find(pPath);
    if (part == nullptr) return "(none)";
    if (!part->gameObject()->activeInHierarchy()) return "(hidden)";
    return part->gameObject()->GetComponent<engine::Text>()->text();
  };
  const auto costs = [this] {
    std::string seen;
    engine::Transform* list = SkillRow()->transform()->Find("Costs");
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      const engine::Transform& at = *row->transform();
      seen += ::vyk::testing::UIProbe::ShownSprite(at, "Icon/Image") + " " + ::vyk::testing::UIProbe::LabelText(at, "Amount/Label") + " " +
              ::vyk::testing::UIProbe::ShownStates(at, "States");
    }
    return seen;
  };
  purse->amounts[{1, 4}] = 10;
  auto hero = roster->Add(11, 3);
  hero->skillLevels = {{SKILL, 2}};
  ASSERT_NE(Open(11), nullptr);
  EXPECT_EQ(shown("Description/Label"), "Hits hard");
  EXPECT_EQ(shown("Level/Label"), "2/3");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*SkillRow()->transform(), "SkillStates"), "DefaultState ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*SkillRow()->transform(), "CostStates"), "CostsNotMetState ");
  EXPECT_EQ(shown("SkillStates/RequirementNotMetState/UnlockLevel/Label"), "(hidden)");
  // (The test's game data names no icon for the cost's resource: its image stays hidden.)
  EXPECT_EQ(costs(), "(hidden) 10/30 PrerequisiteNotMetState ");
  purse->amounts[{1, 4}] = 30;
  Publish();
  Settle(2);
  EXPECT_EQ(costs(), "(hidden) 30/30 DefaultState ") << "held exactly: met";
  // A hero below the skill's unlock level: the skill waits for level 2.
  hero->level = 1;
  hero->skillLevels = {{SKILL, 0}};
  Publish();
  Settle(2);
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*SkillRow()->transform(), "SkillStates"), "RequirementNotMetState ");
  EXPECT_EQ(shown("SkillStates/RequirementNotMetState/UnlockLevel/Label"), "2");
  EXPECT_EQ(shown("Level/Label"), "0/3");
}

// A strip entry marks the mercenary shown and tells one held from one not held; one not held
// shows the intel gathered towards it.
TEST_F(HeroDetailUITest, AStripEntryMarksTheShownMercenaryAndShowsTheIntelOfOneNotHeld) {
  // The strip's rows read the roster and the intel through the shared game systems, as in the client.
  UIModelContextBase::InitializeGameSystems();
  struct SystemsReset {
    ~SystemsReset() { UIModelContextBase::ResetGameSystems(); }
  } reset;
  roster->Add(13, 1);
  purse->amounts[{3, 11}] = 4;  // of the 20 it needs
  ASSERT_NE(Open(13, true), nullptr);
  engine::Transform* panel = window->MercPanel->transform();
  const auto entryOf = [&](int32_t pId) -> engine::GameObject* {
    for (int i = 0; i < panel->childCount(); ++i) {
      engine::GameObject* entry = panel->GetChild(i)->gameObject();
      auto* context = entry->GetComponent<UIModelContextBase>();
      std::shared_ptr<const data::MercenaryData> record;
      if (context != nullptr) context->SearchWithKey("Context", record, false);
      if (entry->activeInHierarchy() && record && record->Id == pId) return entry;
    }
    return nullptr;
  };
  const auto marked = [](engine::GameObject* pEntry) { return pEntry->transform()->Find("Shown/Mark")->gameObject()->activeSelf(); };
  const auto intel = [](engine::GameObject* pEntry) -> std::string {
    engine::Transform* label = pEntry->transform()->Find("Intel/Label");
    return label->gameObject()->activeInHierarchy() ? label->gameObject()->GetComponent<engine::Text>()->text() : "(hidden)";
  };
  engine::GameObject* held = entryOf(13);
  engine::GameObject* other = entryOf(11);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(marked(held));
  EXPECT_FALSE(marked(other));
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*held->transform(), "Ownership"), "OwnedState ");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*other->transform(), "Ownership"), "NotOwnedState ");
  EXPECT_EQ(intel(held), "(hidden)");
  EXPECT_EQ(intel(other), "4/20");
}

TEST_F(HeroDetailUITest, TheSkillPopupMapsTheSkillItsContextNamesAndNothingWithoutTheKeys) {
  roster->Add(11, 3)->skillLevels = {{SKILL, 1}};
  engine::GameObject* root = engine::GameObject::CreateUI("Popup");
  root->SetActive(false);
  SkillDetailsPopup::BuildContent(root);
  auto* popup = root->GetComponent<SkillDetailsPopup>();
  auto* asset = root->GetComponent<VariableContentAsset>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(asset, nullptr);
  root->SetActive(true);
  EXPECT_TRUE(popup->HasSubscribed()) << "content not loaded yet: it waits for it";
  ASSERT_TRUE(asset->OnContentDidLoad);
  asset->OnContentDidLoad();
  EXPECT_FALSE(popup->Context->Blackboard().contains("State")) << "no Owner/ID and SkillId: nothing";
  auto owner = std::make_shared<library::ValueDictionary>();
  owner->insert_or_assign("ID", Value(int32_t{11}));
  popup->Context->SetValue("Owner", Value(owner));
  popup->Context->SetValue("SkillId", Value(SKILL));
  asset->OnContentDidLoad();
  EXPECT_EQ(Read<std::string>(popup->Context.Get(), "State"), "DefaultState");
  EXPECT_EQ(Read<int32_t>(popup->Context.Get(), "SkillLevel"), 1);
  root->SetActive(false);
  EXPECT_FALSE(asset->OnContentDidLoad) << "disabling removes the subscription";
  root->SetActive(true);
  EXPECT_FALSE(asset->OnContentDidLoad) << "it subscribes once in its life";
  engine::DestroyImmediate(root);
}

// The popup takes away only its own content-loaded subscriber: one that was there before stays,
// and it is still called while the popup listens.
TEST_F(HeroDetailUITest, TheSkillPopupLeavesAnotherContentLoadedSubscriberInPlace) {
  engine::GameObject* root = engine::GameObject::CreateUI("Popup");
  root->SetActive(false);
  SkillDetailsPopup::BuildContent(root);
  auto* asset = root->GetComponent<VariableContentAsset>();
  ASSERT_NE(asset, nullptr);
  int others = 0;
  asset->OnContentDidLoad = [&others] { ++others; };
  root->SetActive(true);
  ASSERT_TRUE(asset->OnContentDidLoad);
  asset->OnContentDidLoad();
  EXPECT_EQ(others, 1) << "the earlier subscriber still hears the load";
  root->SetActive(false);
  ASSERT_TRUE(asset->OnContentDidLoad) << "the other subscriber stays";
  asset->OnContentDidLoad();
  EXPECT_EQ(others, 2);
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The window's experience bar and "current/next" label of the shown mercenary's level, its mark
// of a mercenary at its maximum level (5), and the unit capacity the mercenary will have there.
// Progression 50: level 1 needs 100, 2 needs 200, 3 needs 300, 4 needs nothing, 5 needs 500.
class HeroDetailProgressTest : public HeroDetailUITest {
 protected:
  void SetUp() override {
    HeroDetailUITest::SetUp();
    UIModelContextBase::InitializeGameSystems();
  }
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    HeroDetailUITest::TearDown();
  }
  std::string Label() const { return ::vyk::testing::UIProbe::LabelText(*window->transform(), HeroDetailUI::EXPERIENCE_LABEL); }
  float Bar() const {
    engine::Transform* found = window->transform()->Find(HeroDetailUI::EXPERIENCE_BAR);
    auto* slider = found != nullptr ? found->gameObject()->GetComponent<engine::Slider>() : nullptr;
    return slider != nullptr ? slider->value() : -1.0F;
  }
  std::string States() const { return ::vyk::testing::UIProbe::ShownStates(*window->transform(), HeroDetailUI::LEVEL_STATE); }
};

TEST_F(HeroDetailProgressTest, TheExperienceBarLabelAndLevelMarkShowTheShownMercenarysLevel) {
  struct Case {
    int32_t level;
    int64_t experience;
    std::string label;
    float bar;
    std::string states;
  };
  for (const Case& c : {Case{2, 50, "50/200", 0.25F, "DefaultState "}, Case{4, 30, "30/", 0.0F, "DefaultState "},
                        Case{5, 100, "100/500", 0.2F, "ReachedMaxLevelState "}}) {
    SCOPED_TRACE(c.level);
    roster->Add(11, c.level, c.experience);
    ASSERT_NE(Open(11), nullptr);
    Settle(2);
    EXPECT_EQ(Label(), c.label);
    EXPECT_FLOAT_EQ(Bar(), c.bar);
    EXPECT_EQ(States(), c.states);
    window->CloseWindow();
    Settle(20);
  }
}

TEST_F(HeroDetailProgressTest, ANotOwnedMercenaryShowsNoExperienceAndTheMarkFollowsARosterChange) {
  ASSERT_NE(Open(12), nullptr);
  Settle(2);
  EXPECT_EQ(Label(), "0/") << "level 0 has no requirement";
  EXPECT_FLOAT_EQ(Bar(), 0.0F);
  EXPECT_EQ(States(), "DefaultState ");
  roster->Add(12, 5, 0);
  Publish();
  Settle(2);
  EXPECT_EQ(Label(), "0/500");
  EXPECT_EQ(States(), "ReachedMaxLevelState ");
}

// A mercenary whose reference names it (the reference's hash is its id) is also built at its
// maximum level: the window shows the unit capacity it will lead there, and building it once
// does not make it build again on every frame.
TEST_F(HeroDetailProgressTest, TheMercenaryAtItsMaximumLevelShowsItsUnitCapacityThere) {
  gameData->WithUnits();
  data::MercenariesData root = gameData->mercenaries->Root();
  data::MercenaryData named = root.mercenaries.front();
  named.Reference = std::string("merc_ada");
  named.Id = StringUtil::GetStringHash("merc_ada");
  root.mercenaries.push_back(named);
  gameData->mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  roster->Add(named.Id, 2, 0);
  ASSERT_NE(Open(named.Id), nullptr);
  Settle(3);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), std::string(HeroDetailUI::MAX_LEVEL_MERCENARY) + "/TroopCapacity"),
            "50")
      << "level 5 leads 10 x 5 units";
  Value built;
  ASSERT_TRUE(Main()->SearchWithKey("MaxLevelMercenary", built, false));
  Settle(5);
  Value again;
  ASSERT_TRUE(Main()->SearchWithKey("MaxLevelMercenary", again, false));
  EXPECT_EQ(built, again) << "the same mercenary at the same level is not built anew";
  // A pick in the strip then shows a mercenary whose reference names none: the capacity of the
  // one shown before must not stay on the window.
  roster->Add(11, 2, 0);
  Publish();
  Settle(2);
  const auto pressEntryOf = [this](int32_t pId) {
    engine::GameObject* pick = nullptr;
    for (engine::GameObject* entry : ::vyk::testing::UIProbe::ShownChildren(*window->MercPanel->transform())) {
      std::shared_ptr<const data::MercenaryData> record;
      auto* context = entry->GetComponent<UIModelContextBase>();
      if (context != nullptr && context->SearchWithKey("Context", record, false) && record && record->Id == pId) pick = entry;
    }
    return pick != nullptr && ::vyk::testing::UIProbe::Press(*pick, "");
  };
  ASSERT_TRUE(pressEntryOf(11));
  Settle(3);
  ASSERT_EQ(window->ShownMercenary()->Id, 11);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), std::string(HeroDetailUI::MAX_LEVEL_MERCENARY) + "/TroopCapacity"),
            "");
  std::string capacity = "?";
  Main()->SearchWithKey("MaxLevelMercenary/TroopCapacity", capacity, true);
  EXPECT_EQ(capacity, "") << "no mercenary built at the maximum level";
  // And back to the named one: it is built again.
  ASSERT_TRUE(pressEntryOf(named.Id));
  Settle(3);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), std::string(HeroDetailUI::MAX_LEVEL_MERCENARY) + "/TroopCapacity"),
            "50");
}

}  // namespace
}  // namespace vyk::quillon
