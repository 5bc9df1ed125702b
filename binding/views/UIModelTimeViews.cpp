/*
 * Shows context values as a duration on a label, or as a table fed from two keys. Each handler
 * first lets the base class drop the pending re-search, then shows the value if it is usable. The
 * table view listens to both its keys, and whichever value arrives makes it search the context for
 * the other, so the order of arrival does not matter.
 */
#include "binding/views/UIModelTimeViews.h"

#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/CloneRemap.h"

#include "app/runtime/GameContainer.h"
#include "core/SaturatingCast.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

void UIModelNumberAsTimeView::QuickSetup() {
  if (Label.Get() == nullptr) Label = GetComponent<engine::Text>();
}

void UIModelNumberAsTimeView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Text* label = Label.Get();
  // Any event other than Modified leaves the last text on the label.
  if (label == nullptr || pEventData.eventType != UpdateValueEventType::Modified) return;
  float seconds = 0;
  if (!pEventData.UnBoxValueAs(seconds)) return;
  // The fraction is dropped, so 90.7 is shown as 90 seconds.
  const auto whole = library::SaturatingCast<int32_t>(seconds);
  label->SetText(GameText::GetTimeAmountStringFrom(static_cast<int64_t>(whole)));
}

UIModelInfoTableView::UIModelInfoTableView(const UIModelInfoTableView& pOther)
    : Cloneable(pOther), LevelKey(pOther.LevelKey), Table(pOther.Table) {
  BindCopyToCopiedContext(*this, pOther);
  // The copied table may not exist yet while this constructor runs, so the swap waits for the
  // fixup; the life token covers a copy destroyed before then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Table = pMap.CopyOfAs(Table.Get());
  });
}

void UIModelInfoTableView::QuickSetup() {
  if (Table.Get() == nullptr) Table = GetComponent<InfoTableBase>();
}

void UIModelInfoTableView::Awake() {
  UIModelKeySearchView::Awake();
  if (InfoTableBase* table = Table.Get()) table->Init();
  // Made before the view binds, and kept because unregistering finds the entry by comparing
  // callbacks.
  cachedHandleLevelKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelInfoTableView::HandleLevelKeyUpdated);
}

void UIModelInfoTableView::StartView(bool pInvokedFromStart) {
  UIModelKeySearchView::StartView(pInvokedFromStart);
  if ((UpdateOn == UpdateType::WhenEnabled || pInvokedFromStart) && !LevelKey.empty()) {
    // Registered after Key. If Key's callback has already run on a filled context, the countdown
    // is -1 and this call delivers nothing at once; that callback has looked up the level itself.
    RegisterKeyChangeListener(LevelKey, cachedHandleLevelKeyUpdated, pInvokedFromStart);
  }
}

void UIModelInfoTableView::EndView(bool pInvokedFromDestroy) {
  if ((UpdateOn == UpdateType::WhenEnabled || pInvokedFromDestroy) && !LevelKey.empty()) {
    UnregisterKeyChangeListener(LevelKey, cachedHandleLevelKeyUpdated);
  }
  UIModelKeySearchView::EndView(pInvokedFromDestroy);
}

void UIModelInfoTableView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIModelContextBase* context = GetModel();
  if (pEventData.eventType == UpdateValueEventType::NonExistent || Table.Get() == nullptr || context == nullptr) return;
  if (context->SearchWithKey(LevelKey, level, true)) UpdateTable(level, pEventData.value);
}

void UIModelInfoTableView::HandleLevelKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelContextBase* context = GetModel();
  if (pEventData.eventType != UpdateValueEventType::Modified || context == nullptr) return;
  if (context->SearchWithKey(Key, dataObject, true)) UpdateTable(pEventData.value, dataObject);
}

void UIModelInfoTableView::UpdateTable(const library::Value& pLevel, const library::Value& pData) {
  if (!mainLoopUtil) mainLoopUtil = library::GameContainer::Resolve<library::IMainLoopUtility>();
  InfoTableBase* table = Table.Get();
  // A null data object or a level of another type leaves the table as it was.
  if (table == nullptr || pData.IsNull() || !pLevel.Is<int32_t>()) return;
  table->SetDataObject(pLevel, pData, mainLoopUtil);
}

}  // namespace vyk::quillon
