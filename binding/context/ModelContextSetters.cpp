/*
 * Runs actions named by a text against a context's store, and writes scene objects, fixed texts
 * and slider positions into contexts. The action runner parses the text into argument keys and an
 * action key, reads both from the store, then calls the action if its shape fits the number of
 * arguments. The components share one pattern: take the context from its reference, do nothing if
 * it is gone, otherwise write through SetValue.
 */
#include "binding/context/ModelContextSetters.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

using library::Value;

void ModelContextActionUtil::ExecuteModelContextAction(const std::string& pEvent, UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  std::vector<std::string> keys;
  std::string actionKey = pEvent;
  // Without the separator the whole text is the action key and there are no arguments: "go" runs
  // the action under go.
  if (pEvent.find(KEYS_ACTION_SEPARATOR) != std::string::npos) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= pEvent.size()) {
      const size_t at = pEvent.find(KEYS_ACTION_SEPARATOR, start);
      const std::string part = pEvent.substr(start, at == std::string::npos ? std::string::npos : at - start);
      // Empty parts are dropped before the count is checked. "=>go" leaves one part and does
      // nothing, while "a=>=>go" leaves a and go and runs.
      if (!part.empty()) parts.push_back(part);
      if (at == std::string::npos) break;
      start = at + KEYS_ACTION_SEPARATOR.size();
    }
    if (parts.size() != 2) return;
    size_t from = 0;
    while (true) {
      const size_t at = parts[0].find(KEYS_SEPARATOR, from);
      // Empty pieces are kept here, unlike above, and spaces are not trimmed: "a,,b" gives three
      // keys, the middle one empty, and "a, b" looks up " b".
      keys.push_back(parts[0].substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
    actionKey = parts[1];
  }
  const library::ValueDictionary& store = pContext->Blackboard();
  std::vector<Value> arguments;
  arguments.reserve(keys.size());
  for (const std::string& key : keys) {
    const Value* found = store.TryGet(key);
    // A missing key still fills its place, so later arguments keep their positions and the count
    // matches the text.
    arguments.push_back(found ? *found : Value());
  }
  const Value* stored = store.TryGet(actionKey);
  if (stored == nullptr) return;
  const Value action = *stored;  // the call may change the store
  // The one shape that takes any number of arguments; with four or more, no other branch makes a
  // call.
  if (auto array = action.AsRecord<ContextArrayAction>()) {
    library::ValueListPtr list;
    if (!arguments.empty()) list = std::make_shared<library::ValueList>(arguments);
    if (array->action) array->action(list);
  } else if (const library::ValueAction* plain = action.GetIf<library::ValueAction>()) {
    if (arguments.empty() && *plain) (*plain)();
  } else if (auto one = action.AsRecord<ContextAction1>()) {
    if (arguments.size() == 1 && one->action) one->action(arguments[0]);
  } else if (auto two = action.AsRecord<ContextAction2>()) {
    if (arguments.size() == 2 && two->action) two->action(arguments[0], arguments[1]);
  } else if (auto three = action.AsRecord<ContextAction3>()) {
    if (arguments.size() == 3 && three->action) three->action(arguments[0], arguments[1], arguments[2]);
  }
}

// The context must be set before this runs, since without one the component removes itself.
void RegisterToModelContextWithKey::Awake() {
  if (!ContextToRegisterTo.Get()) {
    engine::Destroy(this);
    return;
  }
  if (RegisterType == RegisterTiming::OnAwake) Register();
}

void RegisterToModelContextWithKey::Start() {
  if (RegisterType == RegisterTiming::OnStart) Register();
}

void RegisterToModelContextWithKey::OnEnable() {
  if (RegisterType == RegisterTiming::WhenEnabled) Register();
}

void RegisterToModelContextWithKey::Register() {
  UIModelContextBase* context = ContextToRegisterTo.Get();
  if (context == nullptr) return;
  // Checked at each registration: if the component has been destroyed since the last enabling, the
  // scene object is registered under the key instead.
  if (engine::Component* component = ComponentToRegister.Get()) {
    context->SetValue(ContextKeyForThisObject, Value::Box(engine::Ref<engine::Component>(component)));
  } else {
    context->SetValue(ContextKeyForThisObject, Value::Box(engine::Ref<engine::GameObject>(gameObject())));
  }
}

void ModelContextSetStaticValues::Execute() {
  UIModelContextBase* model = Model.Get();
  if (model == nullptr) return;
  for (const auto& entry : ContextValues) model->SetValue(entry.Key, entry.Value);
}

void ModelContextSetSliderValues::Execute() {
  UIModelContextBase* model = Model.Get();
  if (model == nullptr) return;
  for (const auto& entry : ContextValues) {
    // An entry without a live slider is skipped and its key in the context is left alone.
    if (engine::Slider* slider = entry.ValueSlider.Get()) model->SetValue(entry.Key, slider->value());
  }
}

}  // namespace vyk::quillon
