#pragma once
// BonusDetailsUI: the bonus details popup (scene "BonusDetailsUI", layer "Popup"): bonus rows
// under headers, one header row (BonusDetailsHeaderItem) followed by its bonus rows
// (BonusDetailsItem), all under "ItemRoot". The window carries sample content for now: each
// set-up draws 3 to 5 headers (the engine's random integers, upper end excluded), each showing
// "MARCHING_ACTION_IDLE", and under each 3 to 5 bonus rows named "MARCHING_ACTION_IDLE" with the
// value 77.45 and a white gradient of alpha 0.3137 on odd rows and 0.1567 on even ones (counted
// from 0 under their header). The rows come from two pooled collections over the templates
// "HeaderItemTemplate" and "ItemTemplate"; a later set-up hides the rows of the earlier one
// first and reuses them.
//
// Main thread only.

#include <memory>

#include "screens/economy/boosts/BonusDetailsHeaderItem.h"
#include "screens/economy/boosts/BonusDetailsItem.h"
#include "ui/game/AshveldUI.h"
#include "binding/lists/UICollection.h"

namespace vyk::quillon::boosts {

struct BonusDetailsUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BonusDetailsUI";
  static constexpr const char* LAYER_NAME = "Popup";
  BonusDetailsUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class BonusDetailsUI final : public engine::Cloneable<BonusDetailsUI, AshveldUI<BonusDetailsUIData>> {
 public:
  static constexpr const char* HEADER_ITEM_TEMPLATE = "HeaderItemTemplate";
  static constexpr const char* ITEM_TEMPLATE = "ItemTemplate";
  static constexpr const char* ITEM_ROOT = "ItemRoot";
  static constexpr const char* SAMPLE_TEXT_ID = "MARCHING_ACTION_IDLE";
  static constexpr float SAMPLE_VALUE = 77.45F;
  static constexpr float ODD_ROW_ALPHA = 0.3137F;
  static constexpr float EVEN_ROW_ALPHA = 0.1567F;
  // The engine's integer draw: MIN_SAMPLE_COUNT up to MAX_SAMPLE_COUNT, excluded.
  static constexpr int32_t MIN_SAMPLE_COUNT = 3;
  static constexpr int32_t MAX_SAMPLE_COUNT = 6;

  BonusDetailsUI() = default;
  // A copy takes no rows: its collections are made at its own set-up.
  BonusDetailsUI(const BonusDetailsUI& pOther) : Cloneable(pOther) {}

  engine::GameObject* HeaderItemTemplate() const { return Named(HEADER_ITEM_TEMPLATE); }
  engine::GameObject* ItemTemplate() const { return Named(ITEM_TEMPLATE); }
  engine::Transform* ItemRoot() const;
  UICollection<BonusDetailsHeaderItem>* HeaderCollection() const { return headerCollection.get(); }
  UICollection<BonusDetailsItem>* ItemCollection() const { return itemCollection.get(); }

  // The window's template under pRoot (the scene's first root): the item root and, hidden, the
  // two row templates.
  static void BuildTemplate(engine::GameObject* pRoot);

 protected:
  void Setup(BonusDetailsUIData& pData) override;
  void TearDown() override;

 private:
  engine::GameObject* Named(const char* pName) const;

  std::unique_ptr<UICollection<BonusDetailsHeaderItem>> headerCollection;
  std::unique_ptr<UICollection<BonusDetailsItem>> itemCollection;
};

}  // namespace vyk::quillon::boosts
