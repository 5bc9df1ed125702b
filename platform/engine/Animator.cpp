#include "platform/engine/Animator.h"

#include "platform/engine/Engine.h"

namespace vyk::engine {

void Animator::AddState(std::string pName, float pLength, std::string pNext) {
  State& state = states_[std::move(pName)];
  state.length = pLength;
  state.next = std::move(pNext);
}

void Animator::AddBehaviour(std::string_view pState, std::shared_ptr<StateMachineBehaviour> pBehaviour) {
  const auto found = states_.find(pState);
  if (found != states_.end() && pBehaviour) found->second.behaviours.push_back(std::move(pBehaviour));
}

void Animator::ExitCurrent() {
  if (current_.empty()) return;
  const auto found = states_.find(current_);
  current_.clear();
  if (found == states_.end()) return;
  // A behaviour may play another state: the exit walks a copy.
  const auto behaviours = found->second.behaviours;
  const Ref<Animator> self(this);
  for (const auto& behaviour : behaviours) {
    if (self.Get() == nullptr) return;
    behaviour->OnStateExit(*this);
  }
}

void Animator::Enter(std::string pName) {
  const auto found = states_.find(pName);
  if (found == states_.end()) return;
  current_ = std::move(pName);
  elapsed_ = 0;
  played_.push_back(current_);
  const auto behaviours = found->second.behaviours;
  const std::string entered = current_;
  for (const auto& behaviour : behaviours) {
    if (current_ != entered) return;
    behaviour->OnStateEnter(*this);
  }
}

void Animator::Play(std::string_view pName) {
  if (!HasState(pName)) return;
  ExitCurrent();
  Enter(std::string(pName));
}

void Animator::SetParameter(ParameterSet pSet) {
  parameterSets_.push_back(pSet);
  std::string key = pSet.name;
  parameters_.insert_or_assign(std::move(key), std::move(pSet));
}

const Animator::ParameterSet* Animator::FindParameter(std::string_view pName, ParameterType pType) const {
  const auto found = parameters_.find(pName);
  return found != parameters_.end() && found->second.type == pType ? &found->second : nullptr;
}

std::optional<int> Animator::GetInteger(std::string_view pName) const {
  const ParameterSet* set = FindParameter(pName, ParameterType::Int);
  return set ? std::optional<int>(set->intValue) : std::nullopt;
}

std::optional<float> Animator::GetFloat(std::string_view pName) const {
  const ParameterSet* set = FindParameter(pName, ParameterType::Float);
  return set ? std::optional<float>(set->floatValue) : std::nullopt;
}

std::optional<bool> Animator::GetBool(std::string_view pName) const {
  const ParameterSet* set = FindParameter(pName, ParameterType::Bool);
  return set ? std::optional<bool>(set->boolValue) : std::nullopt;
}

void Animator::Update() {
  if (current_.empty()) return;
  const auto found = states_.find(current_);
  if (found == states_.end() || found->second.length <= 0) return;
  elapsed_ += gameObject()->engine().time().deltaTime();
  if (elapsed_ < found->second.length) return;
  const std::string next = found->second.next;
  ExitCurrent();
  // The exit may have played a state of its own.
  if (current_.empty() && !next.empty()) Enter(next);
}

}  // namespace vyk::engine
