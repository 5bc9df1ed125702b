#pragma once
// SimFluidContext: the stepped keyed context that travels with every condition evaluation to the
// shared condition module and with every objective event. Callers that need a level, a target or
// a value open a step, set their values in it and close it before returning; steps nest strictly.
//
//   {
//     auto step = context.StepUp();
//     context.Set(SimFluidContext::Key::Level, library::Value(5));
//     evaluator.EvaluateCondition("HQ_5", nullptr);
//   }  // the level set above is gone again
//
// Storage: a grid of steps (rows) by keys (columns), startingSteps rows at first; opening a step
// beyond the last row grows the grid to that step + startingSteps rows, keeping every cell; it
// never shrinks. Row 0 is the base step: no step closing clears it.
//
// Reading a key gives the value of the current step, else of the nearest step below that has
// one (GetLatestEntry). Get<T> insists on it: a missing key or a value that is not a T (exactly:
// an Int64 is no int32_t; a record is a T when it is one or declares T among its bases) throws
// SimFluidContextException naming the key or both types; GetMaybe<T> answers T's default instead.
//
// GetCurrentContextMap and InjectCurrentContext hand on the keys Level to MercenaryId under their
// names, but only values the script can take: numbers, booleans, strings, amounts
// (data::Obtainable records, injected as {"type", "subType", "amount"}) and lists of strings or
// of amounts; others (a table row, an enumeration) stay out.
//
// A Step closes its step once, when disposed or destroyed, whichever comes first. Closing at the
// base step throws (Dispose, StepDown); a handle destroyed then logs the error instead.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/services/ISharedConditionScripting.h"
#include "core/NotificationKey.h"
#include "core/Value.h"
#include "logic/conditions/ProbabilityTreeConditionContext.h"

namespace vyk::quillon {

class SimFluidContextException final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SimFluidContext final : public ProbabilityTreeConditionContext, public IScriptContextInjector {
 public:
  enum class Key : int32_t { Level = 0, Cost, Value, Target, Reward, Name, pvp, json, MercenaryId, TotalCount };
  static constexpr size_t KEY_COUNT = static_cast<size_t>(Key::TotalCount);
  static constexpr int32_t startingSteps = 3;
  static std::string_view KeyName(Key pKey);

  // The handle of one open step: closes it when disposed or destroyed (once).
  class Step {
   public:
    Step(Step&& pOther) noexcept : context(pOther.context) { pOther.context = nullptr; }
    Step& operator=(Step&&) = delete;
    Step(const Step&) = delete;
    ~Step();
    void Dispose();

   private:
    friend class SimFluidContext;
    explicit Step(SimFluidContext* pContext) : context(pContext) {}
    SimFluidContext* context;
  };

  SimFluidContext();

  [[nodiscard]] Step StepUp();
  // Closes the current step, emptying its values; throws at the base step (nothing changes).
  void StepDown();
  // Stores the value at the current step (a key outside Level..MercenaryId is ignored).
  void Set(Key pKey, library::Value pValue);

  // The latest value of the key, which must be there and be a T.
  template <class T>
  T Get(Key pKey) const;
  // The latest value when it is there and is a T, else T's default (empty, 0, false).
  template <class T>
  T GetMaybe(Key pKey) const;
  // The latest value of the key, null when no step up to the current one has it.
  library::Value Get(Key pKey) const { return GetLatestEntry(currentStep, static_cast<int32_t>(pKey)); }
  // The first value of key number pKeyNumber from row pStep down to row 0; null when none (also for
  // a key number outside 0..8 or a negative step).
  library::Value GetLatestEntry(int32_t pStep, int32_t pKeyNumber) const;

  int32_t CurrentStep() const { return currentStep; }
  size_t Depth() const { return static_cast<size_t>(currentStep) + 1; }
  size_t StepCapacity() const { return steppedContext.size(); }

  void InjectCurrentContext(IScriptTable& pTable) override;
  // Clears pDictionary (the context's own map when none is given) and fills it, key by key from
  // Level to MercenaryId, with the current value under the key's name, for the values
  // InjectCurrentContext would hand the script (as they are). Returns the dictionary filled.
  library::ValueDictionary& GetCurrentContextMap(library::ValueDictionary* pDictionary = nullptr);
  void GetCurrentContextMap(library::ValueDictionary& pMap) { GetCurrentContextMap(&pMap); }
  int32_t CountGeneratedData(std::string_view pType, std::string_view pReference) const override;

  // The script form of a value, or nullopt when the script is not given that kind of value.
  static std::optional<library::Value> ToScriptValue(const library::Value& pValue);
  // The full type name of what a value holds ("System.Int32", a record's declared name, ...).
  static std::string HeldTypeName(const library::Value& pValue);

 private:
  using Values = std::array<std::optional<library::Value>, KEY_COUNT>;

  // The value as a T when it is one (no conversion).
  template <class T>
  static std::optional<T> As(const library::Value& pValue);
  [[noreturn]] static void ThrowMissing(Key pKey);
  [[noreturn]] static void ThrowWrongType(std::string_view pExpected, const library::Value& pValue);

  int32_t currentStep = 0;
  std::vector<Values> steppedContext;
  library::ValueDictionary currentContextMap;
};

template <class T>
std::optional<T> SimFluidContext::As(const library::Value& pValue) {
  using library::Value;
  if constexpr (std::is_same_v<T, Value>) {
    return pValue;
  } else if constexpr (std::is_enum_v<T>) {
    return pValue.AsEnum<T>();
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                       std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, library::ValueDictionaryPtr> || std::is_same_v<T, library::StringDictionaryPtr> ||
                       std::is_same_v<T, library::ValueListPtr>) {
    const T* held = pValue.GetIf<T>();
    return held ? std::optional<T>(*held) : std::nullopt;
  } else if constexpr (requires { typename T::element_type; }) {
    T record = pValue.AsRecordOfKind<typename T::element_type>();
    return record ? std::optional<T>(std::move(record)) : std::nullopt;
  } else {
    const T* boxed = pValue.Unbox<T>();
    return boxed ? std::optional<T>(*boxed) : std::nullopt;
  }
}

template <class T>
T SimFluidContext::Get(Key pKey) const {
  const library::Value value = Get(pKey);
  if (value.IsNull()) ThrowMissing(pKey);
  std::optional<T> typed = As<T>(value);
  if (!typed) ThrowWrongType(library::NotificationTypeName<T>(), value);
  return std::move(*typed);
}

template <class T>
T SimFluidContext::GetMaybe(Key pKey) const {
  const library::Value value = Get(pKey);
  if (value.IsNull()) return T{};
  std::optional<T> typed = As<T>(value);
  return typed ? std::move(*typed) : T{};
}

}  // namespace vyk::quillon
