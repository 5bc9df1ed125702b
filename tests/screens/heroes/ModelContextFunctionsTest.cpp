// The model-context functions of the gear storage window's rows, pressed as a player does: a
// row's equip control offers the mercenaries that can take its piece (none: the prompt; the
// holder left out), a pick in the selection popup puts the piece into the first unlocked free slot
// of its kind, asking first when another mercenary wears it (cancel keeps the popup), and a row's
// take-off control sends the holder's table without the piece. A pick of a mercenary hired out
// sends nothing and says why.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/text/GameText.h"
#include "heroes/GearSharedDataInternal.h"
#include "screens/economy/inventory/InventoryPopupUI.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "ui/windows/widgets/PromptButton.h"
#include "tests/support/UIProbe.h"
#include "screens/heroes/MercenaryInventoryDataProvider.h"
#include "screens/heroes/GearInventoryUI.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Presses the storage window, the selection popup and the prompts through their built objects, and
// reads the outcome from the pairs of mercenary id and slot table collected in service->gear.
// SetUp binds the game data and service and creates the data containers; a test then fills roster
// and gearRecord, opens the window, and works it through PressOnRow, Pick and PressPrompt. Those
// helpers return false when the target is missing, so the tests assert each press. The window and
// the test share the same roster and gearRecord objects, and a change made while the window is
// open goes through Publish.
class ModelContextFunctionsTest : public gametest::GameWindowFixture {
 protected:
  // The base set-up comes first, then every binding and container, because OpenStorage builds a
  // window that looks its data up there. The one roster object is both the service's roster and
  // the mercenary container's content, so a mercenary added by a test is seen through either way.
  void SetUp() override {
    GameWindowFixture::SetUp();
    service->runner = h.taskRunner;
    service->roster = roster;
    container.BindInstance<IGameData>(gameData);
    // One service object is bound under both interfaces, so the requests of either end up in the
    // same recorder.
    container.BindInstance<mercenary::IMercenaryManager>(service);
    container.BindInstance<ISquadRoster>(service);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    gearRecord = std::make_shared<gear::GearSharedDataInternal>(gameData);
    // The container is kept in a member because Publish has to hand it the record again later.
    gearContainer = h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gearRecord));
    HeroWindowScenes::Register();
    InventoryWindowScenes::Register();
  }
  // The storage window, opened as the game opens it.
  GearInventoryUI* OpenStorage() {
    // The twenty frames let the window open and fill its rows. The result is null when another
    // window, or none, is on top of the HUD layer, so each caller asserts it.
    Stack()->ShuffleOpen(std::make_shared<GearInventoryUIData>());
    Settle(20);
    return Top<GearInventoryUI>("HUD");
  }
  // The shown row of the storage window's gear list for the piece.
  engine::GameObject* RowOf(GearInventoryUI* pWindow, int64_t pUid) {
    // A null window or a missing list gives null here, which PressOnRow turns into a failed press
    // instead of a crash.
    engine::Transform* rows = pWindow != nullptr ? pWindow->transform()->Find("Gear/Rows") : nullptr;
    if (rows == nullptr) return nullptr;
    for (engine::GameObject* candidate : ::vyk::testing::UIProbe::ShownChildren(*rows)) {
      int64_t uid = 0;
      auto* context = candidate->GetComponent<UIModelContextBase>();
      // The uid is compared only after the row's context really held one; otherwise the starting 0
      // could be taken for an answer.
      if (context != nullptr && context->SearchWithKey("uid", uid, false) && uid == pUid) return candidate;
    }
    return nullptr;
  }
  // False covers both a piece without a shown row and a control that cannot be pressed. The frames
  // run in either case, so a popup or prompt opened by the press is there when the caller looks.
  bool PressOnRow(GearInventoryUI* pWindow, int64_t pUid, const char* pControl) {
    engine::GameObject* row = RowOf(pWindow, pUid);
    const bool pressed = row != nullptr && ::vyk::testing::UIProbe::Press(*row, pControl);
    Settle(20);
    return pressed;
  }
  // The entries the open selection popup shows, by mercenary id.
  std::map<int32_t, engine::GameObject*> Offered() {
    // The map sorts by mercenary id, so OfferedIds comes out ascending whatever order the popup
    // lists its entries in: 10 and 12 compare equal to {10, 12} either way.
    std::map<int32_t, engine::GameObject*> shown;
    auto* popup = Top<InventoryPopupUI>("Popup");
    engine::Transform* list =
        popup != nullptr ? popup->transform()->Find(std::string("LayoutStates/") + MercenaryInventoryDataProvider::CLASS_NAME + "/List")
                         : nullptr;
    // A popup whose mercenary list is missing or inactive counts as offering nobody.
    if (list == nullptr || !list->gameObject()->activeInHierarchy()) return shown;
    for (engine::GameObject* entry : ::vyk::testing::UIProbe::ShownChildren(*list)) {
      std::shared_ptr<const data::MercenaryData> record;
      auto* context = entry->GetComponent<UIModelContextBase>();
      if (context != nullptr && context->SearchWithKey("Context", record, false) && record) shown[record->Id] = entry;
    }
    return shown;
  }
  std::vector<int32_t> OfferedIds() {
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : Offered()) ids.push_back(id);
    return ids;
  }
  // Fails for a mercenary that is not offered, so a test cannot pick one the popup left out.
  // Offered is read anew on each call because the popup's entries may have changed since the last
  // press.
  bool Pick(int32_t pId) {
    const auto offered = Offered();
    const auto found = offered.find(pId);
    const bool pressed = found != offered.end() && ::vyk::testing::UIProbe::Press(*found->second, "Action");
    Settle(20);
    return pressed;
  }
  PromptUI* Prompt() { return Top<PromptUI>("Popup"); }
  // Presses the shown button of the given type of the top prompt.
  bool PressPrompt(PromptButtonType pType) {
    // The prompt is looked up at the moment of the press; null means that none is on top of the
    // Popup layer.
    PromptUI* prompt = Prompt();
    if (prompt == nullptr) return false;
    for (PromptButton* button : prompt->Buttons()) {
      if (button->Type() == pType && button->gameObject()->activeInHierarchy()) {
        // The empty path presses the button object itself. The loop ends right after it, since the
        // press may close the prompt whose buttons are being walked.
        const bool pressed = ::vyk::testing::UIProbe::Press(*button->gameObject(), "");
        Settle(20);
        return pressed;
      }
    }
    return false;
  }
  // Hands the container the record it already holds. Needed after ReplaceGears on an open window,
  // before the next press relies on the new pieces.
  void Publish() { gearContainer->SetData(gearRecord); }

  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
  std::shared_ptr<herotest::Purse> purse = std::make_shared<herotest::Purse>();
  std::shared_ptr<herotest::Service> service = std::make_shared<herotest::Service>();
  std::shared_ptr<gear::GearSharedDataInternal> gearRecord;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
};

TEST_F(ModelContextFunctionsTest, AFreePieceWithOnlyALockedSlotOfItsKindOpensTheNoMercenariesPrompt) {
  roster->Add(12, 0);  // every slot opens at level 1
  // The fourth argument is the wearer's id, 0 for a piece nobody wears. Level 0 is below the
  // slots' level 1, so mercenary 12 has no unlocked slot and the list of candidates ends up empty.
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1)});
  GearInventoryUI* storage = OpenStorage();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::EQUIP_BUTTON));
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Config()->title, GameText::Get("NO_MERCENARIES_FOR_ITEM_TITLE"));
  EXPECT_EQ(Prompt()->Config()->content, GameText::Get("NO_MERCENARIES_FOR_ITEM_TEXT"));
}

TEST_F(ModelContextFunctionsTest, TheHolderIsNotOfferedAndPickingAnotherAsksFirstCancelKeepsThePopup) {
  // The worn piece is entered twice, in 12's slot table and as the holder in the gear record, and
  // the two have to agree.
  roster->Add(12, 5)->slots = {{0, 701}};
  roster->Add(10, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 12, 1)});
  GearInventoryUI* storage = OpenStorage();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::EQUIP_BUTTON));
  ASSERT_EQ(OfferedIds(), (std::vector<int32_t>{10})) << "12 wears the piece already";
  ASSERT_TRUE(Pick(10));
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(Prompt()->Config()->title, GameText::Get("SWITCH_GEAR"));
  ASSERT_TRUE(PressPrompt(PromptButtonType::Negative));
  EXPECT_TRUE(service->gear.empty());
  EXPECT_NE(Top<InventoryPopupUI>("Popup"), nullptr) << "cancel leaves the selection open";
  EXPECT_EQ(Prompt(), nullptr);
  // The same pick is made again to show that the cancelled one left nothing behind: it asks again,
  // and this time one request follows.
  ASSERT_TRUE(Pick(10));
  ASSERT_NE(Prompt(), nullptr);
  ASSERT_TRUE(PressPrompt(PromptButtonType::Positive));
  ASSERT_EQ(service->gear.size(), 1U);
  EXPECT_EQ(service->gear[0].first, 10);
  // The request carries the table of the mercenary who takes the piece, 10, and not that of 12 who
  // loses it.
  EXPECT_EQ(service->gear[0].second, (std::map<int32_t, int64_t>{{0, 701}}));
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr) << "the selection closes after the request";
}

TEST_F(ModelContextFunctionsTest, AFreePieceGoesIntoTheFirstUnlockedFreeSlotOfItsKindAtOnce) {
  // 13's first weapon slot is locked until level 10; its second weapon slot (index 2) is open.
  roster->Add(13, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1)});
  GearInventoryUI* storage = OpenStorage();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::EQUIP_BUTTON));
  ASSERT_EQ(OfferedIds(), (std::vector<int32_t>{13}));
  ASSERT_TRUE(Pick(13));
  EXPECT_EQ(Prompt(), nullptr) << "nobody wears it: no question";
  ASSERT_EQ(service->gear.size(), 1U);
  // Level 5 is below the 10 that index 0 needs, so the search passes it and lands on index 2.
  EXPECT_EQ(service->gear[0].second, (std::map<int32_t, int64_t>{{2, 701}})) << "never the locked slot 0";
  EXPECT_EQ(Top<InventoryPopupUI>("Popup"), nullptr);
  // With the open weapon slot filled there is no slot left: nothing is sent.
  roster->heroes[13]->slots = {{2, 702}};
  // 702 now names 13 as its holder to match the slot table set just above; Publish then brings the
  // change to the open window.
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1), std::make_shared<gear::GearInstanceData>(702, 3, 0, 13, 1)});
  Publish();
  Settle(5);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::EQUIP_BUTTON));
  // Mercenary 13 is still offered although its open slot is taken: the offer depends on an
  // unlocked slot of the kind, and whether one is free is decided at the pick. The count of 1
  // below is still the earlier request.
  ASSERT_EQ(OfferedIds(), (std::vector<int32_t>{13}));
  ASSERT_TRUE(Pick(13));
  EXPECT_EQ(service->gear.size(), 1U);
}

TEST_F(ModelContextFunctionsTest, ARowsTakeOffControlSendsTheHoldersTableWithoutThePiece) {
  roster->Add(12, 5)->slots = {{0, 701}, {1, 702}};
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 12, 1), std::make_shared<gear::GearInstanceData>(702, 2, 0, 12, 1),
                            std::make_shared<gear::GearInstanceData>(703, 3, 0, 0, 1)});
  GearInventoryUI* storage = OpenStorage();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::UNEQUIP_BUTTON));
  ASSERT_EQ(service->gear.size(), 1U);
  // The whole remaining table is sent, not a difference: slot 0 is simply absent and 702 stays in
  // slot 1.
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{12, {{1, 702}}}));
  // The control of an unworn piece can still be pressed, so the press itself succeeds and the
  // unchanged count shows that it had no effect.
  ASSERT_TRUE(PressOnRow(storage, 703, GearInventoryUI::UNEQUIP_BUTTON));
  EXPECT_EQ(service->gear.size(), 1U) << "nobody wears 703: nothing";
}

// A mercenary hired out cannot take the piece: the pick sends nothing and tells the player why, in
// the client's prompt with the sample world's English texts; its one button only closes the prompt,
// and the selection stays open for another pick.
TEST_F(ModelContextFunctionsTest, PickingAHiredMercenarySendsNothingAndSaysTheMercenaryIsBusy) {
  testing::UseTexts({{"CANNOT_EDIT_BUSY_MERCENARY_TITLE", "Mercenary is busy"},
                     {"CANNOT_EDIT_BUSY_MERCENARY_DESCRIPTION", "{mercenaryName} is away on a march and cannot be changed now."},
                     {"CONFIRM_TEXT", "Confirm"}});
  // The real prompts are bound before the window opens, so the message checked below is built from
  // the texts above.
  container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
  roster->Add(10, 5)->status = MercenaryStatus::Hired;
  roster->Add(12, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 1, 0, 0, 1)});
  GearInventoryUI* storage = OpenStorage();
  ASSERT_NE(storage, nullptr);
  ASSERT_TRUE(PressOnRow(storage, 701, GearInventoryUI::EQUIP_BUTTON));
  // The hired mercenary 10 is offered like the free one; the refusal comes at the pick.
  ASSERT_EQ(OfferedIds(), (std::vector<int32_t>{10, 12}));
  ASSERT_TRUE(Pick(10));
  EXPECT_TRUE(service->gear.empty()) << "nothing is sent for a hired mercenary";
  PromptUI* prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Title"), "Mercenary is busy");
  const std::string content = ::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Contents");
  const std::string away = " is away on a march and cannot be changed now.";
  // Guards the subtraction below: with a shorter content the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GE(content.size(), away.size()) << content;
  EXPECT_EQ(content.substr(content.size() - away.size()), away) << content;
  // The ending alone would also match a text with its placeholder left in, so the brace is looked
  // for separately. The name itself is not compared.
  EXPECT_EQ(content.find('{'), std::string::npos) << "the name is filled in: " << content;
  std::vector<std::string> captions;
  for (PromptButton* button : prompt->Buttons()) {
    // Hidden buttons are skipped, so the list holds what the player can see.
    if (button->IsShowing()) captions.push_back(button->Label());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Confirm"}));
  ASSERT_TRUE(PressPrompt(PromptButtonType::Positive));
  EXPECT_EQ(Prompt(), nullptr) << "the button closes the prompt";
  EXPECT_TRUE(service->gear.empty()) << "and sends nothing";
  EXPECT_NE(Top<InventoryPopupUI>("Popup"), nullptr) << "the selection stays open";
  ASSERT_TRUE(Pick(12));
  ASSERT_EQ(service->gear.size(), 1U) << "a free mercenary takes it";
  EXPECT_EQ(service->gear[0], (std::pair<int32_t, std::map<int32_t, int64_t>>{12, {{0, 701}}}));
  // The texts are global, so they are put back for the tests that follow.
  GameText::Reset();
}

}  // namespace
}  // namespace vyk::quillon
