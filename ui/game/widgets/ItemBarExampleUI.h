#pragma once
// ItemBarExampleUI: a demonstration of the item bar: when it starts it makes a collection of
// example items from its template under its item root and fills the bar with 6 to 9 of them
// (a random count), focused on the first; setting RemakeItems refills it at the next frame.
//
// Main thread only.

#include <memory>

#include "binding/lists/UICollection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/game/widgets/ExampleBarItem.h"
#include "ui/game/widgets/ItemBarUI.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

class ItemBarExampleUI final : public engine::Cloneable<ItemBarExampleUI> {
 public:
  std::shared_ptr<UICollection<ExampleBarItem>> TempCollection;
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<ExampleBarItem> ItemTemplate;
  engine::Ref<ItemBarUI> ItemBar;
  bool RemakeItems = false;

  ItemBarExampleUI() = default;
  ItemBarExampleUI(const ItemBarExampleUI& pOther)
      : Cloneable(pOther), ItemRoot(pOther.ItemRoot), ItemTemplate(pOther.ItemTemplate), ItemBar(pOther.ItemBar) {
    RemapOnCopy(this, [](ItemBarExampleUI& pCopy, const engine::CloneRemap& pMap) {
      pCopy.ItemRoot = CopyOf(pCopy.ItemRoot, pMap);
      pCopy.ItemTemplate = CopyOf(pCopy.ItemTemplate, pMap);
      pCopy.ItemBar = CopyOf(pCopy.ItemBar, pMap);
    });
  }

  void Fill();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace vyk::quillon
