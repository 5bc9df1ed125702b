#pragma once
// Animator: an object's animation state machine. Headless: it plays nothing; it records the
// triggers set on it, in order, keeps its integer, float and bool parameters by name, and runs
// its states by name on numbered layers.
//
// States: AddState names a state with a length in seconds (0 or less: it never ends by itself)
// and the state that follows it (empty: none). Any layer may play any state. Play enters a state
// at once on a layer (layer 0 unless given; an unknown name enters nothing): the state the layer
// leaves gets the OnStateExit of its behaviours first. A playing state with a length ends once
// that much scaled time has passed in the animator's frame updates (while it is enabled on an
// active object), exiting into its next state (or none). Behaviours (StateMachineBehaviour) are
// added per state and called with the animator, the state's information (its name and
// normalised time: the time played over its length, 0 for a state without one) and the layer;
// OnStateUpdate runs at each frame update of the animator while the state plays, after the time
// has advanced. A behaviour may play another state from its callback.
//
// Parameters: SetInteger, SetFloat and SetBool store a named value of that kind (replacing any
// value of the name) and record the call, in order, for tests; nothing reads them here.
//
// A copy of an animator keeps its states, behaviours included (shared), and plays nothing.
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  // Animator::StringToHash of the state's name; 0 while no state plays.
  int fullPathHash = 0;
  float normalizedTime = 0;
  float length = 0;
  bool IsName(std::string_view pName) const { return !name.empty() && name == pName; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*pAnimator*/) {}
  virtual void OnStateExit(Animator& /*pAnimator*/) {}
  // The same moments with the state's information and the layer (the engine calls these; by
  // default they call the forms above), and the update while the state plays.
  virtual void OnStateEntered(Animator& pAnimator, const AnimatorStateInfo& /*pInfo*/, int /*pLayer*/) { OnStateEnter(pAnimator); }
  virtual void OnStateUpdate(Animator& /*pAnimator*/, const AnimatorStateInfo& /*pInfo*/, int /*pLayer*/) {}
  virtual void OnStateExited(Animator& pAnimator, const AnimatorStateInfo& /*pInfo*/, int /*pLayer*/) { OnStateExit(pAnimator); }
};

class Animator final : public Cloneable<Animator> {
 public:
  enum class ParameterType { Int = 0, Float = 1, Bool = 2 };
  struct ParameterSet {
    std::string name;
    ParameterType type = ParameterType::Int;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
  };

  Animator() = default;
  Animator(const Animator& pOther) : Cloneable(pOther), triggers_(), states_(pOther.states_) {}

  void SetTrigger(std::string_view pName) { triggers_.emplace_back(pName); }
  // Every trigger set so far, oldest first.
  const std::vector<std::string>& triggers() const { return triggers_; }
  void ClearRecordedTriggers() { triggers_.clear(); }

  void SetInteger(std::string_view pName, int pValue) { SetParameter({std::string(pName), ParameterType::Int, pValue, 0, false}); }
  void SetFloat(std::string_view pName, float pValue) { SetParameter({std::string(pName), ParameterType::Float, 0, pValue, false}); }
  void SetBool(std::string_view pName, bool pValue) { SetParameter({std::string(pName), ParameterType::Bool, 0, 0, pValue}); }
  // The value last set under the name, none when it was never set or set as another kind.
  std::optional<int> GetInteger(std::string_view pName) const;
  std::optional<float> GetFloat(std::string_view pName) const;
  std::optional<bool> GetBool(std::string_view pName) const;
  // Every parameter set so far, oldest first.
  const std::vector<ParameterSet>& parameterSets() const { return parameterSets_; }

  void AddState(std::string pName, float pLength = 0, std::string pNext = {});
  void AddBehaviour(std::string_view pState, std::shared_ptr<StateMachineBehaviour> pBehaviour);
  bool HasState(std::string_view pName) const { return states_.find(pName) != states_.end(); }
  void Play(std::string_view pName, int pLayer = 0);
  // Plays the state whose hash is pStateHash from pNormalizedTime (a share of its length) on
  // layer pLayer, or on every layer playing a state when pLayer is -1. An unknown hash does
  // nothing.
  void Play(int pStateHash, int pLayer, float pNormalizedTime);
  // The hash of a state name (32-bit FNV-1a of its bytes).
  static int StringToHash(std::string_view pName);
  // The state playing on layer 0; empty for none.
  const std::string& currentState() const { return CurrentOf(0).name; }
  // The state playing on a layer (empty name for none).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int pLayer) const;
  // Every state entered (any layer), oldest first.
  const std::vector<std::string>& playedStates() const { return played_; }

 protected:
  void Update() override;

 private:
  struct State {
    float length = 0;
    std::string next;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Playing {
    std::string name;
    float elapsed = 0;
  };
  const Playing& CurrentOf(int pLayer) const;
  AnimatorStateInfo InfoOf(int pLayer) const;
  void Enter(std::string pName, int pLayer);
  void ExitCurrent(int pLayer);
  void SetParameter(ParameterSet pSet);
  const ParameterSet* FindParameter(std::string_view pName, ParameterType pType) const;

  std::vector<std::string> triggers_;
  std::map<std::string, State, std::less<>> states_;
  std::map<int, Playing> layers_;
  std::vector<std::string> played_;
  std::map<std::string, ParameterSet, std::less<>> parameters_;
  std::vector<ParameterSet> parameterSets_;
};

}  // namespace vyk::engine
