/*
 * Holds condition values in a grid indexed by currentStep and key, which writing, reading and
 * closing a step all share. Set writes into the current row, and reads walk down from it, so an
 * inner step overrides an outer one without changing it. For scripts, GetCurrentContextMap gathers
 * the visible values that ToScriptValue accepts, and InjectCurrentContext converts and hands them
 * over. A Step handle keeps a plain pointer to its context, so the context must outlive its
 * handles.
 */
#include "logic/conditions/SimFluidContext.h"

#include <algorithm>
#include <exception>

#include "log/Debug.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

namespace {

constexpr const char* FILTER = "Conditions";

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
  // Reached by TotalCount, which is the number of keys rather than a key, and by numbers outside
  // the enumeration.
  return "";
}

// Destructors are noexcept by default, so an exception leaving this one would end the program; the
// error StepDown throws at the base step is logged instead.
SimFluidContext::Step::~Step() {
  try {
    Dispose();
  } catch (const std::exception& error) {
    Debug::LogError(FILTER, error.what());
  }
}

void SimFluidContext::Step::Dispose() {
  if (context == nullptr) return;
  SimFluidContext* stepped = context;
  // Cleared before StepDown, which may throw: the handle is then already spent, and its destructor
  // does not try to close a step again.
  context = nullptr;
  // StepDown closes whichever step is current, not one remembered by the handle, so handles must
  // be closed in the reverse order of opening.
  stepped->StepDown();
}

SimFluidContext::SimFluidContext() : steppedContext(static_cast<size_t>(startingSteps)) {}

SimFluidContext::Step SimFluidContext::StepUp() {
  currentStep += 1;
  // With three rows at first, steps 1 and 2 fit; the third nested StepUp makes currentStep 3 and
  // grows the grid to 6 rows, and the next growth comes at step 6, to 9 rows.
  if (static_cast<size_t>(currentStep) >= steppedContext.size()) {
    // Grown, never shrunk: the values of every open step stay where they are.
    steppedContext.resize(static_cast<size_t>(currentStep) + static_cast<size_t>(startingSteps));
  }
  return Step(this);
}

void SimFluidContext::StepDown() {
  if (currentStep < 1) {
    throw SimFluidContextException(
        "SimFluidContext was just asked to remove a step when it was at step 0 - something is horribly wrong, please "
        "investigate");
  }
  // Emptied on closing, because StepUp does not clear the row it enters; values left here would
  // reappear in the next step opened at this depth.
  steppedContext[static_cast<size_t>(currentStep)].fill(std::nullopt);
  currentStep -= 1;
}

void SimFluidContext::Set(Key pKey, library::Value pValue) {
  const auto index = static_cast<size_t>(pKey);
  // A negative key turns into a huge unsigned index, so this one test rejects both ends of the
  // range.
  if (index >= KEY_COUNT) return;
  steppedContext[static_cast<size_t>(currentStep)][index] = std::move(pValue);
}

library::Value SimFluidContext::GetLatestEntry(int32_t pStep, int32_t pKeyNumber) const {
  if (pKeyNumber < 0 || static_cast<size_t>(pKeyNumber) >= KEY_COUNT || pStep < 0) return {};
  // Rows above the last one are as empty as the rows above the current step.
  size_t row = std::min(static_cast<size_t>(pStep), steppedContext.size() - 1);
  while (true) {
    const std::optional<library::Value>& cell = steppedContext[row][static_cast<size_t>(pKeyNumber)];
    // A stored null counts as absent, so setting null in an inner step does not hide an outer
    // value: with Level 5 in row 0 and null in row 1, step 1 still reads 5.
    if (cell && !cell->IsNull()) return *cell;
    // Tested before the decrement, since an unsigned row would wrap around below 0.
    if (row == 0) return {};
    --row;
  }
}

std::string SimFluidContext::HeldTypeName(const library::Value& pValue) {
  using Kind = library::Value::Kind;
  switch (pValue.GetKind()) {
    case Kind::Null: return "null";
    case Kind::Boolean: return std::string(library::TypeNameOf<bool>());
    case Kind::Int32: return std::string(library::TypeNameOf<int32_t>());
    case Kind::Int64: return std::string(library::TypeNameOf<int64_t>());
    case Kind::Single: return std::string(library::TypeNameOf<float>());
    case Kind::Double: return std::string(library::TypeNameOf<double>());
    case Kind::String: return std::string(library::TypeNameOf<std::string>());
    case Kind::Enum: return std::string(pValue.GetIf<library::EnumValue>()->type.name);
    case Kind::Struct: return std::string(pValue.GetIf<library::StructValue>()->type.name);
    case Kind::Record: return std::string(pValue.GetIf<library::RecordValue>()->type.name);
    case Kind::Dictionary: return library::NotificationTypeName<library::ValueDictionary>();
    case Kind::StringDictionary:
      return "System.Collections.Generic.Dictionary`2[[System.String],[System.String]]";
    case Kind::List: return library::NotificationTypeName<library::ValueList>();
    case Kind::Action: return "System.Action";
  }
  return std::string(library::Value::KindName(pValue.GetKind()));
}

void SimFluidContext::ThrowMissing(Key pKey) {
  throw SimFluidContextException("SimFluidContext was asked for an expected thing, it wasn't there: [" +
                                 std::string(KeyName(pKey)) + "]");
}

void SimFluidContext::ThrowWrongType(std::string_view pExpected, const library::Value& pValue) {
  std::string held = HeldTypeName(pValue);
  // Falls back to the kind's name when the type name is empty, so the message does not show empty
  // brackets for what was held.
  if (held.empty()) held = std::string(library::Value::KindName(pValue.GetKind()));
  throw SimFluidContextException("SimFluidContext was asked for something of the wrong type. Expected [" +
                                 std::string(pExpected) + "], got [" + held + "]");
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
          // One unsuitable item rejects the whole list, so the script never gets a shortened one;
          // an empty list passes as an empty list.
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
  for (const auto& [name, current] : GetCurrentContextMap()) {
    // The map holds the values unconverted, so the conversion is made here, and amounts reach the
    // table as tables of their own.
    if (auto value = ToScriptValue(current)) pTable.Set(name, *value);
  }
}

library::ValueDictionary& SimFluidContext::GetCurrentContextMap(library::ValueDictionary* pDictionary) {
  // Without a dictionary the result refers to the context's own map, which the next such call,
  // InjectCurrentContext included, clears and refills.
  library::ValueDictionary& map = pDictionary != nullptr ? *pDictionary : currentContextMap;
  map.clear();
  for (size_t index = 0; index < KEY_COUNT; ++index) {
    const auto key = static_cast<Key>(index);
    const library::Value current = GetLatestEntry(currentStep, static_cast<int32_t>(index));
    // The conversion serves only as a test here; the original value is what goes into the map.
    if (current.IsNull() || !ToScriptValue(current)) continue;
    map[std::string(KeyName(key))] = current;
  }
  return map;
}

int32_t SimFluidContext::CountGeneratedData(std::string_view pType, std::string_view pReference) const {
  if (!HasGeneratedData()) return 0;
  return ProbabilityTreeConditionContext::CountGeneratedData(pType, pReference);
}

}  // namespace vyk::quillon
