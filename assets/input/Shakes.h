#pragma once
// The shake framework: named triggers bound to named groups of scene objects. A bindings asset
// lists shake effects (trigger name, shake, target name); trigger listeners fire, target
// gatherers answer the objects to shake, and the shake manager (ShakeManager.h) applies every
// effect bound to a fired trigger to every object of its gatherer.
//
// Listener and gatherer classes carry a declaration (name, for test, for example) written next to
// the class as a specialisation of ShakeTriggerDeclaration / ShakeTargetDeclaration; a class takes
// its name from its own declaration only (a base class's declaration is not consulted), and a
// class without one gets the empty name. The classes the program offers are listed in a
// ShakeClassTable (the program's own is empty: the game defines none yet).
//
// Shakes here: SineWaveShake (a jolt of the local position over real time, optionally with one
// device vibration) and AnimationShake (sets an animation trigger, optionally vibrates). A shaken
// object is held by an engine weak reference: one destroyed mid-way ends the jolt quietly.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

// The declaration on a trigger listener or target gatherer class.
struct ShakeGuiAttribute {
  std::string name;
  bool isForTest = false;
  bool isForExample = false;
};
struct ShakeTriggerGuiAttribute : ShakeGuiAttribute {};
struct ShakeTargetGuiAttribute : ShakeGuiAttribute {};

// Specialise for a class to declare it (exact type only).
template <class T>
struct ShakeTriggerDeclaration {
  static std::optional<ShakeTriggerGuiAttribute> Get() { return std::nullopt; }
};
template <class T>
struct ShakeTargetDeclaration {
  static std::optional<ShakeTargetGuiAttribute> Get() { return std::nullopt; }
};

// A shake: what happens to one object.
class AbstractShake {
 public:
  virtual ~AbstractShake() = default;
  virtual void Shake(engine::GameObject* pTarget) = 0;
};

// Jolts the object's local position along a sine wave: rate = shakes / durationInSeconds x 0.5
// periods per second on the engine's real time; each frame adds magnitude x (sin now - sin before),
// and once the duration has passed the sum of the offsets is taken back, so the object ends where
// it was (plus whatever else moved it). A duration that is not a positive number, or a count of
// shakes that is not finite, jolts nothing (no offset, no NaN); vibration still happens when set.
class SineWaveShake final : public AbstractShake {
 public:
  engine::Vector3 magnitude;
  int32_t shakes = 0;
  float durationInSeconds = 0;
  bool isDeviceVibrating = false;

  void Shake(engine::GameObject* pTarget) override;
};

// Sets animationTrigger on the target's animation state machine when it has one; vibrates once
// when isDeviceVibrating (with or without a target).
class AnimationShake final : public AbstractShake {
 public:
  std::string animationTrigger;
  bool isDeviceVibrating = false;

  void Shake(engine::GameObject* pTarget) override;
};

class AbstractShakeTriggerListener;
using OnShakeTriggerDelegate = library::Delegate<void(AbstractShakeTriggerListener*)>;

// Watches for something and fires (ShakeTriggered) when it happens.
class AbstractShakeTriggerListener {
 public:
  virtual ~AbstractShakeTriggerListener() = default;

  const std::string& Name() const { return name; }
  void SetName(std::string pName) { name = std::move(pName); }

  // Calls the manager's callback with this listener, when there is one.
  void ShakeTriggered();
  virtual void Dispose() = 0;

 protected:
  AbstractShakeTriggerListener(OnShakeTriggerDelegate pCallback,
                               const std::optional<ShakeTriggerGuiAttribute>& pDeclaration)
      : onShakeTriggerDelegate(std::move(pCallback)), name(pDeclaration ? pDeclaration->name : std::string()) {}

 private:
  OnShakeTriggerDelegate onShakeTriggerDelegate;
  std::string name;
};

// The base of concrete listeners: takes the name from Derived's own declaration.
template <class Derived>
class ShakeTriggerListenerBase : public AbstractShakeTriggerListener {
 protected:
  explicit ShakeTriggerListenerBase(OnShakeTriggerDelegate pCallback)
      : AbstractShakeTriggerListener(std::move(pCallback), ShakeTriggerDeclaration<Derived>::Get()) {}
};

// Answers the objects a shake applies to.
class AbstractShakeTargetGatherer {
 public:
  virtual ~AbstractShakeTargetGatherer() = default;

  const std::string& Name() const { return name; }
  void SetName(std::string pName) { name = std::move(pName); }

  virtual std::vector<engine::GameObject*> GetShakeTargets() = 0;
  virtual void Dispose() = 0;

 protected:
  explicit AbstractShakeTargetGatherer(const std::optional<ShakeTargetGuiAttribute>& pDeclaration)
      : name(pDeclaration ? pDeclaration->name : std::string()) {}

 private:
  std::string name;
};

template <class Derived>
class ShakeTargetGathererBase : public AbstractShakeTargetGatherer {
 protected:
  ShakeTargetGathererBase() : AbstractShakeTargetGatherer(ShakeTargetDeclaration<Derived>::Get()) {}
};

// The listener and gatherer classes of the program, in a stable order.
class ShakeClassTable {
 public:
  struct ListenerClass {
    std::string className;
    std::optional<ShakeTriggerGuiAttribute> declaration;
    std::function<std::unique_ptr<AbstractShakeTriggerListener>(OnShakeTriggerDelegate)> create;
  };
  struct GathererClass {
    std::string className;
    std::optional<ShakeTargetGuiAttribute> declaration;
    std::function<std::unique_ptr<AbstractShakeTargetGatherer>()> create;
  };

  std::vector<ListenerClass> listeners;
  std::vector<GathererClass> gatherers;

  template <class T>
  ShakeClassTable& AddListener(std::string pClassName) {
    listeners.push_back({std::move(pClassName), ShakeTriggerDeclaration<T>::Get(),
                         [](OnShakeTriggerDelegate pCallback) { return std::make_unique<T>(std::move(pCallback)); }});
    return *this;
  }
  template <class T>
  ShakeClassTable& AddGatherer(std::string pClassName) {
    gatherers.push_back(
        {std::move(pClassName), ShakeTargetDeclaration<T>::Get(), [] { return std::make_unique<T>(); }});
    return *this;
  }

  // The program's own table (empty: no listener or gatherer class exists yet).
  static const ShakeClassTable& Program();
};

// One binding: when the listener named trigger fires, apply shake to the targets of the gatherer
// named target.
struct ShakeEffect {
  std::string trigger;
  std::shared_ptr<AbstractShake> shake;
  std::string target;
};

class ShakeBindings {
 public:
  // When false, classes declared as examples are left out.
  bool isShowingExampleOptions = false;
  // When false, classes declared as tests are left out.
  bool isShowingTestOptions = false;
  std::vector<ShakeEffect> shakeEffects;

  bool IsPassingShakeListenerUsageFilter(const ShakeTriggerGuiAttribute& pDeclaration) const;
  bool IsPassingShakeTargetUsageFilter(const ShakeTargetGuiAttribute& pDeclaration) const;
  // Calls back for every declared class of the table that passes the filter, in table order.
  void IterateThroughShakeTriggerListeners(
      const ShakeClassTable& pTable,
      const std::function<void(const ShakeClassTable::ListenerClass&, const ShakeTriggerGuiAttribute&)>& pVisit) const;
  void IterateThroughShakeTargetGatherers(
      const ShakeClassTable& pTable,
      const std::function<void(const ShakeClassTable::GathererClass&, const ShakeTargetGuiAttribute&)>& pVisit) const;
};

}  // namespace vyk::quillon
