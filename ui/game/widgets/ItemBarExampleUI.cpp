/*
 * Start makes the collection once and calls Fill; Update calls Fill again whenever it finds
 * RemakeItems raised, then lowers the flag.
 */
#include "ui/game/widgets/ItemBarExampleUI.h"

#include "platform/engine/Random.h"

namespace vyk::quillon {

void ItemBarExampleUI::Start() {
  TempCollection = std::make_shared<UICollection<ExampleBarItem>>(ItemTemplate.Get(), ItemRoot.Get());
  Fill();
}

void ItemBarExampleUI::Fill() {
  if (!TempCollection) return;
  // Range with integers excludes its upper end: 6 to 9.
  const int32_t count = engine::Random::Range(6, 10);
  TempCollection->TrimItemList(count);
  // Leaves early when AppendItem gives no item, because the count would then never reach the goal
  // and the loop would not end.
  while (static_cast<int32_t>(TempCollection->Count()) < count) {
    if (TempCollection->AppendItem() == nullptr) break;
  }
  std::vector<ExampleBarItem*> items;
  for (ExampleBarItem* item : TempCollection->Items()) {
    item->gameObject()->SetActive(true);
    items.push_back(item);
  }
  if (ItemBarUI* bar = ItemBar.Get()) bar->SetItemList(items, 0);
}

void ItemBarExampleUI::Update() {
  if (!RemakeItems) return;
  Fill();
  RemakeItems = false;
}

}  // namespace vyk::quillon
