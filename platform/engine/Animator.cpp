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
