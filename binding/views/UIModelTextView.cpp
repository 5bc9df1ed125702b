/*
 * Turns context values into displayed text. A delivery reaches HandleMainSearchKeyUpdated, GetText
 * localizes the value or fills the format's tags from the main and additional keys, and SetText
 * hands the result to the concrete view. A label writes it to a text component, while the format
 * view passes it on as the format of another text view. The level label and label group skip that
 * path and build their text when the context changes. GetText reuses one static map for its tags,
 * so its calls must not overlap.
 */
#include "binding/views/UIModelTextView.h"

#include <cctype>
#include <typeinfo>

#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "records/StringUtil.h"
#include "data/text/GameText.h"
#include "binding/views/ViewCopyBinding.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

namespace {
// Holds the four spellings of a tag for each index, so that they are not rebuilt for each text.
// Index 2 gives "{2}", "{#2}", "{^2}" and "{2AsTime}".
struct TagTables {
  std::array<std::string, UIModelTextView::MAX_TAGS> text;
  std::array<std::string, UIModelTextView::MAX_TAGS> amount;
  std::array<std::string, UIModelTextView::MAX_TAGS> upper;
  std::array<std::string, UIModelTextView::MAX_TAGS> time;
  TagTables() {
    for (int i = 0; i < UIModelTextView::MAX_TAGS; ++i) {
      const std::string index = std::to_string(i);
      text[static_cast<size_t>(i)] = "{" + index + "}";
      amount[static_cast<size_t>(i)] = "{#" + index + "}";
      upper[static_cast<size_t>(i)] = "{^" + index + "}";
      time[static_cast<size_t>(i)] = "{" + index + "AsTime}";
    }
  }
};
const TagTables& Tags() {
  static const TagTables tables;
  return tables;
}

bool Contains(const std::string& pText, const std::string& pTag) { return pText.find(pTag) != std::string::npos; }

int64_t ToInt64OrZero(const library::Value& pValue) {
  // The conversion's result is not tested, so the number starts at zero for values that cannot be
  // converted.
  int64_t number = 0;
  pValue.TryConvertTo(number);
  return number;
}

// A value of pKey as a label shows it: the game's text when it is a known text id that may be looked
// up (pAttemptLocalize, neither the value nor the key literal), else as given with its links escaped.
// A literal text arrives with the player's part already escaped by its writer (TextMarkup::EscapeTags,
// as converter_support::PutText writes names): a literal text may also hold the game's own format
// around that part (an owner line, a header), whose mark-up stays live, so only links are escaped here.
std::string ShownText(UIModelContextBase* pContext, const std::string& pKey, const library::Value& pValue,
                      bool pAttemptLocalize) {
  std::string text;
  pValue.TryConvertTo(text);
  // The context is tested for null before it is asked about the key or the text id; without a
  // context the value is shown as given.
  if (!text.empty() && pAttemptLocalize && pContext != nullptr && !pValue.IsLiteralText() &&
      !pContext->IsLiteralKey(pKey) && pContext->HasLocID(text)) {
    return pContext->GetLocText(text, true);
  }
  return library::TextMarkup::EscapeLinks(text);
}
}  // namespace

std::string UIModelTextView::ToUpper(std::string pText) {
  // The cast to unsigned char is required, since toupper is undefined for negative char values.
  // The change works byte by byte.
  for (char& c : pText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return pText;
}

std::string UIModelTextView::LocalizeValue(const std::string& pKey, const library::Value& pValue) const {
  return ShownText(GetModel(), pKey, pValue, AttemptLocalizeKey);
}

void UIModelTextView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType == UpdateValueEventType::NonExistent) {
    SetText("");
  } else {
    SetText(GetText(pEventData));
  }
}

void UIModelTextView::SetFormat(const std::string& pNewFormat) {
  // An unchanged format stops here, which saves a rebuild when a format view delivers the same
  // text again.
  if (pNewFormat == TextFormat) return;
  TextFormat = pNewFormat;
  // A view that is not valid yet only stores the format; a valid one handles its context again so
  // that the new format shows.
  if (IsValid()) HandleContextChanged();
}

std::string UIModelTextView::GetSingleStringKey(const std::string& pKey) {
  UIModelContextBase* context = GetModel();
  if (pKey.empty() || context == nullptr) return {};
  library::Value value;
  // A key that is not found gives an empty text, so its tag is replaced by nothing instead of
  // staying visible.
  if (!context->SearchWithKey(pKey, value, true)) return {};
  return LocalizeValue(pKey, value);
}

std::string UIModelTextView::GetSingleAmountKey(const std::string& pKey) {
  UIModelContextBase* context = GetModel();
  if (pKey.empty() || context == nullptr) return {};
  int64_t amount = 0;
  if (!context->SearchWithKey(pKey, amount, true)) return {};
  return GameText::GetAmountStringOf(amount);
}

std::string UIModelTextView::GetText(const BlackboardValueEventData& pEventData) {
  if (TextFormat.empty()) return LocalizeValue(Key, pEventData.value);

  UIModelContextBase* context = GetModel();
  // TextFormat may be a text id or the format itself; a known id is replaced by its text before
  // tags are looked for.
  const std::string format =
      context != nullptr && context->HasLocID(TextFormat) ? context->GetLocText(TextFormat, false) : TextFormat;
  // One map per text, refilled each time.
  static library::OrderedMap<std::string, std::string> auxiliar;
  // The map is shared by all text views, and entries left from the previous text would fill tags
  // with another view's values.
  auxiliar.clear();
  const TagTables& tags = Tags();
  // Only one spelling per index is filled, the first found in the order plain, amount, upper case,
  // time. A format with both "{0}" and "{#0}" gets only "{0}" from this map.
  if (Contains(format, tags.text[0])) {
    auxiliar.insert_or_assign(tags.text[0], LocalizeValue(Key, pEventData.value));
  } else if (Contains(format, tags.amount[0])) {
    auxiliar.insert_or_assign(tags.amount[0], GameText::GetAmountStringOf(ToInt64OrZero(pEventData.value)));
  } else if (Contains(format, tags.upper[0])) {
    auxiliar.insert_or_assign(tags.upper[0], ToUpper(LocalizeValue(Key, pEventData.value)));
  } else if (Contains(format, tags.time[0])) {
    auxiliar.insert_or_assign(tags.time[0], GameText::GetTimeAmountStringFrom(ToInt64OrZero(pEventData.value)));
  }
  // Tag 0 belongs to the main key, so AdditionalKeys[0] fills "{1}". Keys beyond index MAX_TAGS -
  // 1 are ignored.
  for (size_t i = 0; i + 1 < static_cast<size_t>(MAX_TAGS) && i < AdditionalKeys.size(); ++i) {
    const std::string& entry = AdditionalKeys[i];
    const size_t index = i + 1;
    if (Contains(format, tags.text[index])) {
      auxiliar.insert_or_assign(tags.text[index], GetSingleStringKey(entry));
    } else if (Contains(format, tags.amount[index])) {
      auxiliar.insert_or_assign(tags.amount[index], GetSingleAmountKey(entry));
    } else if (Contains(format, tags.upper[index])) {
      auxiliar.insert_or_assign(tags.upper[index], ToUpper(GetSingleStringKey(entry)));
    } else if (Contains(format, tags.time[index])) {
      // The entry itself is the number of seconds; an entry that is not a whole number fills nothing.
      int64_t seconds = 0;
      // "90" is taken as 90 seconds, while "1.5" and "1e3" are turned away by the character test
      // even if the conversion accepts them.
      if (library::Value(entry).TryConvertTo(seconds) && entry.find_first_of(".eE") == std::string::npos) {
        auxiliar.insert_or_assign(tags.time[index], GameText::GetTimeAmountStringFrom(seconds));
      }
    }
  }
  // The provider is held in a local so that the raw pointer passed below stays valid during the
  // substitution.
  const auto provider = GameText::GetGameTextProvider();
  std::string result = StringUtil::SubstituteString(format, auxiliar, provider.get());
  // Tags were found but the text did not change, so an empty text is returned instead of showing
  // raw tags. A format without tags leaves the map empty and is returned as it is.
  if (!auxiliar.empty() && result == format) return {};
  return result;
}

// --- label view --------------------------------------------------------------------------

UIModelLabelView::UIModelLabelView(const UIModelLabelView& pOther)
    : UIModelTextView(pOther), TextComponent(pOther.TextComponent) {
  BindCopyToCopiedContext(*this, pOther);
  // The copy does not take over hyperText, which is bound to the original's text component; it
  // builds its own on first use.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) TextComponent = pMap.CopyOfAs(TextComponent.Get());
  });
}

std::unique_ptr<engine::Component> UIModelLabelView::Clone() const {
  // Copying a derived view as a plain label would drop what it adds.
  if (typeid(*this) != typeid(UIModelLabelView)) return nullptr;
  return std::unique_ptr<engine::Component>(new UIModelLabelView(*this));
}

void UIModelLabelView::QuickSetup() {
  if (!TextComponent.Get()) TextComponent = GetComponent<engine::Text>();
}

LabelHyperText* UIModelLabelView::labelHyperText() {
  // The adapter keeps the component it was built with, so TextComponent has to be final, after any
  // copy fixup, before the first text is set.
  if (!hyperText && TextComponent.Get()) hyperText = std::make_unique<LabelHyperText>(TextComponent.Get());
  return hyperText.get();
}

void UIModelLabelView::SetText(const std::string& pContent) {
  LabelHyperText* adapter = labelHyperText();
  // Equal content returns early, so OnTextChanged fires only for a real change.
  if (adapter == nullptr || adapter->GetRawSetText() == pContent) return;
  adapter->Set(pContent);
  OnTextChanged.Invoke();
}

void UIModelLabelView::OnDestroy() {
  if (hyperText) hyperText->Dispose();
  hyperText.reset();
  UIModelTextView::OnDestroy();
}

// --- format view -------------------------------------------------------------------------

void UIModelFormatView::QuickSetup() {
  if (!TargetFormat.Get()) {
    for (UIModelTextView* view : gameObject()->GetComponents<UIModelTextView>()) {
      // This view is a text view too and would find itself, then feed its output back as its own
      // format.
      if (view != this) {
        TargetFormat = view;
        break;
      }
    }
  }
}

void UIModelFormatView::SetText(const std::string& pContent) {
  if (UIModelTextView* target = TargetFormat.Get()) {
    // The text built here becomes the target's format, and its tags are then filled from the
    // target's own keys.
    target->SetFormat(pContent);
    OnTextChanged.Invoke();
  }
}

// --- level label -------------------------------------------------------------------------

void UIModelLevelLabelView::QuickSetup() {
  if (!TextComponent.Get()) TextComponent = GetComponent<engine::Text>();
  if (!Label.Get()) Label = GetComponent<engine::RichText>();
}

void UIModelLevelLabelView::SetText(const std::string& pText) {
  // A plain text component takes precedence; the rich text is used only when there is none.
  if (engine::Text* text = TextComponent.Get()) {
    text->SetText(pText);
  } else if (engine::RichText* label = Label.Get()) {
    label->SetText(pText);
  }
}

void UIModelLevelLabelView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (Key.empty() || context == nullptr) return;
  int32_t level = 0;
  // The default also passes through the offset below, so a missing key with DefaultLevel 1 and
  // LevelOffset 1 shows "2".
  if (!context->SearchWithKey(Key, level, true)) level = DefaultLevel;
  // The sum is made in 64 bits so that a level near the 32-bit limit does not overflow.
  const std::string digits = std::to_string(static_cast<int64_t>(level) + LevelOffset);
  const std::string text = TextFormat.empty() ? digits : context->GetSubstitutedLocText(TextFormat, {"{0}"}, {digits});
  SetText(text);
}

// --- label group -------------------------------------------------------------------------

void UIModelLabelGroupView::QuickSetup() {
  if (!TextComponent.Get()) TextComponent = GetComponent<UITextGroup>();
}

void UIModelLabelGroupView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (Key.empty() || context == nullptr) return;
  library::Value value;
  // The result is not tested: with a missing key the untouched value goes on, and a known format
  // is still applied.
  context->SearchWithKey(Key, value, true);
  std::string text = ShownText(context, Key, value, AttemptLocalizeKey);
  // The format is used only when it is a known text id; unlike in GetText, a literal format is
  // ignored here.
  if (context->HasLocID(TextFormat)) {
    const auto provider = GameText::GetGameTextProvider();
    text = StringUtil::SubstituteString(context->GetLocText(TextFormat, true), "{0}", text, provider.get());
  }
  if (UITextGroup* group = TextComponent.Get()) group->Set(text);
}

}  // namespace vyk::quillon
