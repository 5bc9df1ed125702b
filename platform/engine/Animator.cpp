/*
 * Runs a state machine per layer: each layer has a current state with its elapsed time and at most
 * one pending transition. Play leaves the old state through ExitCurrent and goes into the new one
 * through Enter, both of which call the state's behaviours. Update first steps the transitions,
 * then ages the playing states and moves finished ones on to their next state. Behaviours can call
 * back into the animator, so the code copies what it walks and checks the layer again after calls.
 * Parameters are a separate store keyed by name hash.
 */
#include "platform/engine/Animator.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace vyk::engine {

void Animator::AddState(std::string pName, float pLength, std::string pNext, float pTransitionLength) {
  // Adding a known name again overwrites its timing and next state but keeps its behaviours.
  State& state = states_[std::move(pName)];
  state.length = pLength;
  state.next = std::move(pNext);
  state.transitionLength = pTransitionLength;
}

void Animator::AddBehaviour(std::string_view pState, std::shared_ptr<StateMachineBehaviour> pBehaviour) {
  const auto found = states_.find(pState);
  // The state must have been added first; a behaviour for an unknown state, or a null one, is
  // dropped silently.
  if (found != states_.end() && pBehaviour) found->second.behaviours.push_back(std::move(pBehaviour));
}

const Animator::Playing& Animator::CurrentOf(int pLayer) const {
  // A shared empty entry lets readers ask about an unused layer without creating it.
  static const Playing none;
  const auto found = layers_.find(pLayer);
  return found == layers_.end() ? none : found->second;
}

AnimatorStateInfo Animator::InfoOfState(const std::string& pName, float pElapsed) const {
  AnimatorStateInfo info;
  info.name = pName;
  if (!pName.empty()) {
    info.fullPathHash = StringToHash(pName);
    const size_t dot = pName.rfind('.');
    // The short name is what follows the last dot: "Base.Run" gives the hash of "Run", and a name
    // without a dot gives two equal hashes.
    info.shortNameHash = StringToHash(dot == std::string::npos ? std::string_view(pName) : std::string_view(pName).substr(dot + 1));
  }
  const auto found = states_.find(pName);
  if (found != states_.end()) {
    info.length = found->second.length;
    // Not clamped or wrapped: 3 seconds into a state of length 2 gives 1.5. A state without a
    // positive length stays at 0.
    info.normalizedTime = found->second.length > 0 ? pElapsed / found->second.length : 0.0f;
  }
  return info;
}

AnimatorStateInfo Animator::InfoOf(int pLayer) const {
  const Playing& playing = CurrentOf(pLayer);
  return InfoOfState(playing.name, playing.elapsed);
}

void Animator::CrossFade(std::string_view pName, float pTransitionLength, int pLayer) {
  if (!HasState(pName)) return;
  if (pTransitionLength <= 0) {
    transitions_.erase(pLayer);
    Play(pName, pLayer);
    return;
  }
  // The current state stays current until StepTransition completes this. A new cross-fade on the
  // layer replaces the pending one and counts from 0 again.
  transitions_.insert_or_assign(pLayer, Transition{std::string(pName), pTransitionLength, 0});
}

bool Animator::IsInTransition(int pLayer) const { return transitions_.find(pLayer) != transitions_.end(); }

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int pLayer) const {
  const auto found = transitions_.find(pLayer);
  // The target has not been entered yet, so its time reads 0 however far the transition has run.
  return found == transitions_.end() ? AnimatorStateInfo{} : InfoOfState(found->second.target, 0);
}

bool Animator::StepTransition(int pLayer, float pDelta) {
  const auto found = transitions_.find(pLayer);
  if (found == transitions_.end()) return false;
  found->second.elapsed += pDelta;
  if (found->second.elapsed < found->second.length) return false;
  // Copied because the erase destroys the entry, and Play needs the name afterwards. Erasing first
  // also means that behaviours called by Play no longer see this transition.
  const std::string target = found->second.target;
  transitions_.erase(found);
  Play(target, pLayer);
  return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int pLayer) const { return InfoOf(pLayer); }

void Animator::ExitCurrent(int pLayer) {
  const auto layer = layers_.find(pLayer);
  if (layer == layers_.end() || layer->second.name.empty()) return;
  const AnimatorStateInfo info = InfoOf(pLayer);
  // The info is taken before the name is cleared, so behaviours still learn which state ended.
  // Clearing before the calls keeps a nested Play on this layer from exiting the same state twice.
  layer->second.name.clear();
  const auto found = states_.find(info.name);
  if (found == states_.end()) return;
  // A behaviour may play another state: the exit walks a copy.
  const auto behaviours = found->second.behaviours;
  const Ref<Animator> self(this);
  for (const auto& behaviour : behaviours) {
    // A behaviour may bring about the animator's end, so the reference is tested before each call
    // passes *this on.
    if (self.Get() == nullptr) return;
    behaviour->OnStateExited(*this, info, pLayer);
  }
}

// Does not exit the state already on the layer; callers run ExitCurrent first.
void Animator::Enter(std::string pName, int pLayer) {
  const auto found = states_.find(pName);
  if (found == states_.end()) return;
  Playing& playing = layers_[pLayer];
  playing.name = std::move(pName);
  playing.elapsed = 0;
  played_.push_back(playing.name);
  const auto behaviours = found->second.behaviours;
  const AnimatorStateInfo info = InfoOf(pLayer);
  for (const auto& behaviour : behaviours) {
    // Once a behaviour has moved the layer to another state, the remaining ones are not told of an
    // entry that no longer holds.
    if (CurrentOf(pLayer).name != info.name) return;
    behaviour->OnStateEntered(*this, info, pLayer);
  }
}

void Animator::Play(std::string_view pName, int pLayer) {
  if (!HasState(pName)) return;
  ExitCurrent(pLayer);
  Enter(std::string(pName), pLayer);
}

// 32-bit FNV-1a over the bytes, case-sensitive. The uint8_t cast gives bytes above 127 the same
// result whether char is signed or not, and the unsigned multiplication wraps. The returned int
// can be negative.
int Animator::StringToHash(std::string_view pName) {
  uint32_t hash = 2166136261u;
  for (const char c : pName) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Play(int pStateHash, int pLayer, float pNormalizedTime) {
  std::string name;
  for (const auto& [stateName, state] : states_) {
    // Compares against the hash of the full state name, not the short one; the first match wins.
    if (StringToHash(stateName) == pStateHash) {
      name = stateName;
      break;
    }
  }
  if (name.empty()) return;
  std::vector<int> layers;
  // A negative layer means every layer that has a state, or layer 0 when none has. The indices are
  // collected first because Enter writes to layers_.
  if (pLayer >= 0) {
    layers.push_back(pLayer);
  } else {
    for (const auto& [index, playing] : layers_) {
      if (!playing.name.empty()) layers.push_back(index);
    }
    if (layers.empty()) layers.push_back(0);
  }
  const float length = states_.find(name)->second.length;
  for (const int layer : layers) {
    ExitCurrent(layer);
    Enter(name, layer);
    // Set after Enter, which resets the time to 0, so entry behaviours see time 0. A normalized
    // time of 0.5 in a state of length 2 starts at 1 second.
    layers_[layer].elapsed = pNormalizedTime * length;
  }
}

void Animator::SetParameter(ParameterSet pSet) {
  if (pSet.name.empty()) {
    // Set by its hash: the name it was known by, when it was ever set by name.
    const auto known = parameters_.find(pSet.nameHash);
    if (known != parameters_.end()) pSet.name = known->second.name;
  }
  // Each set is appended here in call order, while parameters_ keeps just the latest per hash.
  // nameHash must match StringToHash of the name, or lookups by name miss it.
  parameterSets_.push_back(pSet);
  const int key = pSet.nameHash;
  parameters_.insert_or_assign(key, std::move(pSet));
}

void Animator::SetInteger(int pNameHash, int pValue) { SetParameter({{}, ParameterType::Int, pValue, 0, false, pNameHash}); }

std::optional<int> Animator::GetInteger(int pNameHash) const {
  const auto found = parameters_.find(pNameHash);
  // Empty when the parameter was never set or was last set as another type, which callers can tell
  // apart from a stored 0.
  return found != parameters_.end() && found->second.type == ParameterType::Int ? std::optional<int>(found->second.intValue)
                                                                                : std::nullopt;
}

const Animator::ParameterSet* Animator::FindParameter(std::string_view pName, ParameterType pType) const {
  const auto found = parameters_.find(StringToHash(pName));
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

void Animator::OnEnable() {
  // A layer 0 that still has a state keeps it when the component is enabled again.
  if (!defaultState.empty() && CurrentOf(0).name.empty()) Play(defaultState, 0);
}

void Animator::Update() {
  const float delta = gameObject()->engine().time().deltaTime();
  // Layers are listed before any behaviour runs, so one that gets its first state during this
  // update starts ageing in the next.
  std::vector<int> layers;
  for (const auto& [index, playing] : layers_) {
    if (!playing.name.empty()) layers.push_back(index);
  }
  const Ref<Animator> self(this);
  std::vector<int> transiting;
  for (const auto& [index, transition] : transitions_) transiting.push_back(index);
  for (const int layer : transiting) {
    if (self.Get() == nullptr) return;
    // A layer that entered its state by a transition starts counting its time next update.
    if (StepTransition(layer, delta)) std::erase(layers, layer);
  }
  for (const int layer : layers) {
    if (self.Get() == nullptr) return;
    const std::string name = CurrentOf(layer).name;
    const auto found = states_.find(name);
    if (name.empty() || found == states_.end()) continue;
    layers_[layer].elapsed += delta;
    const AnimatorStateInfo info = InfoOf(layer);
    const auto behaviours = found->second.behaviours;
    for (const auto& behaviour : behaviours) {
      // Stops when a behaviour has changed the state, since info and the list belong to the old
      // one.
      if (self.Get() == nullptr || CurrentOf(layer).name != name) break;
      behaviour->OnStateUpdate(*this, info, layer);
    }
    if (self.Get() == nullptr || CurrentOf(layer).name != name) continue;
    // A state without a positive length never ends by itself. With length 1 and steps of 0.4, the
    // end comes at 1.2 on the third update, and the extra 0.2 is not passed on.
    if (found->second.length <= 0 || layers_[layer].elapsed < found->second.length) continue;
    const std::string next = found->second.next;
    if (found->second.transitionLength > 0 && !next.empty()) {
      // The state goes on playing while the transition into its next state runs.
      if (!IsInTransition(layer)) CrossFade(next, found->second.transitionLength, layer);
      continue;
    }
    // Without a next state the layer is left empty, and later updates skip it until something
    // plays there.
    ExitCurrent(layer);
    // The exit may have played a state of its own.
    if (CurrentOf(layer).name.empty() && !next.empty()) Enter(next, layer);
  }
}

}  // namespace vyk::engine
