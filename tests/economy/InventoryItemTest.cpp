// One row of an inventory window's item list: the owned count and the usable maximum, the
// model context it fills, the slider, and what the use buttons send.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "core/DataCenter.h"
#include "data/core/ItemGameData.h"
#include "economy/inventory/InventoryItem.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "platform/engine/Object.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

// The ids pick different records in ItemTableGameData: 501 a plain item, 502 one with a
// probability tree. Held amounts are stored under the same ids.
constexpr int32_t POTION = 501;
constexpr int32_t CHEST = 502;

// Records the uses; answers no task.
class RecordingInventory final : public IInventoryManager {
 public:
  // Returning null means a row must get through a use without a task to wait on.
  std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) override {
    used.emplace_back(pItemId, pQuantity);
    return nullptr;
  }
  // Batches are not recorded, so a row that sent its use through here would leave used empty and
  // fail the expectations on it.
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  int64_t GetCurrentEnergyAmount(int32_t) override { return 0; }
  std::vector<std::pair<int32_t, int32_t>> used;
};

class ItemTableGameData final : public economytest::EconomyGameData {
 public:
  // Both records go into the storage before it is moved into the table, because the storage is
  // given up at that point. The chest is built as the derived record type, since the tree name is
  // set on that type.
  ItemTableGameData() {
    data::ItemGameDataStorage storage;
    storage.items.emplace();
    auto potion = std::make_shared<data::PlayerItemData>();
    potion->ItemId = POTION;
    potion->IsIndependent = true;
    storage.items->push_back(potion);
    auto chest = std::make_shared<data::ProbabilityTreeItemData>();
    chest->ItemId = CHEST;
    chest->useCaseType = static_cast<int32_t>(data::ItemUseCase::ProbabilityTree);
    chest->ProbabilityTree = "chest_tree";
    storage.items->push_back(chest);
    table = std::make_shared<ItemGameData>(std::move(storage));
  }
  std::shared_ptr<const ItemGameData> Items() const override { return table; }
  std::shared_ptr<const ItemGameData> table;
};

class InventoryItemTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // The container gets the same object the fixture keeps in inventory, so amounts written there
    // later reach the rows without publishing again. The conversion to the base pointer makes the
    // argument match the container's type.
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                     std::shared_ptr<InventorySharedData>(inventory));
  }
  // A row with its parts, filled for the item; pOwned of it held.
  InventoryItem* Row(int32_t pItemId, int64_t pOwned, int32_t pListIndex = 2) {
    // The amount is written before SetData because the tests read the label and slider straight
    // after Row returns, with no frame or notification in between.
    inventory->UpdateObtainable(0, pItemId, pOwned, 0.0F, 0.0F);
    auto* object = MakeUI("Row");
    // Read finds this component again through its base type UIModelContextBase.
    object->AddComponent<SceneModelContext>();
    auto* row = object->AddComponent<InventoryItem>();
    row->OwnedLabel = MakeUI("Owned", object)->AddComponent<engine::Text>();
    row->UsePanel = MakeUI("Use", object);
    // The panel starts hidden, so a body click reports false until a test calls ShowUse(true).
    row->UsePanel->SetActive(false);
    row->LeftOutline = MakeUI("Left", object);
    row->CentreOutline = MakeUI("Centre", object);
    row->RightOutline = MakeUI("Right", object);
    row->AmountSlider = MakeUI("Slider", object)->AddComponent<engine::Slider>();
    // The callback stores the list index given here together with whether the use panel was shown,
    // so clicks tells both which row was clicked and in what state.
    row->SetData(pItemId, center, gameData, manager,
                 [this](int32_t pIndex, bool pShown) { clicks.emplace_back(pIndex, pShown); }, pListIndex);
    return row;
  }
  // The lookup's result flag is dropped and value starts empty, so a failed lookup that leaves
  // value alone reads as empty text. Use SearchWithKey directly where the key's presence matters.
  static std::string Read(InventoryItem* pRow, const std::string& pKey) {
    std::string value;
    pRow->GetComponent<UIModelContextBase>()->SearchWithKey(pKey, value, false);
    return value;
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  // Kept as the internal type because the tests change amounts through UpdateObtainable, while the
  // data center holds it by its base type.
  std::shared_ptr<InventorySharedDataInternal> inventory = std::make_shared<InventorySharedDataInternal>();
  std::shared_ptr<ItemTableGameData> gameData = std::make_shared<ItemTableGameData>();
  std::shared_ptr<RecordingInventory> manager = std::make_shared<RecordingInventory>();
  // Collects the clicks of all rows in a test, in call order; nothing clears it between rows.
  std::vector<std::pair<int32_t, bool>> clicks;
};

TEST_F(InventoryItemTest, TheUsableMaximumIsTheOwnedCountCappedAt9999) {
  struct Case {
    int64_t owned;
    int32_t maximum;
    const char* ownedText;
    const char* maximumText;
    float sliderMin;
  };
  const Case cases[] = {
      {0, 0, "0", "0", 0.0F},
      {1, 1, "1", "1", 0.0F},
      {1234, 1234, "1,234", "1,234", 0.0F},
      {9999, 9999, "9,999", "9,999", 0.0F},
      {12000, 9999, "12,000", "9,999", 0.0F},
      // Beyond 32 bits the count saturates instead of wrapping to 5.
      {(int64_t{1} << 32) + 5, 9999, "2,147,483,647", "9,999", 0.0F},
  };
  for (const Case& c : cases) {
    // Each pass makes a new row and overwrites the potion's held count, so the cases do not add
    // up.
    InventoryItem* row = Row(POTION, c.owned);
    EXPECT_EQ(row->MaximumUse(), c.maximum) << c.owned;
    EXPECT_EQ(row->OwnedLabel->text(), c.ownedText) << c.owned;
    // AmountOwned carries the usable maximum, not the held count: with 12000 held the label reads
    // 12,000 and this key 9,999.
    EXPECT_EQ(Read(row, "AmountOwned"), c.maximumText) << c.owned;
    // The selected text is 1 even with nothing held, where the slider's range is 0 to 0 and its
    // value stays at 0.
    EXPECT_EQ(Read(row, "AmountSelected"), "1");
    EXPECT_EQ(row->AmountSlider->minValue(), c.sliderMin);
    EXPECT_EQ(row->AmountSlider->maxValue(), static_cast<float>(c.maximum));
    EXPECT_EQ(row->AmountSlider->value(), c.maximum >= 1 ? 1.0F : 0.0F) << "1, within the range";
    // Row's default list index, 2, lights the left outline alone.
    EXPECT_TRUE(row->LeftOutline->activeSelf());
    EXPECT_FALSE(row->CentreOutline->activeSelf());
    EXPECT_FALSE(row->RightOutline->activeSelf());
  }
}

TEST_F(InventoryItemTest, TheContextCarriesTheItemRowAndItsTree) {
  InventoryItem* potion = Row(POTION, 3);
  bool independent = false;
  // The flag is asserted and the variable starts false, so the true expected next must have come
  // from the context.
  ASSERT_TRUE(potion->GetComponent<UIModelContextBase>()->SearchWithKey("IsIndependent", independent, false));
  EXPECT_TRUE(independent);
  EXPECT_EQ(Read(potion, "Tree"), "") << "no tree for a plain item";
  auto record = potion->GetComponent<UIModelContextBase>()->GetContextData<std::shared_ptr<data::PlayerItemData>>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ItemId, POTION);
  EXPECT_EQ(Read(Row(CHEST, 3), "Tree"), "chest_tree");
}

TEST_F(InventoryItemTest, TheSliderSelectsTheAmountAndTheButtonsUseIt) {
  InventoryItem* row = Row(POTION, 1500);
  row->AmountSlider->SetValue(1200.0F);
  EXPECT_EQ(Read(row, "AmountSelected"), "1,200");
  // Use sends the slider's amount, 1200, while UseOne sends 1 wherever the slider stands.
  row->Use();
  row->UseOne();
  EXPECT_EQ(manager->used, (std::vector<std::pair<int32_t, int32_t>>{{POTION, 1200}, {POTION, 1}}));
  EXPECT_TRUE(clicks.empty()) << "not everything was used";
  row->ShowUse(true);
  // The recorder never lowers the held count, so 1500 is still everything after the two uses
  // above, and the next Use counts as using all.
  row->AmountSlider->SetValue(1500.0F);
  row->Use();
  EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, bool>>{{2, true}})) << "using all: the body click first";
  EXPECT_EQ(row->SortingOrder(), InventoryItem::RAISED_SORTING_ORDER);
  row->ShowUse(false);
  EXPECT_EQ(row->SortingOrder(), 0);
}

TEST_F(InventoryItemTest, UsingTheOnlyOneClicksTheBodyAndNothingIsSentForNone) {
  InventoryItem* single = Row(POTION, 1, 4);
  // One of one is everything, so UseOne also clicks the body. The panel was never shown, hence
  // false beside list index 4.
  single->UseOne();
  EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, bool>>{{4, false}}));
  EXPECT_EQ(manager->used, (std::vector<std::pair<int32_t, int32_t>>{{POTION, 1}}));
  // Cleared so that the last expectation speaks for the empty row alone.
  manager->used.clear();
  InventoryItem* none = Row(CHEST, 0);
  none->Use();
  EXPECT_TRUE(manager->used.empty()) << "a slider at 0 sends nothing";
}

// A list row copied from its template acts on the copy's own parts: its owned label, outlines,
// slider and use panel, while the template's stay as they were.
TEST_F(InventoryItemTest, ACopiedRowFillsAndUsesItsOwnParts) {
  InventoryItem* row = Row(POTION, 3);
  // Switched on by hand before copying, so the copy starts with it on too. If the copy still
  // pointed at the template's outline, SetData would switch the template's off and the checks
  // below would fail.
  row->CentreOutline->SetActive(true);
  inventory->UpdateObtainable(0, CHEST, 40, 0.0F, 0.0F);
  // The copy is taken after the template was filled, so it starts from the potion's state and
  // SetData has to replace all of it.
  engine::GameObject* copyObject = engine::Instantiate(row->gameObject());
  auto* copy = copyObject->GetComponent<InventoryItem>();
  ASSERT_NE(copy, nullptr);
  copy->SetData(CHEST, center, gameData, manager,
                [this](int32_t pIndex, bool pShown) { clicks.emplace_back(pIndex, pShown); }, 5);

  ASSERT_NE(copy->OwnedLabel.Get(), nullptr) << "the copy keeps its owned label";
  EXPECT_EQ(copy->OwnedLabel->gameObject()->transform()->parent(), copyObject->transform()) << "the copy's own label";
  EXPECT_EQ(copy->OwnedLabel->text(), "40");
  EXPECT_EQ(row->OwnedLabel->text(), "3") << "the template's label is not the copy's";
  ASSERT_NE(copy->CentreOutline.Get(), nullptr);
  EXPECT_FALSE(copy->CentreOutline->activeSelf()) << "the copy sets its own outlines";
  EXPECT_TRUE(row->CentreOutline->activeSelf());

  ASSERT_NE(copy->AmountSlider.Get(), nullptr);
  EXPECT_EQ(copy->AmountSlider->maxValue(), 40.0F);
  // 25 of 40 leaves some over, so the Use that follows adds no click and the later click comes
  // from using all 40.
  copy->AmountSlider->SetValue(25.0F);
  EXPECT_EQ(Read(copy, "AmountSelected"), "25");
  EXPECT_EQ(Read(row, "AmountSelected"), "1") << "the copy's slider writes only the copy's context";
  copy->Use();
  EXPECT_EQ(manager->used, (std::vector<std::pair<int32_t, int32_t>>{{CHEST, 25}}));

  copy->ShowUse(true);
  EXPECT_TRUE(copy->UsePanel->activeSelf());
  EXPECT_FALSE(row->UsePanel->activeSelf()) << "the copy shows its own use panel";
  copy->AmountSlider->SetValue(40.0F);
  copy->Use();
  // The template's panel is still hidden, so true can only come from the copy's panel, and 5 is
  // the index given to the copy.
  EXPECT_EQ(clicks, (std::vector<std::pair<int32_t, bool>>{{5, true}})) << "the copy's body click reads its own panel";
}

}  // namespace
}  // namespace vyk::quillon
