#pragma once
// ScriptableEventParam<T...>: a data asset that stands for one event with zero to three
// parameters. Scene components hold it, listeners register on it, whoever holds it raises it.
//
// Guarantees:
//   - Zero- and one-parameter events keep their listeners in an ActionSet: a listener is
//     registered at most once, and a raise started while the event is being raised (from one
//     of its own listeners) does nothing.
//   - Two- and three-parameter events keep a multicast list replaced atomically on every change:
//     duplicates stay and are called in the order added; a raise walks the list as it was when
//     the raise began; a failing listener ends the raise and the error reaches the raiser.
//   - RaiseCallback() is this event's own raise callback, one stable delegate per event: the
//     bus can remove it again. It holds the event weakly: once the event is gone, calling it
//     does nothing.
//
// Binding by name: InvokeWithRaiseEventAsParam finds a generic method of a target by its name
// and number of type parameters (the target's GenericMethods<> table; the bus offers
// "AddListenerAction", "AddSingleListenerAction" and "RemoveListenerAction"), specialises it
// with the event's parameter types and calls it with the raise callback put into the argument
// list. No matching method: nothing happens. A method that cannot take the arguments: the
// one-parameter events ignore the request, the others throw GenericMethodArgumentError.
//
// Listeners by name: RegisterListener(object, method name) binds the method of that name from
// the target type's ListenerMethods<> table (a member delegate: the same object and name give
// an equal delegate, so UnregisterListener(object, name) removes it); an unknown name binds
// nothing and answers false.
//
// An event asset can be destroyed (Destroy): a destroyed event is read as missing (TryRaiseEvent
// logs "Event is null" and raises nothing).
//
// Main thread in the program; registration is safe from any thread.
//
//   auto onGold = std::make_shared<LongScriptableEvent>();
//   std::vector<std::any> args{std::string("VYK.Quillon.GOLD_CHANGED"), std::any()};
//   onGold->InvokeWithRaiseEventAsParam(*bus, "AddListenerAction", 1, &args);
//   // every Notify(NotificationKey<int64_t>("VYK.Quillon.GOLD_CHANGED"), v) now raises onGold(v)

#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionSet.h"
#include "core/INotificationCenter.h"
#include "log/Debug.h"

namespace vyk::library {

class GenericMethodArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The generic methods of a target type that events may call by name. A specialisation offers
//   template <class... T> static GenericMethod<Target> Find(std::string_view pName);
// returning the method specialised with T..., or null when the target has no such method.
template <class TTarget>
struct GenericMethods;

template <class TTarget>
using GenericMethod = void (*)(TTarget&, std::vector<std::any>&);

// The methods of a target type that events may take as listeners by name. A specialisation
// offers
//   template <class... T> static Delegate<void(T...)> Bind(Target& pObject, std::string_view pName);
// returning the member delegate of that name and shape, or an empty delegate.
template <class TTarget>
struct ListenerMethods;

template <>
struct GenericMethods<INotificationCenter> {
  template <class... T>
  static GenericMethod<INotificationCenter> Find(std::string_view pName) {
    if (pName == "AddListenerAction") return &Call<Op::Add, T...>;
    if (pName == "AddSingleListenerAction") return &Call<Op::AddSingle, T...>;
    if (pName == "RemoveListenerAction") return &Call<Op::Remove, T...>;
    return nullptr;
  }

 private:
  enum class Op { Add, AddSingle, Remove };
  template <Op op, class... T>
  static void Call(INotificationCenter& pCenter, std::vector<std::any>& pArgs) {
    const std::string* key = pArgs.size() == 2 ? std::any_cast<std::string>(&pArgs[0]) : nullptr;
    const auto* action = pArgs.size() == 2 ? std::any_cast<NotifyDelegate<T...>>(&pArgs[1]) : nullptr;
    if (key == nullptr || action == nullptr) {
      throw GenericMethodArgumentError("The listener operation takes a key name and an action of the event's shape.");
    }
    if constexpr (op == Op::Add) {
      pCenter.AddListenerAction<T...>(*key, *action);
    } else if constexpr (op == Op::AddSingle) {
      pCenter.AddSingleListenerAction<T...>(*key, *action);
    } else {
      pCenter.RemoveListenerAction<T...>(*key, *action);
    }
  }
};

class ScriptableEventParamBase : public std::enable_shared_from_this<ScriptableEventParamBase> {
 public:
  virtual ~ScriptableEventParamBase() = default;

  // A free description of the event, set in the editor.
  std::string m_note;

  // The asset is gone (its scene or bundle unloaded): holders read it as missing.
  void Destroy() { destroyed = true; }
  bool IsDestroyed() const { return destroyed; }

  virtual int32_t GenericParamCount() const = 0;
  // The event's raise callback as an untyped object (a NotifyDelegate<T...>).
  virtual std::any GetTestMethodAsObject() = 0;

  // Binding by name on the bus (the target the program uses); see the top of this file.
  virtual void InvokeWithRaiseEventAsParam(INotificationCenter& pObj, std::string_view pMethod,
                                           int32_t pRaiseEventIndex, std::vector<std::any>* pParams) = 0;

 private:
  std::atomic<bool> destroyed{false};
};

namespace scriptable_event_detail {
// Two and three parameters keep their list in the event itself.
template <class... T>
class Storage {};

// Zero or one parameter: an event set, made with the ordinary recommended size at the first
// listener.
template <class... T>
  requires(sizeof...(T) <= 1)
class Storage<T...> {
 public:
  using Listener = Delegate<void(T...)>;
  void Add(const Listener& pListener) { events = std::move(events) + pListener; }
  void Remove(const Listener& pListener) {
    if (events) events = std::move(events) - pListener;
  }
  void Raise(const T&... pParams) {
    if (auto held = events) held->Invoke(pParams...);
  }

 private:
  std::shared_ptr<ActionSet<T...>> events;
};
}  // namespace scriptable_event_detail

template <class... T>
class ScriptableEventParam : public ScriptableEventParamBase {
  static_assert(sizeof...(T) <= 3, "an event has at most three parameters");

 public:
  using Listener = Delegate<void(T...)>;

  int32_t GenericParamCount() const override { return static_cast<int32_t>(sizeof...(T)); }

  void RaiseEvent(const T&... pParams) {
    if constexpr (sizeof...(T) <= 1) {
      sets.Raise(pParams...);
    } else {
      auto snapshot = list.load();
      if (!snapshot) return;
      for (const auto& listener : *snapshot) listener(pParams...);
    }
  }

  void RegisterListener(const Listener& pListener) {
    if constexpr (sizeof...(T) <= 1) {
      sets.Add(pListener);
    } else {
      Replace([&](std::vector<Listener>& pList) { pList.push_back(pListener); });
    }
  }
  void UnregisterListener(const Listener& pListener) {
    if constexpr (sizeof...(T) <= 1) {
      sets.Remove(pListener);
    } else {
      Replace([&](std::vector<Listener>& pList) {
        for (auto it = pList.begin(); it != pList.end(); ++it) {
          if (*it == pListener) {
            pList.erase(it);
            return;
          }
        }
      });
    }
  }

  // The method pMethod of pObj (ListenerMethods<TTarget>) as a listener; false when the target
  // has no method of that name and shape.
  template <class TTarget>
  bool RegisterListener(TTarget& pObj, std::string_view pMethod) {
    const Listener listener = ListenerMethods<TTarget>::template Bind<T...>(pObj, pMethod);
    if (!listener) return false;
    RegisterListener(listener);
    return true;
  }
  template <class TTarget>
  bool UnregisterListener(TTarget& pObj, std::string_view pMethod) {
    const Listener listener = ListenerMethods<TTarget>::template Bind<T...>(pObj, pMethod);
    if (!listener) return false;
    UnregisterListener(listener);
    return true;
  }

  // This event's raise callback (the same delegate every time). The event must be owned by a
  // std::shared_ptr (std::logic_error otherwise): the callback holds it weakly.
  const Listener& RaiseCallback() {
    if (!raiseCallback) {
      std::weak_ptr<ScriptableEventParamBase> weak = weak_from_this();
      if (weak.expired()) throw std::logic_error("A scriptable event must be owned by a std::shared_ptr.");
      raiseCallback = Listener([weak](T... pParams) {
        if (auto self = weak.lock()) static_cast<ScriptableEventParam*>(self.get())->RaiseEvent(pParams...);
      });
    }
    return raiseCallback;
  }
  std::any GetTestMethodAsObject() override { return std::any(RaiseCallback()); }

  // Binding by name on any target type with a GenericMethods<> table.
  template <class TTarget>
  void InvokeWithRaiseEventAsParamOn(TTarget& pObj, std::string_view pMethod, int32_t pRaiseEventIndex,
                                     std::vector<std::any>* pParams) {
    GenericMethod<TTarget> method = GenericMethods<TTarget>::template Find<T...>(pMethod);
    if (method == nullptr) return;
    std::vector<std::any> single;
    std::vector<std::any>* args = &single;
    if (pParams != nullptr && !pParams->empty() && pRaiseEventIndex >= 0 &&
        static_cast<size_t>(pRaiseEventIndex) < pParams->size()) {
      (*pParams)[static_cast<size_t>(pRaiseEventIndex)] = GetTestMethodAsObject();
      args = pParams;
    } else {
      single.push_back(GetTestMethodAsObject());
    }
    if constexpr (sizeof...(T) == 1) {
      try {
        method(pObj, *args);
      } catch (const GenericMethodArgumentError&) {
        // One-parameter events ignore a method that cannot take their callback.
      }
    } else {
      method(pObj, *args);
    }
  }
  void InvokeWithRaiseEventAsParam(INotificationCenter& pObj, std::string_view pMethod, int32_t pRaiseEventIndex,
                                   std::vector<std::any>* pParams) override {
    InvokeWithRaiseEventAsParamOn(pObj, pMethod, pRaiseEventIndex, pParams);
  }

 private:
  using List = std::vector<Listener>;

  template <class F>
  void Replace(F&& pChange) {
    auto current = list.load();
    for (;;) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      pChange(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (list.compare_exchange_weak(current, replacement)) return;
    }
  }

  scriptable_event_detail::Storage<T...> sets;
  std::atomic<std::shared_ptr<const List>> list;
  Listener raiseCallback;
};

// One-parameter events: raise when present and not destroyed, else "Event is null".
struct ScriptableEventParamExtensions {
  template <class T>
  static bool TryRaiseEvent(const std::shared_ptr<ScriptableEventParam<T>>& pEventContainer, const T& pParam) {
    if (!pEventContainer || pEventContainer->IsDestroyed()) {
      Debug::LogError(DebugFilterConsts::UTILITY, "Event is null");
      return false;
    }
    pEventContainer->RaiseEvent(pParam);
    return true;
  }
};

class BasicScriptableEvent final : public ScriptableEventParam<> {};
class IntScriptableEvent final : public ScriptableEventParam<int32_t> {};
class FloatScriptableEvent final : public ScriptableEventParam<float> {};
class ObjectScriptableEvent final : public ScriptableEventParam<Value> {};

class LongScriptableEvent final : public ScriptableEventParam<int64_t> {
 public:
  int64_t TestVariable = 0;
  // Raises the event with TestVariable (an editor menu entry).
  void Test() {
    auto self = std::static_pointer_cast<ScriptableEventParam<int64_t>>(shared_from_this());
    ScriptableEventParamExtensions::TryRaiseEvent(self, TestVariable);
  }
};

class StringScriptableEvent final : public ScriptableEventParam<std::string> {
 public:
  // Raises the event with its own note (an editor menu entry).
  void ForceThrowEvent() { RaiseEvent(m_note); }
};

}  // namespace vyk::library
