#pragma once
// The bases of every bound view: a component that shows values of a model context.
//
// UIModelViewBase holds the update mode and the context override; UIModelView<T> finds its
// context (the override, else the nearest T among its scene object's parents, never its own
// object), listens to the context's whole-context change, registers per-key callbacks with
// immediate delivery, and searches its keys again one late update later when the context was
// still empty at registration. UIModelKeySearchView is a view driven by one key (Key).
//
// Binding per update mode (the engine calls creation, enable, start, then disable / enable,
// destruction last):
//   OnStart, OnAnyChange: binds at start (key registered with immediate delivery) and stays
//     bound until destroyed, hidden or not.
//   WhenEnabled: binds at every enable and unbinds at every disable; after its start a key
//     view is registered twice (once from the first enable, once from start).
//   OnAnyChange also searches every registered key again at each whole-context change, before
//   the context's own delivery of the changed keys.
//
// Guarantees:
//   - A view never calls into a destroyed context (the context is held by a reference that
//     empties when the context is destroyed), and a destroyed view leaves no late-update
//     subscription behind.
//   - A key callback that throws during a re-search is logged and the re-search goes on.
//   - A refresh that throws during binding is dropped; the view still subscribes.
//   - A copy (Instantiate of a window or row template) takes the settings only (UpdateOn, the
//     override, EnableRecursiveSearch, Key): it starts unbound, with no key callbacks, no
//     late-update subscription and an idle re-search, and binds itself at its own start: to the
//     copy of the context its original bound to when that context was copied with it, else by its
//     own search (its override, then its new parents).
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/IMainLoopUtility.h"
#include "core/OrderedMap.h"
#include "core/SceneObjectExtensions.h"
#include "log/Debug.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class UIModelViewBase : public CacheableComponent {
 public:
  enum class UpdateType : int32_t { OnStart = 0, WhenEnabled = 1, OnAnyChange = 2 };

  UIModelViewBase() = default;
  // The settings only: the change handler is the copy's own, made when the copy is created.
  UIModelViewBase(const UIModelViewBase& pOther)
      : CacheableComponent(pOther), UpdateOn(pOther.UpdateOn), modelOverride(pOther.modelOverride) {}
  UIModelViewBase& operator=(const UIModelViewBase&) = delete;

  UpdateType UpdateOn = UpdateType::OnStart;

  UIModelContextBase* ModelOverride() const { return modelOverride.Get(); }
  void SetModelOverride(UIModelContextBase* pOverride) { modelOverride = pOverride; }

  // The bound context (null until found).
  virtual UIModelContextBase* GetModelBase() const = 0;
  virtual bool IsValid() const = 0;
  // The authoring aid that fills unset component references; never called during play.
  virtual void QuickSetup() {}
  // A refresh on a whole-context change.
  virtual void HandleContextChanged() {}

 protected:
  void Awake() override {
    CacheableComponent::Awake();
    cachedHandleContextChanged = UIModelContextBase::ContextListener::From(this, &UIModelViewBase::HandleContextChanged);
  }

  engine::Ref<UIModelContextBase> modelOverride;
  UIModelContextBase::ContextListener cachedHandleContextChanged;
};

template <class T = UIModelContextBase>
class UIModelView : public UIModelViewBase {
 public:
  bool EnableRecursiveSearch = true;

  UIModelView() = default;
  // A copy starts with fresh state of its own (no context, no key callbacks, no late-update
  // subscription, countdown 0); once the whole copy is made it points its override at the copy
  // of the context its original bound to (or of the original's override), when that context
  // was copied too, and binds at its own start.
  UIModelView(const UIModelView& pOther) : UIModelViewBase(pOther), EnableRecursiveSearch(pOther.EnableRecursiveSearch) {
    UIModelContextBase* bound = pOther.ModelOverride() != nullptr ? pOther.ModelOverride() : pOther.GetModelBase();
    if (bound == nullptr || !engine::CloneRemap::IsCopying()) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), copy = this, bound](const engine::CloneRemap& pMap) {
      if (self.expired()) return;
      UIModelContextBase* mapped = pMap.CopyOfAs(bound);
      if (mapped != nullptr && mapped != bound) copy->SetModelOverride(mapped);
    });
  }
  UIModelView& operator=(const UIModelView&) = delete;

  T* GetModel() const { return model.Get(); }
  UIModelContextBase* GetModelBase() const override { return model.Get(); }
  bool IsValid() const override {
    T* bound = model.Get();
    return bound != nullptr && bound->IsValid();
  }

  void HandleContextChanged() override {
    UIModelViewBase::HandleContextChanged();
    if (UpdateOn == UpdateType::OnAnyChange) ReSearchAllKeys();
  }

  // Binds the view (the start hook passes true, the enable hook false).
  virtual void StartView(bool pInvokedFromStart) {
    if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromStart) {
      // An override of another context type counts as no override.
      if (modelOverride.Get()) model = dynamic_cast<T*>(modelOverride.Get());
      if (!model.Get()) {
        model = library::SceneObjectExtensions::GetComponentInParents<T>(gameObject(), -1);
      } else if (model->IsTextLoaded()) {
        try {
          HandleContextChanged();
        } catch (const std::exception& failure) {
          Debug::LogWarning("UI", fmt::format("A view's refresh at binding failed: {}", failure.what()));
        } catch (...) {
        }
      }
    }
    if (T* bound = model.Get()) bound->AddListener(cachedHandleContextChanged);
  }

  // Unbinds the view (the disable hook passes false, the destruction hook true).
  virtual void EndView(bool pInvokedFromDestroy) {
    if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromDestroy) {
      if (T* bound = model.Get()) bound->RemoveListener(cachedHandleContextChanged);
    }
  }

  // Registers a key callback with the context and keeps it in the view's own list; delivers
  // at once when asked (or in WhenEnabled mode): the key's current value when the context
  // holds anything, else NonExistent now and a re-search at the next late update.
  void RegisterKeyChangeListener(const std::string& pKey, const ContextKeyChangedCallback& pCallback,
                                 bool pForceInvokeImmediate) {
    T* bound = model.Get();
    if (bound == nullptr || pKey.empty()) return;
    bound->RegisterForKeyChanged(pKey, pCallback);
    auto [entry, made] = callbackListenersByKey.try_emplace(pKey);
    if (made) entry->second.reserve(16);
    entry->second.push_back(pCallback);
    if (UpdateOn != UpdateType::WhenEnabled && !pForceInvokeImmediate) return;
    if (!bound->Blackboard().empty()) {
      if (requestAutoUpdateFrameCountdown == -1) return;
      pCallback(SearchEvent(*bound, pKey));
      return;
    }
    pCallback(BlackboardValueEventData::NonExistent());
    if (!updateEnabled) {
      if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) {
        if (const auto& loop = systems->MainLoopUtility()) {
          loop->SubscribeOnLateUpdate(LateUpdateDelegate());
          subscribedLoop = loop;
          updateEnabled = true;
        }
      }
    }
    requestAutoUpdateFrameCountdown = 1;
  }

  virtual void UnregisterKeyChangeListener(const std::string& pKey, const ContextKeyChangedCallback& pCallback) {
    T* bound = model.Get();
    if (bound == nullptr || pKey.empty()) return;
    bound->UnregisterForKeyChanged(pKey, pCallback);
    if (auto* list = callbackListenersByKey.TryGet(pKey)) {
      for (auto at = list->begin(); at != list->end(); ++at) {
        if (*at == pCallback) {
          list->erase(at);
          break;
        }
      }
    }
  }

  // -1 a key callback ran (re-search dropped), 0 idle, 1 re-search due.
  int32_t RequestAutoUpdateFrameCountdown() const { return requestAutoUpdateFrameCountdown; }
  bool IsSubscribedToLateUpdate() const { return updateEnabled; }

 protected:
  void Start() override { StartView(true); }
  void OnEnable() override { StartView(false); }
  void OnDisable() override { EndView(false); }
  void OnDestroy() override {
    CacheableComponent::OnDestroy();
    EndView(true);
    StopLateUpdate();
  }

  // The event a key search gives: {Modified, value} when found, {NonExistent} when not.
  BlackboardValueEventData SearchEvent(T& pContext, const std::string& pKey) {
    library::Value value;
    if (pContext.SearchWithKey(pKey, value, EnableRecursiveSearch)) return BlackboardValueEventData::Modified(value);
    return BlackboardValueEventData::NonExistent();
  }

  int32_t requestAutoUpdateFrameCountdown = 0;

 private:
  library::IHeartbeat::UpdateDelegate LateUpdateDelegate() {
    return library::IHeartbeat::UpdateDelegate::From(this, &UIModelView::LateUpdateStep);
  }

  void StopLateUpdate() {
    if (!updateEnabled) return;
    if (auto loop = subscribedLoop.lock()) loop->UnsubscribeOnLateUpdate(LateUpdateDelegate());
    updateEnabled = false;
  }

  void LateUpdateStep() {
    if (!updateEnabled) return;
    const int32_t countdown = requestAutoUpdateFrameCountdown;
    if (countdown < 1) {
      requestAutoUpdateFrameCountdown = 0;
      StopLateUpdate();
      return;
    }
    requestAutoUpdateFrameCountdown = countdown - 1;
    if (countdown != 1) return;
    ReSearchAllKeys();
    StopLateUpdate();
  }

  // Every registered key, in the order of its first registration, searched again and
  // delivered to each of its callbacks in list order.
  void ReSearchAllKeys() {
    T* bound = model.Get();
    if (bound == nullptr) return;
    std::vector<std::string> keys;
    keys.reserve(callbackListenersByKey.size());
    for (const auto& entry : callbackListenersByKey) keys.push_back(entry.first);
    for (const std::string& key : keys) {
      const BlackboardValueEventData event = SearchEvent(*bound, key);
      const auto* list = callbackListenersByKey.TryGet(key);
      if (list == nullptr) continue;
      const std::vector<ContextKeyChangedCallback> callbacks = *list;
      for (const ContextKeyChangedCallback& callback : callbacks) {
        try {
          callback(event);
        } catch (const std::exception& failure) {
          Debug::LogError("UI", fmt::format("A view's callback of the key '{}' failed: {}", key, failure.what()));
        } catch (...) {
          Debug::LogError("UI", fmt::format("A view's callback of the key '{}' failed.", key));
        }
      }
    }
  }

  engine::Ref<T> model;
  bool updateEnabled = false;
  std::weak_ptr<library::IMainLoopUtility> subscribedLoop;
  library::OrderedMap<std::string, std::vector<ContextKeyChangedCallback>> callbackListenersByKey;
};

// A view driven by one key of its context (Key, a key or a "/" path).
class UIModelKeySearchView : public UIModelView<UIModelContextBase> {
 public:
  std::string Key;

  UIModelKeySearchView() = default;
  // The key only: the key callback is the copy's own, made when the copy is created.
  UIModelKeySearchView(const UIModelKeySearchView& pOther) : UIModelView(pOther), Key(pOther.Key) {}
  UIModelKeySearchView& operator=(const UIModelKeySearchView&) = delete;

  const std::string& GetKey() const { return Key; }

  void StartView(bool pInvokedFromStart) override {
    UIModelView::StartView(pInvokedFromStart);
    if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromStart) {
      RegisterKeyChangeListener(Key, cachedHandleMainSearchKeyUpdated, pInvokedFromStart);
      RegisterFurtherKeys(pInvokedFromStart);
    }
  }
  void EndView(bool pInvokedFromDestroy) override {
    if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromDestroy) {
      UnregisterKeyChangeListener(Key, cachedHandleMainSearchKeyUpdated);
      UnregisterFurtherKeys();
    }
    UIModelView::EndView(pInvokedFromDestroy);
  }

  // The value of Key arrived; the base cancels the pending re-search. Concrete views call this
  // first, then show the value.
  virtual void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
    (void)pEventData;
    requestAutoUpdateFrameCountdown = -1;
  }

 protected:
  void Awake() override {
    UIModelView::Awake();
    cachedHandleMainSearchKeyUpdated =
        ContextKeyChangedCallback::From(this, &UIModelKeySearchView::HandleMainSearchKeyUpdated);
  }
  // Views with keys beyond Key register and unregister them here, after Key.
  virtual void RegisterFurtherKeys(bool pInvokedFromStart) { (void)pInvokedFromStart; }
  virtual void UnregisterFurtherKeys() {}

  ContextKeyChangedCallback cachedHandleMainSearchKeyUpdated;
};

}  // namespace vyk::quillon
