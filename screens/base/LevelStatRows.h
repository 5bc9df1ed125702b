#pragma once
// The stat rows of the base windows' building panels: what the next level of a building
// changes, one row per entry of the panel context's "BoostItemList" (the rows of
// GameUtil::GetStatDifferentialValues), each showing its "DifferenceName", "Value" (the current
// level) and "NextValue". The row texts are made by the game's rules already, so the labels show
// them as they are, never looked up as text ids.
//
// Main thread only.

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::levelstats {

inline constexpr const char* LIST_KEY = "BoostItemList";
inline constexpr const char* ROWS = "StatRows";
inline constexpr const char* ROW = "StatRow";
inline constexpr const char* NAME_LABEL = "DifferenceName";
inline constexpr const char* VALUE_LABEL = "Value";
inline constexpr const char* NEXT_VALUE_LABEL = "NextValue";

// Builds "StatRows" (the list) with its row template "StatRow" below pPanel, an object inside
// the model context the rows are written into; returns the list's object.
inline engine::GameObject* BuildStatRows(engine::Transform* pPanel) {
  engine::GameObject* rows = engine::GameObject::CreateUI(ROWS);
  rows->transform()->SetParent(pPanel, false);
  engine::GameObject* row = engine::GameObject::CreateUI(ROW);
  row->transform()->SetParent(rows->transform(), false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  for (const char* key : {NAME_LABEL, VALUE_LABEL, NEXT_VALUE_LABEL}) {
    engine::GameObject* labelObject = engine::GameObject::CreateUI(key);
    labelObject->transform()->SetParent(row->transform(), false);
    auto* label = labelObject->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->AttemptLocalizeKey = false;
    label->TextComponent = labelObject->AddComponent<engine::Text>();
  }
  auto* list = rows->AddComponent<UICollectionModelView>();
  list->Key = LIST_KEY;
  list->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);
  return rows;
}

}  // namespace vyk::quillon::levelstats
