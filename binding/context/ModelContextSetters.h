#pragma once
// Scene components that write into a model context without code of their own, and the context
// action runner.
//
// RegisterToModelContextWithKey puts its scene object (or ComponentToRegister) into a context
// under a key: at creation, at start, or at every enabling (the default). The value is a boxed
// engine::Ref, which empties when the object is destroyed.
// ModelContextSetStaticValues writes fixed texts; ModelContextSetSliderValues the current
// positions of sliders (32-bit floats); TransferInputToModelContext an input field's text.
//
// Each is wired in a window's template (a control's event calling Execute or SetTextToContext) and
// has a copy of its own: a copy of the template writes into the copy's own context, reads the
// copy's own sliders and registers the copy's own object or component; references outside the
// copied objects stay as they are.
//
// ModelContextActionUtil::ExecuteModelContextAction runs "a,b=>go": the values stored directly
// under a and b (null when absent) are passed to the action stored under go, by the action's
// shape: ContextArrayAction gets them as one list (null without arguments), a parameterless
// action needs no arguments, ContextAction1..3 need exactly one to three. Any other
// combination, a missing action or a malformed text does nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

// The action shapes a context may hold under a key (stored as records).
struct ContextArrayAction {
  library::Delegate<void(const library::ValueListPtr&)> action;
};
struct ContextAction1 {
  library::Delegate<void(const library::Value&)> action;
};
struct ContextAction2 {
  library::Delegate<void(const library::Value&, const library::Value&)> action;
};
struct ContextAction3 {
  library::Delegate<void(const library::Value&, const library::Value&, const library::Value&)> action;
};

struct ModelContextActionUtil {
  static constexpr std::string_view KEYS_ACTION_SEPARATOR = "=>";
  static constexpr char KEYS_SEPARATOR = ',';
  static void ExecuteModelContextAction(const std::string& pEvent, UIModelContextBase* pContext);
};

class RegisterToModelContextWithKey final : public engine::Cloneable<RegisterToModelContextWithKey> {
 public:
  enum class RegisterTiming : int32_t { OnAwake = 0, OnStart = 1, WhenEnabled = 2 };

  RegisterTiming RegisterType = RegisterTiming::WhenEnabled;
  engine::Ref<UIModelContextBase> ContextToRegisterTo;
  std::string ContextKeyForThisObject;
  engine::Ref<engine::Component> ComponentToRegister;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ContextToRegisterTo, pMap);
    engine::RemapToCopy(ComponentToRegister, pMap);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Register();
};

class ModelContextSetStaticValues final : public engine::Cloneable<ModelContextSetStaticValues> {
 public:
  struct ModelContextStaticValue {
    std::string Key;
    std::string Value;
  };
  engine::Ref<UIModelContextBase> Model;
  std::vector<ModelContextStaticValue> ContextValues;
  bool setOnlyOnExecute = false;

  void Execute();
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Model, pMap); }

 protected:
  void Start() override {
    if (!setOnlyOnExecute) Execute();
  }
};

class ModelContextSetSliderValues final : public engine::Cloneable<ModelContextSetSliderValues> {
 public:
  struct ModelContextSliderValue {
    std::string Key;
    engine::Ref<engine::Slider> ValueSlider;
  };
  engine::Ref<UIModelContextBase> Model;
  std::vector<ModelContextSliderValue> ContextValues;
  bool setOnlyOnExecute = false;

  void Execute();
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Model, pMap);
    for (ModelContextSliderValue& entry : ContextValues) engine::RemapToCopy(entry.ValueSlider, pMap);
  }

 protected:
  void Start() override {
    if (!setOnlyOnExecute) Execute();
  }
  void OnEnable() override {
    if (!setOnlyOnExecute) Execute();
  }
};

class TransferInputToModelContext final : public engine::Cloneable<TransferInputToModelContext> {
 public:
  engine::Ref<UIModelContextBase> Context;
  std::string ContextKey;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Context, pMap); }

  void SetTextToContext(const std::string& pText) {
    if (UIModelContextBase* context = Context.Get(); context != nullptr && !ContextKey.empty()) {
      context->SetValue(ContextKey, pText);
    }
  }
};

}  // namespace vyk::quillon
