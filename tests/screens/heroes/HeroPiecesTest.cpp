// The small pieces of the hero screens: star sprite names, a cost row with the player's amount,
// the skill icon view, the squad slot's bar and states, and the owned-mercenary item list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding/views/StatefulObject.h"
#include "core/DataCenter.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/heroes/HeroItems.h"
#include "screens/heroes/MercenaryInventoryDataProvider.h"
#include "screens/heroes/SkillViews.h"
#include "screens/heroes/SquadHeroItem.h"
#include "tests/binding/BindingFixture.h"
#include "tests/screens/heroes/HeroScreensSupport.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Each test starts from a new data center that holds the roster, with the data center and the game
// data also bound in the container. The tests then wire the pieces by hand and pass them the same
// game data and data center, so a mercenary added with roster->Add is one the providers and panels
// can find.
class HeroPiecesTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // DIVIDE_SYMBOL shapes the amounts compared below: 40 held of 100 reads "40/100".
    UseTexts({{"DIVIDE_SYMBOL", "{0}/{1}"}, {"TIER_TEXT", "T{0}"}});
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    // The roster is converted to a pointer to its base because the container is created for
    // MercenarySharedData. Readers look it up by that type and KEY.
    dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
  }
  void TearDown() override {
    // The fixture gives up its own reference before the data center is destroyed, and the base
    // fixture goes last, the reverse of SetUp.
    dataCenter.reset();
    library::DataCenter::Destroy();
    BindingFixture::TearDown();
  }
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  // Member initializers run in declaration order, so gameData has to stay above roster, which is
  // built from it.
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
};

TEST_F(HeroPiecesTest, StarSpritesByRankAndState) {
  struct Case {
    int32_t rank;
    bool active;
    const char* name;
  };
  // Ranks 0 and 1 share the first filled star, even when inactive, while ranks 3 and 5 turn gray
  // when inactive. The rows for 6 and -1 sit just outside the range that has a sprite.
  for (const Case& c : {Case{0, false, "1_fill_star"}, Case{1, false, "1_fill_star"}, Case{1, true, "1_fill_star"},
                        Case{2, true, "2_fill_star"}, Case{3, false, "3_gray_star"}, Case{5, true, "5_fill_star"},
                        Case{5, false, "5_gray_star"}, Case{6, true, ""}, Case{-1, false, ""}}) {
    EXPECT_EQ(HeroStarRankItem::GetStarSpriteName(c.rank, c.active), c.name) << c.rank << " " << c.active;
  }
}

TEST_F(HeroPiecesTest, ACostRowClampsTheShownAmountAndMarksAShortfall) {
  auto* row = MakeUI("Cost")->AddComponent<UISkillPrerequisiteModelContext>();
  // The Obtainable's last number is the price and the next argument is what the player holds.
  // Holding 150 against a price of 100 shows 100, the smaller of the two.
  row->Setup(data::Obtainable{1, 4, 100}, 150, gameData.get());
  std::string progress;
  row->SearchWithKey("ProgressText", progress, false);
  EXPECT_EQ(progress, "100/100");
  // A row that can be paid has no State entry at all, so readers must test for the key and not
  // expect a "met" value.
  EXPECT_FALSE(row->Blackboard().contains("State"));
  // The same row is set up again and again, so each Setup has to replace what the one before left
  // on the blackboard.
  row->Setup(data::Obtainable{1, 4, 100}, 40, gameData.get());
  row->SearchWithKey("ProgressText", progress, false);
  EXPECT_EQ(progress, "40/100");
  std::string state;
  row->SearchWithKey("State", state, false);
  EXPECT_EQ(state, "PrerequisiteNotMetState");
  // A fractional amount rounds half to even.
  for (const auto& [owned, shown] : {std::pair{40.5, "40/100"}, std::pair{41.5, "42/100"}}) {
    // Both halves are needed to pin the rule: rounding up would turn 40.5 into 41, and cutting off
    // the fraction would turn 41.5 into 41.
    row->Setup(data::Obtainable{1, 4, 100}, owned, gameData.get());
    row->SearchWithKey("ProgressText", progress, false);
    EXPECT_EQ(progress, shown) << owned;
  }
  // Holding exactly the price counts as enough. The row was short at 41.5 of 100 just before, so
  // State is still set here and this Setup has to remove it.
  row->Setup(data::Obtainable{1, 4, 1500}, 1500, gameData.get());
  row->SearchWithKey("ProgressText", progress, false);
  EXPECT_EQ(progress, "1,500/1,500") << "N0 groups thousands";
  EXPECT_FALSE(row->Blackboard().contains("State")) << "met again: the state goes";
  ASSERT_TRUE(row->Context());
  EXPECT_EQ(row->Context()->Amount, 1500);
}

TEST_F(HeroPiecesTest, AnIconViewOfASkillWithoutIconDisablesItsImage) {
  engine::GameObject* row = MakeUI("Skill");
  auto* context = row->AddComponent<UISkillModelContext>();
  engine::GameObject* object = MakeUI("Icon", row);
  // The object stays inactive while the view is wired, so Type and ImageComponent are already set
  // when it becomes active.
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  auto* view = object->AddComponent<UISkillSpriteView>();
  view->Type = UISkillSpriteView::SpriteType::Icon;
  view->ImageComponent = image;
  object->SetActive(true);
  Frame();
  auto skill = std::make_shared<data::SkillData>();
  skill->Id = 5;
  skill->DisplayPackage = herotest::Package({{"Icon", ""}});
  // A null instance means the player does not own the skill, so Owned() depends on the second
  // argument and not on the skill data.
  context->Setup(skill, nullptr);
  EXPECT_FALSE(context->Owned());
  for (int i = 0; i < 3; ++i) Frame();
  // Nothing here gives the view its context. It is found on the parent row, and the image then
  // follows the context's Setup within the three frames.
  ASSERT_EQ(view->GetModel(), context);
  EXPECT_FALSE(image->enabled()) << "the view follows its context's change";
  auto instance = std::make_shared<SkillInstance>(5, int64_t{2});
  // Setting up the same skill with an instance is enough to make it owned, and the level is read
  // from that instance.
  context->Setup(skill, instance);
  EXPECT_TRUE(context->Owned());
  EXPECT_EQ(context->ContextInstance()->level, 2);
}

TEST_F(HeroPiecesTest, ASquadSlotShowsItsTroopShareAndItsStates) {
  engine::GameObject* object = MakeUI("Slot");
  engine::GameObject* states = MakeUI("States", object);
  auto* stateful = states->AddComponent<StatefulObject>();
  for (const char* state : {"Locked", "Empty", "SelectedHero", "HeadShotOnly", "Hidden"}) {
    // Each state gets its own child object, and the name in the entry is what CurrentStateName
    // reports.
    stateful->stateEntries.push_back(StatefulObject::StateEntry{state, MakeUI(state, states)});
  }
  engine::GameObject* border = MakeUI("Border", object);
  auto* slot = object->AddComponent<SquadHeroItem>();
  slot->stateObject = stateful;
  slot->modelContext = object->AddComponent<UIMercenaryModelContext>();
  slot->BorderRoot = border;
  slot->CapacityBar = MakeUI("Bar", object)->AddComponent<engine::Slider>();
  // Asking for the selected look before a member is assigned gives Hidden. Once SetAssignedHero
  // has run, the slot is in SelectedHero without a second request.
  slot->ShowSelectedHero(true);
  EXPECT_EQ(stateful->CurrentStateName(), "Hidden") << "no mercenary yet";
  SquadMember member;
  member.HeroData = gameData->Row(12);
  member.PlayerHero = roster->Add(12, 3);
  // The bar shows quantity over maximum: 150 of 300 gives 0.5.
  member.Troop.Quantity = 150;
  member.TroopMax = 300;
  member.TroopTier = 2;
  slot->SetAssignedHero(member, dataCenter.get());
  EXPECT_FLOAT_EQ(slot->CapacityBar->value(), 0.5F);
  EXPECT_EQ(stateful->CurrentStateName(), "SelectedHero");
  EXPECT_FALSE(border->activeSelf());
  EXPECT_EQ(slot->HeroId(), 12);
  // The quantity is still 150, so a plain division would be by zero. The slot has to treat this
  // maximum as a case of its own.
  member.TroopMax = 0;
  slot->SetHeroData(member, dataCenter.get());
  EXPECT_EQ(slot->CapacityBar->value(), 0.0F) << "a maximum of 0 shows an empty bar";
  slot->ShowHeadShot();
  EXPECT_EQ(stateful->CurrentStateName(), "HeadShotOnly");
  slot->SetEmpty();
  EXPECT_EQ(stateful->CurrentStateName(), "Empty");
  // HeroId() still answers 12 after SetEmpty, so it cannot tell whether the slot is occupied. The
  // next ShowHeadShot ends in Hidden, which shows that the slot decides this from something other
  // than the context's id.
  EXPECT_EQ(slot->HeroId(), 12) << "the context stays";
  slot->ShowHeadShot();
  EXPECT_EQ(stateful->CurrentStateName(), "Hidden");
}

TEST_F(HeroPiecesTest, TheMercenaryItemListFollowsItsFilterAndSort) {
  roster->Add(10, 1);
  roster->Add(11, 1);
  MercenaryInventoryDataProvider all;
  all.Setup(dataCenter, gameData);
  ASSERT_EQ(all.FormattedDisplayData().size(), 2U);
  // This refers to an item in the provider's list, so it is read here, before the roster change
  // below rebuilds that list.
  const auto& first = all.FormattedDisplayData().front();
  EXPECT_EQ(first->at("InventoryCount"), Value(int32_t{1}));
  EXPECT_EQ(first->at("DisplayFilter"), Value(std::string("Standard"))) << "the package's entries at the top level";
  // The first argument filters and the second sorts, and either may be null. A filter that refuses
  // everything leaves an empty list.
  MercenaryInventoryDataProvider none([](const IPlayerMercenary&, const data::MercenaryData&) { return false; }, nullptr);
  none.Setup(dataCenter, gameData);
  EXPECT_TRUE(none.FormattedDisplayData().empty());
  // The sort receives its own vector of pointers and returns it in the new order. With 10 and 11
  // in the roster, 11 comes to the front.
  MercenaryInventoryDataProvider reversed(nullptr, [](std::vector<std::shared_ptr<const IPlayerMercenary>> pList) {
    std::reverse(pList.begin(), pList.end());
    return pList;
  });
  reversed.Setup(dataCenter, gameData);
  ASSERT_EQ(reversed.FormattedDisplayData().size(), 2U);
  EXPECT_EQ(reversed.FormattedDisplayData().front()->at("Context").AsRecord<const data::MercenaryData>()->Id, 11);
  roster->Add(12, 1);
  // The same roster pointer is set again after the addition, so the provider must rebuild on the
  // call itself and not only when the pointer differs.
  dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY)->SetData(roster);
  EXPECT_EQ(all.FormattedDisplayData().size(), 3U) << "a roster change rebuilds";
  all.Purge();
}

// The card, the star rank row, the squad slot and the tribe panel are placed by scenes: a copy of
// each (a template's Instantiate) drives its own parts and leaves the original's alone.
TEST_F(HeroPiecesTest, CopiesOfTheCardRankRowSlotAndTribePanelDriveTheirOwnParts) {
  // The level text is needed for the card, whose label is expected to read "Lv", a space and the
  // level.
  UseTexts({{"DIVIDE_SYMBOL", "{0}/{1}"}, {"TIER_TEXT", "T{0}"}, {"LEVEL_SHORT_TEXT", "Lv"}});
  engine::GameObject* card = MakeUI("Card");
  auto* item = card->AddComponent<HeroItem>();
  item->LevelLabel = MakeUI("Level", card)->AddComponent<engine::Text>();
  item->RankUpIcon = MakeUI("RankUp", card);
  engine::GameObject* cardCopy = engine::Instantiate(card);
  auto* itemCopy = cardCopy->GetComponent<HeroItem>();
  ASSERT_NE(itemCopy, nullptr);
  // If the copied field still pointed at the original's label, the text checks below would read
  // one label twice, so the two must differ before anything is set.
  ASSERT_NE(itemCopy->LevelLabel.Get(), item->LevelLabel.Get());
  itemCopy->SetData(*roster->Add(12, 3), nullptr, gameData.get());
  EXPECT_EQ(itemCopy->LevelLabel->text(), "Lv 3");
  EXPECT_EQ(item->LevelLabel->text(), "") << "the original's label is untouched";
  EXPECT_FALSE(itemCopy->RankUpIcon->activeSelf());
  EXPECT_TRUE(item->RankUpIcon->activeSelf());
  EXPECT_EQ(itemCopy->HeroUniqueID(), 12);

  engine::GameObject* rank = MakeUI("Rank");
  auto* row = rank->AddComponent<HeroStarRankItem>();
  row->OnRoot = MakeUI("On", rank);
  row->OffRoot = MakeUI("Off", rank);
  // The label lies under OnRoot, two levels below the copied object, so the copy has to redirect
  // references to nested children too.
  row->OnBonusValueLabel = MakeUI("Value", row->OnRoot.Get())->AddComponent<engine::Text>();
  auto* rowCopy = engine::Instantiate(rank)->GetComponent<HeroStarRankItem>();
  ASSERT_NE(rowCopy, nullptr);
  rowCopy->SetInactive("Attack", "+5", "10");
  EXPECT_FALSE(rowCopy->OnRoot->activeSelf());
  EXPECT_TRUE(rowCopy->OffRoot->activeSelf());
  // The bonus text is written to the label in the "on" half even though SetInactive has just
  // hidden that half.
  EXPECT_EQ(rowCopy->OnBonusValueLabel->text(), "+5");
  EXPECT_TRUE(row->OnRoot->activeSelf()) << "the original's halves are untouched";
  EXPECT_EQ(row->OnBonusValueLabel->text(), "");

  engine::GameObject* slotObject = MakeUI("Slot");
  // Only the context and the bar are wired. SetHeroData has to work with stateObject and
  // BorderRoot unset.
  auto* slot = slotObject->AddComponent<SquadHeroItem>();
  slot->modelContext = slotObject->AddComponent<UIMercenaryModelContext>();
  slot->CapacityBar = MakeUI("Bar", slotObject)->AddComponent<engine::Slider>();
  auto* slotCopy = engine::Instantiate(slotObject)->GetComponent<SquadHeroItem>();
  ASSERT_NE(slotCopy, nullptr);
  SquadMember member;
  member.HeroData = gameData->Row(11);
  member.PlayerHero = roster->Add(11, 2);
  member.Troop.Quantity = 100;
  member.TroopMax = 400;
  slotCopy->SetHeroData(member, dataCenter.get());
  // 100 troops of 400 give a quarter of the bar.
  EXPECT_FLOAT_EQ(slotCopy->CapacityBar->value(), 0.25F);
  EXPECT_EQ(slotCopy->HeroId(), 11);
  EXPECT_FLOAT_EQ(slot->CapacityBar->value(), 0.0F) << "the original's bar is untouched";
  // A slot whose context was never given a mercenary answers -1.
  EXPECT_EQ(slot->HeroId(), -1);

  engine::GameObject* panel = MakeUI("Tribe");
  engine::GameObject* cards = MakeUI("Cards", panel);
  auto* tribe = panel->AddComponent<HeroDetailTribeUI>();
  // The template is itself a child of the root that receives the cards, so CardCount() must leave
  // it out: three cards, not four.
  tribe->Template = MakeUI("Template", cards)->AddComponent<UIMercenaryModelContext>();
  tribe->Root = cards->transform();
  auto* tribeCopy = engine::Instantiate(panel)->GetComponent<HeroDetailTribeUI>();
  ASSERT_NE(tribeCopy, nullptr);
  tribeCopy->Setup("North", roster, gameData, nullptr);  // 10, 12 and 14 are of the North
  ASSERT_EQ(tribeCopy->CardCount(), 3U);
  // Of 10, 12 and 14 only 12 was added to the roster, for the card above. Plain id order would
  // have put 10 first.
  EXPECT_EQ(tribeCopy->Card(0)->MercenaryID(), 12) << "the held one first";
  EXPECT_EQ(tribeCopy->Card(0)->transform()->parent(), tribeCopy->Root.Get()) << "under the copy's own root";
  EXPECT_EQ(cards->transform()->childCount(), 1) << "the original's root holds only its template";
}

}  // namespace
}  // namespace vyk::quillon
