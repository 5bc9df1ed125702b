#pragma once
// UIModelContextProxy: a model context that owns no values of its own: the operations bound
// views and features reach through the context's virtual operations act on another context,
// WatchedContext, so that part of a window can be bound to a context placed elsewhere.
//
// Forwarded: writing (every SetValue and SetValues form ends in the forwarded write), ClearValue,
// ClearValues, the context and instance getters and setters, the key callbacks (called by the
// watched context's delivery), the key searches (every mode), SearchForType, RunActionOnData
// (typed or not) and ExecuteKeyAsAction. Not
// forwarded: IsValid, the stores themselves (Blackboard, DisplayableBlackboard, SetValues of a
// whole store, SetAllKeysDirty, SetKeyDirty), the whole-context listeners and the proxy's own
// delivery, IsValueForKeyOfType (the proxy's own, empty store).
//
// A forwarded operation without a watched context throws library::NullReferenceError naming
// the operation.
//
// A copy of a window or row template (Instantiate) is a new, empty proxy that watches the copy of
// its watched context when that context was copied with it, else the same context.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class UIModelContextProxy : public engine::Cloneable<UIModelContextProxy, UIModelContextBase> {
 public:
  UIModelContextProxy() = default;
  UIModelContextProxy(const UIModelContextProxy& pOther) : Cloneable(), watchedContext(pOther.watchedContext) {}
  UIModelContextProxy& operator=(const UIModelContextProxy&) = delete;
  // Points the copy at the copy of its watched context (Cloneable runs it after the copy).
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(watchedContext, pMap); }

  UIModelContextBase* WatchedContext() const { return watchedContext.Get(); }
  void SetWatchedContext(UIModelContextBase* pContext) { watchedContext = pContext; }

  void ClearValue(const std::string& pKey) override;
  void ClearValues() override;
  void SetContextData(const library::Value& pValue) override;
  void SetContextInstanceData(const library::Value& pValue) override;
  library::Value GetContextData() override;
  library::Value GetContextInstanceData() override;
  bool SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink, bool pAllowRecursiveSearch) override;
  bool SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink, const library::ValueDictionary* pDataOverride,
                         KeySearchType pSearchType) override;
  bool SearchForTypeInto(const TypeTest& pTest, const ValueSink& pSink) override;
  using UIModelContextBase::RunActionOnData;
  void RunActionOnData(const EntryAction& pAction, const library::ValueDictionary* pDataOverride,
                       bool pRecursive) override;
  void ExecuteKeyAsAction(const std::string& pKey) override;
  void RegisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) override;
  void UnregisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) override;

 protected:
  void ModifyBlackboard(const std::string& pKey, const library::Value& pValue) override;

 private:
  UIModelContextBase& Watched(const char* pOperation) const;

  engine::Ref<UIModelContextBase> watchedContext;
};

}  // namespace vyk::quillon
