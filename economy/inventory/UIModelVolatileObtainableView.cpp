/*
 * Looks up an obtainable's handle when the context changes and writes its current amount to a
 * label on each Update. Reading the handle every time lets the label follow a changing amount
 * without a new context change.
 */
#include "economy/inventory/UIModelVolatileObtainableView.h"

#include "data/text/GameText.h"

namespace vyk::quillon {

void UIModelVolatileObtainableView::QuickSetup() {
  UIModelKeySearchView::QuickSetup();
  if (!LabelComponent.Get()) LabelComponent = GetComponent<engine::Text>();
}

void UIModelVolatileObtainableView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  if (Key.empty()) return;
  // Dropped before the search, so a failed look-up never leaves the previous model's handle;
  // Update then leaves the label's text alone.
  obtainable.reset();
  UIModelContextBase* model = GetModel();
  if (model == nullptr) return;
  library::Value found;
  if (!model->SearchWithKey(Key, found, true)) return;
  if (auto handle = found.AsRecord<VolatileObtainable>()) obtainable = *handle;
}

std::string UIModelVolatileObtainableView::TextOf(int64_t pAmount) const {
  // Passing through float rounds large amounts: 16777217 becomes 16777216 before it is shortened.
  std::string text = Shorten ? GameText::GetAmountStringOf(static_cast<double>(static_cast<float>(pAmount)))
                             : std::to_string(pAmount);
  UIModelContextBase* model = GetModel();
  // A format the model has no text for is ignored, and the bare number is shown.
  if (!TextFormat.empty() && model != nullptr && model->HasLocID(TextFormat)) {
    text = model->GetSubstitutedLocText(TextFormat, {"{0}"}, {text});
  }
  return text;
}

void UIModelVolatileObtainableView::Update() {
  UIModelKeySearchView::Update();
  engine::Text* label = LabelComponent.Get();
  if (label == nullptr || !obtainable) return;
  label->SetText(TextOf(obtainable->Amount()));
}

}  // namespace vyk::quillon
