#pragma once
// SimFluidContext: the stepped keyed context that travels with every condition evaluation to the
// shared condition module. Callers that need a level, a target or a value open a step, set their
// values in it and close it before returning; steps nest strictly.
//
//   {
//     auto step = context.StepUp();
//     context.Set(SimFluidContext::Key::Level, library::Value(5));
//     evaluator.EvaluateCondition("HQ_5", nullptr);
//   }  // the level set above is gone again
//
// Reading a key gives the value of the current step, else of the nearest step below that has
// one. InjectCurrentContext writes the keys Level to MercenaryId under their names, but only
// values the script can take: numbers, booleans, strings, amounts (data::Obtainable records, as
// {"type", "subType", "amount"}) and lists of strings or of amounts; others (a table row) stay
// out. The bottom step is never closed.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/services/ISharedConditionScripting.h"
#include "core/Value.h"
#include "logic/conditions/ProbabilityTreeConditionContext.h"

namespace vyk::quillon {

class SimFluidContext final : public ProbabilityTreeConditionContext, public IScriptContextInjector {
 public:
  enum class Key : int32_t { Level = 0, Cost, Value, Target, Reward, Name, pvp, json, MercenaryId, TotalCount };
  static constexpr size_t KEY_COUNT = static_cast<size_t>(Key::TotalCount);
  static std::string_view KeyName(Key pKey);

  // Closes its step when destroyed (and every step opened above it that is still open).
  class Step {
   public:
    Step(Step&& pOther) noexcept : context(pOther.context), depth(pOther.depth) { pOther.context = nullptr; }
    Step& operator=(Step&&) = delete;
    Step(const Step&) = delete;
    ~Step() { Dispose(); }
    void Dispose();

   private:
    friend class SimFluidContext;
    Step(SimFluidContext* pContext, size_t pDepth) : context(pContext), depth(pDepth) {}
    SimFluidContext* context;
    size_t depth;
  };

  SimFluidContext() : steps(1) {}

  [[nodiscard]] Step StepUp();
  void Set(Key pKey, library::Value pValue);
  // The current value of the key; null when no open step has one.
  library::Value Get(Key pKey) const;
  size_t Depth() const { return steps.size(); }

  void InjectCurrentContext(IScriptTable& pTable) override;
  // Clears the map and fills it, key by key from Level to MercenaryId, with the current value
  // under the key's name, for the values InjectCurrentContext would hand the script (as they are).
  void GetCurrentContextMap(library::ValueDictionary& pMap) const;
  int32_t CountGeneratedData(std::string_view pType, std::string_view pReference) const override;

  // The script form of a value, or nullopt when the script is not given that kind of value.
  static std::optional<library::Value> ToScriptValue(const library::Value& pValue);

 private:
  using Values = std::array<std::optional<library::Value>, KEY_COUNT>;
  std::vector<Values> steps;
};

}  // namespace vyk::quillon
