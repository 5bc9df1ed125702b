/*
 * Passes context operations on to another context, looked up afresh through Watched on each call.
 * Arguments, results and sinks go through unchanged, so the proxy adds only the check that a
 * context is there. Because nothing is cached, a call to SetWatchedContext takes effect with the
 * next operation.
 */
#include "binding/context/UIModelContextProxy.h"

#include "core/CollectionErrors.h"

namespace vyk::quillon {

// Turns an absent context into an exception, so callers can use the reference without a check. The
// operation text ends the message, as in "The context proxy has no watched context for
// ClearValue."
UIModelContextBase& UIModelContextProxy::Watched(const char* pOperation) const {
  UIModelContextBase* watched = watchedContext.Get();
  if (watched == nullptr) {
    throw library::NullReferenceError(std::string("The context proxy has no watched context for ") + pOperation + ".");
  }
  return *watched;
}

// The text describes the action instead of naming a method, because several public write forms
// arrive here.
void UIModelContextProxy::ModifyBlackboard(const std::string& pKey, const library::Value& pValue) {
  Watched("writing a value").ModifyBlackboard(pKey, pValue);
}
void UIModelContextProxy::ClearValue(const std::string& pKey) { Watched("ClearValue").ClearValue(pKey); }
void UIModelContextProxy::ClearValues() { Watched("ClearValues").ClearValues(); }
void UIModelContextProxy::SetContextData(const library::Value& pValue) {
  Watched("SetContextData").SetContextData(pValue);
}
void UIModelContextProxy::SetContextInstanceData(const library::Value& pValue) {
  Watched("SetContextInstanceData").SetContextInstanceData(pValue);
}
library::Value UIModelContextProxy::GetContextData() { return Watched("GetContextData").GetContextData(); }
library::Value UIModelContextProxy::GetContextInstanceData() {
  return Watched("GetContextInstanceData").GetContextInstanceData();
}
// The search starts at the watched context, so a recursive one follows that context's surroundings
// and not the proxy's. Both overloads report the same operation name.
bool UIModelContextProxy::SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink, bool pAllowRecursiveSearch) {
  return Watched("SearchWithKey").SearchWithKeyInto(pKey, pSink, pAllowRecursiveSearch);
}
bool UIModelContextProxy::SearchWithKeyInto(const std::string& pKey, const ValueSink& pSink,
                                            const library::ValueDictionary* pDataOverride, KeySearchType pSearchType) {
  return Watched("SearchWithKey").SearchWithKeyInto(pKey, pSink, pDataOverride, pSearchType);
}
bool UIModelContextProxy::SearchForTypeInto(const TypeTest& pTest, const ValueSink& pSink) {
  return Watched("SearchForType").SearchForTypeInto(pTest, pSink);
}
void UIModelContextProxy::RunActionOnData(const EntryAction& pAction, const library::ValueDictionary* pDataOverride,
                                          bool pRecursive) {
  Watched("RunActionOnData").RunActionOnData(pAction, pDataOverride, pRecursive);
}
// The key is resolved among the watched context's values; the proxy's own store plays no part.
void UIModelContextProxy::ExecuteKeyAsAction(const std::string& pKey) {
  Watched("ExecuteKeyAsAction").ExecuteKeyAsAction(pKey);
}
// Registration and removal each go to the context watched at the time of the call, so a callback
// has to be removed before the proxy is pointed at another context.
void UIModelContextProxy::RegisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) {
  Watched("RegisterForKeyChanged").RegisterForKeyChanged(pKey, pCallback);
}
void UIModelContextProxy::UnregisterForKeyChanged(const std::string& pKey, const ContextKeyChangedCallback& pCallback) {
  Watched("UnregisterForKeyChanged").UnregisterForKeyChanged(pKey, pCallback);
}

}  // namespace vyk::quillon
