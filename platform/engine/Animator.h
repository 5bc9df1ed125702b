#pragma once
// Animator: an object's animation state machine. Headless: it plays nothing; it records the
// triggers set on it, in order, keeps its integer, float and bool parameters by name, and runs
// its states by name on numbered layers.
//
// States: defaultState, when set, is the state layer 0 enters each time the animator is enabled
// while that layer plays nothing. AddState names a state with a length in seconds (0 or less: it never ends by itself)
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
// Transitions: CrossFade begins a transition on a layer into a named state lasting the given seconds
// of the animator's frame updates; while it runs IsInTransition is true for the layer and
// GetNextAnimatorStateInfo names the state it moves to (an empty info otherwise); at its end the
// state is entered as by Play. A state added with a transition length begins such a transition into
// its next state when it ends, in place of entering it at once.
//
// Parameters: SetInteger, SetFloat and SetBool store a named value of that kind (replacing any
// value of the name) and record the call, in order, for tests; nothing reads them here. A parameter
// is known by its name's hash (StringToHash): SetInteger with a hash sets the same parameter as with
// its name.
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
  // Animator::StringToHash of the name after its last '.' (the name without its layer path).
  int shortNameHash = 0;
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
    // Empty for a parameter set by a hash whose name was never set.
    std::string name;
    ParameterType type = ParameterType::Int;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    int nameHash = 0;
  };

  Animator() = default;
  Animator(const Animator& pOther) : Cloneable(pOther), defaultState(pOther.defaultState), triggers_(), states_(pOther.states_) {}

  // The entry state of layer 0 (empty: none).
  std::string defaultState;

  void SetTrigger(std::string_view pName) { triggers_.emplace_back(pName); }
  // Every trigger set so far, oldest first.
  const std::vector<std::string>& triggers() const { return triggers_; }
  void ClearRecordedTriggers() { triggers_.clear(); }

  void SetInteger(std::string_view pName, int pValue) {
    SetParameter({std::string(pName), ParameterType::Int, pValue, 0, false, StringToHash(pName)});
  }
  void SetInteger(int pNameHash, int pValue);
  void SetFloat(std::string_view pName, float pValue) {
    SetParameter({std::string(pName), ParameterType::Float, 0, pValue, false, StringToHash(pName)});
  }
  void SetBool(std::string_view pName, bool pValue) {
    SetParameter({std::string(pName), ParameterType::Bool, 0, 0, pValue, StringToHash(pName)});
  }
  // The value last set under the name, none when it was never set or set as another kind.
  std::optional<int> GetInteger(std::string_view pName) const;
  std::optional<int> GetInteger(int pNameHash) const;
  std::optional<float> GetFloat(std::string_view pName) const;
  std::optional<bool> GetBool(std::string_view pName) const;
  // Every parameter set so far, oldest first.
  const std::vector<ParameterSet>& parameterSets() const { return parameterSets_; }

  void AddState(std::string pName, float pLength = 0, std::string pNext = {}, float pTransitionLength = 0);
  void AddBehaviour(std::string_view pState, std::shared_ptr<StateMachineBehaviour> pBehaviour);
  bool HasState(std::string_view pName) const { return states_.find(pName) != states_.end(); }
  void Play(std::string_view pName, int pLayer = 0);
  // Plays the state whose hash is pStateHash from pNormalizedTime (a share of its length) on
  // layer pLayer, or on every layer playing a state when pLayer is -1. An unknown hash does
  // nothing.
  void Play(int pStateHash, int pLayer, float pNormalizedTime);
  // The hash of a state name (32-bit FNV-1a of its bytes).
  static int StringToHash(std::string_view pName);
  // Begins a transition into the state on the layer (see the header comment); an unknown name does
  // nothing. A length of 0 or less enters the state at once.
  void CrossFade(std::string_view pName, float pTransitionLength, int pLayer = 0);
  bool IsInTransition(int pLayer) const;
  // The state a running transition of the layer moves to; an empty info without one.
  AnimatorStateInfo GetNextAnimatorStateInfo(int pLayer) const;
  // The state playing on layer 0; empty for none.
  const std::string& currentState() const { return CurrentOf(0).name; }
  // The state playing on a layer (empty name for none).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int pLayer) const;
  // Every state entered (any layer), oldest first.
  const std::vector<std::string>& playedStates() const { return played_; }

 protected:
  void Update() override;
  void OnEnable() override;

 private:
  struct State {
    float length = 0;
    std::string next;
    float transitionLength = 0;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Playing {
    std::string name;
    float elapsed = 0;
  };
  struct Transition {
    std::string target;
    float length = 0;
    float elapsed = 0;
  };
  AnimatorStateInfo InfoOfState(const std::string& pName, float pElapsed) const;
  // Advances a running transition of the layer; true when it entered its state this update.
  bool StepTransition(int pLayer, float pDelta);
  const Playing& CurrentOf(int pLayer) const;
  AnimatorStateInfo InfoOf(int pLayer) const;
  void Enter(std::string pName, int pLayer);
  void ExitCurrent(int pLayer);
  void SetParameter(ParameterSet pSet);
  const ParameterSet* FindParameter(std::string_view pName, ParameterType pType) const;

  std::vector<std::string> triggers_;
  std::map<std::string, State, std::less<>> states_;
  std::map<int, Playing> layers_;
  std::map<int, Transition> transitions_;
  std::vector<std::string> played_;
  std::map<int, ParameterSet> parameters_;
  std::vector<ParameterSet> parameterSets_;
};

}  // namespace vyk::engine
