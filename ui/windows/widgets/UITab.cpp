/*
 * Passes a selection from the tab to its group and back to the tabs, each of which compares as
 * selected by pointer identity.
 */
#include "ui/windows/widgets/UITab.h"

namespace vyk::quillon {

void UITab::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (TabAsset& asset : TabAssets) engine::RemapToCopy(asset.sceneObject, pMap);
  engine::RemapToCopy(Group, pMap);
}

void UITab::SelectTab() {
  if (tabSelected) tabSelected();
  if (UITabGroup* group = Group.Get()) group->TabSelected(this);
}

void UITab::Set(bool pIsActive) {
  for (const TabAsset& asset : TabAssets) {
    if (engine::GameObject* object = asset.sceneObject.Get()) object->SetActive(pIsActive != (asset.ShowState == TabState::InActive));
  }
}

void UITabGroup::Init() {
  if (hasInit) return;
  hasInit = true;
  for (const auto& tab : Tabs) {
    if (UITab* each = tab.Get()) each->SetGroup(this);
  }
}

void UITabGroup::TabSelected(const UITab* pSelectedTab) {
  for (const auto& tab : Tabs) {
    // A null pointer or a tab outside Tabs matches none of them, so the whole group is set
    // inactive.
    if (UITab* each = tab.Get()) each->Set(each == pSelectedTab);
  }
}

}  // namespace vyk::quillon
