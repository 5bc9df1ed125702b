/*
 * Reduces checks on context values to one yes or no and, for the colour view, turns that result
 * into a tint. The group runs its value checks and match checks against the view's context, which
 * a check can replace with its own override, and folds the answers together with And or Or. Checks
 * keep no state between runs, so the result depends only on their settings and the values found at
 * that moment.
 */
#include "binding/views/UIModelMultiEvalView.h"

#include <optional>

#include "app/services/GameColorDefinition.h"
#include "app/services/IGameColorDefinition.h"
#include "core/StringFormat.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Decided by the stored kind, not by the look of the value: a text "10" is not numeric and is
// compared as text, where it sorts before "9".
bool IsNumeric(const Value& pValue) {
  switch (pValue.GetKind()) {
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Single:
    case Value::Kind::Double:
      return true;
    default:
      return false;
  }
}

std::optional<float> AsFloat(const Value& pValue) { return pValue.TryToSingle(); }

// A null context counts as a key that was not found, so the checks fall back to their defaults.
bool Find(UIModelContextBase* pContext, const std::string& pKey, Value& pValue) {
  return pContext != nullptr && pContext->SearchWithKey(pKey, pValue, true);
}

// -1, 0, 1; nullopt when the two cannot be ordered.
template <class T>
int Order(const T& pFirst, const T& pSecond) {
  return pFirst < pSecond ? -1 : (pSecond < pFirst ? 1 : 0);
}
}  // namespace

// Except for IsNot, one fitting entry is enough: 5 against "3" and "8" passes IsGreaterThan
// through "3" and IsLessThan through "8". IsNot needs every entry to differ.
bool KeyValueEval::Eval(UIModelContextBase* pContext) const {
  UIModelContextBase* context = ContextOverride.Get() ? ContextOverride.Get() : pContext;
  Value value;
  if (!Find(context, Key, value)) return IfKeyDoesntExistThen == DefaultType::True;
  if (Values.empty()) return IfKeyDoesntExistThen == DefaultType::False;
  const bool numeric = IsNumeric(value);
  const std::string text = value.ToDisplayString();
  const float number = numeric ? AsFloat(value).value_or(0.0f) : 0.0f;
  for (const std::string& entry : Values) {
    int order = 0;  // value against entry
    if (numeric) {
      const std::optional<float> parsed = Value(entry).TryToSingle();
      // Entries are read in order, so an earlier one may already have decided: 5 with Is against
      // "5" and "x" returns true before "x" is parsed.
      if (!parsed) return false;  // an entry that is not a number: the check fails
      order = Order(number, *parsed);
    } else {
      order = Order(text, entry);
    }
    switch (HasValueThat) {
      case CheckType::Is:
        if (order == 0) return true;
        break;
      case CheckType::IsNot:
        if (order == 0) return false;
        break;
      case CheckType::IsGreaterThan:
        if (order > 0) return true;
        break;
      case CheckType::IsLessThan:
        if (order < 0) return true;
        break;
    }
  }
  return HasValueThat == CheckType::IsNot;
}

bool KeyValueMatch::Eval(UIModelContextBase* pContext) const {
  Value first;
  Value second;
  const bool hasFirst = Find(ContextOverride.Get() ? ContextOverride.Get() : pContext, Key, first);
  const bool hasSecond = Find(OtherContextOverride.Get() ? OtherContextOverride.Get() : pContext, TheOtherKey, second);
  if (!hasFirst && !hasSecond) return IfNeitherKeyExistsThen == DefaultType::True;
  if (!hasFirst || !hasSecond) return HasValueThat == CheckType::DoesNotMatch;
  std::optional<int> order;
  bool equal = false;
  if (first.Is<std::string>() && second.Is<std::string>()) {
    order = Order(*first.GetIf<std::string>(), *second.GetIf<std::string>());
    equal = *order == 0;
  } else if (IsNumeric(second)) {
    const std::optional<float> a = AsFloat(first);
    const std::optional<float> b = AsFloat(second);
    if (!a || !b) return false;  // a value that is not a number: the check fails
    order = Order(*a + static_cast<float>(intKeyModifier), *b + static_cast<float>(TheOtherIntKeyModifier));
    equal = *order == 0;
  } else {
    // No order is set here, so IsGreaterThan and IsLessThan both come out false.
    equal = second == first;
  }
  switch (HasValueThat) {
    case CheckType::Matches:
      return equal;
    case CheckType::DoesNotMatch:
      return !equal;
    case CheckType::IsGreaterThan:
      return order.has_value() && *order > 0;
    case CheckType::IsLessThan:
      return order.has_value() && *order < 0;
  }
  return false;
}

bool KeyValueEvalGroup::Eval(UIModelContextBase* pContext) const {
  // The start value is the neutral one for each type, so skipped checks do not affect the result.
  bool result = EvaluateType == GroupType::And;
  auto combine = [&](bool pCheck) { result = EvaluateType == GroupType::And ? (result && pCheck) : (result || pCheck); };
  for (const KeyValueEval& check : Evaluations) {
    if (check.IsKeyNotNullOrEmpty()) combine(check.Eval(pContext));
  }
  for (const KeyValueMatch& check : Comparisons) {
    if (check.IsKeyNotNullOrEmpty()) combine(check.Eval(pContext));
  }
  return result;
}

void UIModelColorMultiValueView::EvaluateAndSetTarget(bool pEvalResult) {
  engine::Image* graphic = GraphicTarget.Get();
  if (graphic == nullptr) return;
  // White is used when the game systems or their colour table are not there.
  engine::Vector4 colour = engine::Vector4::one();
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) {
    if (const auto& colours = systems->GameColorDefinition()) colour = colours->GetTintForColorID(pEvalResult ? ColorOnPass : ColorOnFail);
  }
  graphic->SetColor(colour);
}

std::vector<std::string> UIModelColorMultiValueView::GetAvailableKeys() const { return GameColorDefinition::Load()->Keys(); }

}  // namespace vyk::quillon
