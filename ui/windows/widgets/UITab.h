#pragma once
// UITab and UITabGroup: tabs whose assets show by the tab's selection, and the group that selects
// one tab at a time.
//
// What holds:
// - UITab::Set(active): each asset in order is shown when active differs from "its ShowState is
//   InActive": Active assets show on the selected tab, InActive ones on the others.
// - SelectTab runs the tab's callback, then tells its group, which sets every tab in order
//   (selected or not).
// - A group makes itself the group of each of its tabs once, when it is created or at the first
//   Init.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UITabGroup;

class UITab final : public engine::Cloneable<UITab> {
 public:
  enum class TabState : int32_t { Active = 0, InActive = 1 };
  struct TabAsset {
    engine::Ref<engine::GameObject> sceneObject;
    TabState ShowState = TabState::Active;
  };

  std::vector<TabAsset> TabAssets;
  engine::Ref<UITabGroup> Group;

  UITab() = default;
  // A copy shows and hides the copy's own assets and belongs to the copy of its group (when the
  // group was copied with it); the selection callback set by code is not copied.
  UITab(const UITab& pOther) : Cloneable(pOther), TabAssets(pOther.TabAssets), Group(pOther.Group) {}
  UITab& operator=(const UITab&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void SetGroup(UITabGroup* pGroup) { Group = pGroup; }
  void SetCallback(std::function<void()> pCallback) { tabSelected = std::move(pCallback); }
  void SelectTab();
  void Set(bool pIsActive);

 private:
  std::function<void()> tabSelected;
};

class UITabGroup final : public engine::Cloneable<UITabGroup> {
 public:
  std::vector<engine::Ref<UITab>> Tabs;

  UITabGroup() = default;
  // A copy groups the copied tabs and makes itself their group when it is created.
  UITabGroup(const UITabGroup& pOther) : Cloneable(pOther), Tabs(pOther.Tabs) {}
  UITabGroup& operator=(const UITabGroup&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& tab : Tabs) engine::RemapToCopy(tab, pMap);
  }

  void Init();
  void TabSelected(const UITab* pSelectedTab);

 protected:
  void Awake() override { Init(); }

 private:
  bool hasInit = false;
};

}  // namespace vyk::quillon
