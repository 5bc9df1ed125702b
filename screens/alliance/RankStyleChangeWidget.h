#pragma once
// RankStyleChangeWidget: the rank-name style chooser of the rank window. Three entries
// (Style1..Style3) show the styles 0, 1 and 2: the style's name and the names of its ranks 5
// down to 1. Clicking an entry's tab selects its style; the confirm control hands a selected
// style that differs from the current one to the callback. The current style is 0 unless set.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/windows/widgets/UITab.h"

namespace vyk::quillon {

class AllianceGameData;

// One style entry.
class RankStyle final : public engine::Cloneable<RankStyle> {
 public:
  using Callback = std::function<void(int32_t)>;
  int32_t StyleID = 0;
  engine::Ref<UITab> Tab;
  engine::Ref<engine::Text> StyleNameOn;
  engine::Ref<engine::Text> StyleNameOff;
  // The names of the ranks 5 down to 1.
  engine::Ref<engine::Text> Rank5Label;
  engine::Ref<engine::Text> Rank4Label;
  engine::Ref<engine::Text> Rank3Label;
  engine::Ref<engine::Text> Rank2Label;
  engine::Ref<engine::Text> Rank1Label;
  // The name label of a rank from 1 to 5.
  engine::Ref<engine::Text>& RankLabel(int32_t pRank);

  void Set(int32_t pStyle, Callback pCallback, const AllianceGameData* pGameData);
  void Select();
  void TabClicked();

 private:
  Callback callback;
};

class RankStyleChangeWidget final : public engine::Cloneable<RankStyleChangeWidget> {
 public:
  using Callback = std::function<void(int32_t)>;
  engine::Ref<UITabGroup> TabGroup;
  engine::Ref<RankStyle> Style1;
  engine::Ref<RankStyle> Style2;
  engine::Ref<RankStyle> Style3;

  void Init(const AllianceGameData* pGameData, Callback pCallback);
  void SelectRankStyle(int32_t pStyle) { selectedStyleID = pStyle; }
  void ChangeStyleToSelected();
  void SetCurrent(int32_t pStyle) { currentStyleID = pStyle; }
  void Show();
  void Hide();
  bool isShowing() const;

  int32_t CurrentStyleID() const { return currentStyleID; }
  int32_t SelectedStyleID() const { return selectedStyleID; }

 private:
  Callback callback;
  int32_t currentStyleID = 0;
  int32_t selectedStyleID = 0;
};

}  // namespace vyk::quillon
