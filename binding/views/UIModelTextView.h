#pragma once
// The text views: context values turned into label texts.
//
// UIModelTextView (the base) builds the text of its key's value: the value as text, a known
// text id localised (AttemptLocalizeKey), placed into TextFormat (a literal format or a text id)
// through numbered tags: "{i}" the value as text, "{#i}" as a game amount, "{^i}" upper case,
// "{iAsTime}" as a duration. Index 0 is the view's own key; AdditionalKeys fill indexes 1 to 3
// (later entries are ignored). Per index only the first tag kind the format holds is filled.
//
// Safety: a value shown as given (not a known text id) passes library::TextMarkup::EscapeLinks,
// so link mark-up in it (a player's name, say) stays text; only the game's own texts carry live
// links. A literal text (library::Value::Literal, as the converters write players' names and
// tags, and UIModelContextBase::SetLiteralValue) or a value under a literal key is never looked
// up as a text id, whatever AttemptLocalizeKey says, wherever the view finds it (its own key, a
// path into a nested entry, an additional key).
//
// UIModelLabelView writes the text into a label through LabelHyperText (skipping a text equal
// to the last one it set); UIModelFormatView hands it as the format of another text view;
// UIModelLevelLabelView and UIModelLabelGroupView refresh on whole-context changes.
// A window or row copy (Instantiate) of a label view writes into the copy's own label.
//
// Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"
#include "binding/views/LabelHyperText.h"
#include "binding/views/UIModelView.h"
#include "binding/views/UITextGroup.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/Component.h"
#include "platform/engine/RichText.h"

namespace vyk::quillon {

class UIModelTextView : public UIModelKeySearchView {
 public:
  static constexpr int32_t MAX_TAGS = 4;

  bool AttemptLocalizeKey = true;
  std::string TextFormat;
  std::vector<std::string> AdditionalKeys;
  engine::UIEvent<> OnTextChanged;

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  // Stores a new format and, when the view is valid, runs HandleContextChanged.
  void SetFormat(const std::string& pNewFormat);

  virtual std::string GetSingleStringKey(const std::string& pKey);
  virtual std::string GetSingleAmountKey(const std::string& pKey);
  virtual std::string GetText(const BlackboardValueEventData& pEventData);
  virtual void SetText(const std::string& pContent) = 0;

 protected:
  // A text value of pKey: localised when it is a known text id, pKey is not literal and the value
  // is not a literal text (library::Value::Literal); else escaped (shown as given).
  std::string LocalizeValue(const std::string& pKey, const library::Value& pValue) const;
  static std::string ToUpper(std::string pText);
};

class UIModelLabelView : public UIModelTextView {
 public:
  UIModelLabelView() = default;
  // A copy writes into the copied label when the label was copied with it, through an adapter
  // of its own made on first use.
  UIModelLabelView(const UIModelLabelView& pOther);
  UIModelLabelView& operator=(const UIModelLabelView&) = delete;

  engine::Ref<engine::Text> TextComponent;

  // A copy of this very view; a derived view that declares no copy of its own cannot be copied.
  std::unique_ptr<engine::Component> Clone() const override;

  void QuickSetup() override;
  void SetText(const std::string& pContent) override;
  // The adapter around TextComponent, made on first use; null while TextComponent is unset.
  LabelHyperText* labelHyperText();

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<LabelHyperText> hyperText;
};

class UIModelFormatView : public engine::Cloneable<UIModelFormatView, UIModelTextView> {
 public:
  engine::Ref<UIModelTextView> TargetFormat;

  // A copy hands its formats to the copied target and listens to the copied context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TargetFormat, pMap);
  }

  void QuickSetup() override;
  void SetText(const std::string& pContent) override;
};

class UIModelLevelLabelView : public engine::Cloneable<UIModelLevelLabelView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Text> TextComponent;
  engine::Ref<engine::RichText> Label;
  std::string TextFormat;
  int32_t LevelOffset = 0;
  int32_t DefaultLevel = 1;

  void QuickSetup() override;
  void HandleContextChanged() override;
  // Writes into TextComponent when set, else into Label.
  void SetText(const std::string& pText);

  // A copy writes into its copied labels and listens to the copied context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TextComponent, pMap);
    engine::RemapToCopy(Label, pMap);
  }
};

class UIModelLabelGroupView : public engine::Cloneable<UIModelLabelGroupView, UIModelKeySearchView> {
 public:
  engine::Ref<UITextGroup> TextComponent;
  std::string TextFormat;
  bool AttemptLocalizeKey = true;

  void QuickSetup() override;
  void HandleContextChanged() override;

  // A copy fills its copied group and listens to the copied context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(TextComponent, pMap);
  }
};

}  // namespace vyk::quillon
