#include "logic/conditions/SimFluidContext.h"

#include "records/Obtainable.h"

namespace vyk::quillon {

namespace {

library::Value AmountTable(const data::Obtainable& pAmount) {
  auto table = std::make_shared<library::ValueDictionary>();
  table->insert_or_assign("type", library::Value(pAmount.Type));
  table->insert_or_assign("subType", library::Value(pAmount.SubType));
  table->insert_or_assign("amount", library::Value(pAmount.Amount));
  return library::Value(std::move(table));
}

}  // namespace

std::string_view SimFluidContext::KeyName(Key pKey) {
  switch (pKey) {
    case Key::Level: return "Level";
    case Key::Cost: return "Cost";
    case Key::Value: return "Value";
    case Key::Target: return "Target";
    case Key::Reward: return "Reward";
    case Key::Name: return "Name";
    case Key::pvp: return "pvp";
    case Key::json: return "json";
    case Key::MercenaryId: return "MercenaryId";
    case Key::TotalCount: return "TotalCount";
  }
  return "";
}

void SimFluidContext::Step::Dispose() {
  if (context == nullptr) return;
  while (context->steps.size() > depth) context->steps.pop_back();
  context = nullptr;
}

SimFluidContext::Step SimFluidContext::StepUp() {
  steps.emplace_back();
  return Step(this, steps.size() - 1);
}

void SimFluidContext::Set(Key pKey, library::Value pValue) {
  const auto index = static_cast<size_t>(pKey);
  if (index >= KEY_COUNT) return;
  steps.back()[index] = std::move(pValue);
}

library::Value SimFluidContext::Get(Key pKey) const {
  const auto index = static_cast<size_t>(pKey);
  if (index >= KEY_COUNT) return {};
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if ((*step)[index]) return *(*step)[index];
  }
  return {};
}

std::optional<library::Value> SimFluidContext::ToScriptValue(const library::Value& pValue) {
  using Kind = library::Value::Kind;
  switch (pValue.GetKind()) {
    case Kind::Boolean:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Single:
    case Kind::Double:
    case Kind::String:
      return pValue;
    case Kind::Record:
      if (auto amount = pValue.AsRecord<data::Obtainable>()) return AmountTable(*amount);
      return std::nullopt;
    case Kind::List: {
      const auto& list = pValue.AsList();
      if (!list) return std::nullopt;
      auto converted = std::make_shared<library::ValueList>();
      for (const auto& item : *list) {
        if (const auto* text = item.GetIf<std::string>()) {
          converted->push_back(library::Value(*text));
        } else if (auto amount = item.AsRecord<data::Obtainable>()) {
          converted->push_back(AmountTable(*amount));
        } else {
          return std::nullopt;
        }
      }
      return library::Value(std::move(converted));
    }
    default:
      return std::nullopt;
  }
}

void SimFluidContext::InjectCurrentContext(IScriptTable& pTable) {
  for (size_t index = 0; index < static_cast<size_t>(Key::TotalCount) && index <= static_cast<size_t>(Key::MercenaryId);
       ++index) {
    const auto key = static_cast<Key>(index);
    const library::Value current = Get(key);
    if (current.IsNull()) continue;
    if (auto value = ToScriptValue(current)) pTable.Set(std::string(KeyName(key)), *value);
  }
}

void SimFluidContext::GetCurrentContextMap(library::ValueDictionary& pMap) const {
  pMap.clear();
  for (size_t index = 0; index <= static_cast<size_t>(Key::MercenaryId); ++index) {
    const auto key = static_cast<Key>(index);
    const library::Value current = Get(key);
    if (current.IsNull() || !ToScriptValue(current)) continue;
    pMap[std::string(KeyName(key))] = current;
  }
}

int32_t SimFluidContext::CountGeneratedData(std::string_view pType, std::string_view pReference) const {
  if (!HasGeneratedData()) return 0;
  return ProbabilityTreeConditionContext::CountGeneratedData(pType, pReference);
}

}  // namespace vyk::quillon
