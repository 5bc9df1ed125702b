/*
 * Walks one event tree depth first, passing the name built so far down the recursion and appending
 * results to one shared list. A node gives its own event only when no sub-event below it gave one,
 * so the most specific matches win.
 */
#include "data/core/SimpleTelemetry.h"

namespace vyk::quillon {

namespace {

bool Match(const data::SimpleTelemetryEvent& pNode, const std::string& pIncomingName,
           const SimpleTelemetryMatch::PayloadLookup& pPayload, std::vector<SimpleTelemetry>& pOut, int pDepth) {
  // The root is depth 0. A refusal here counts as no match, so the parent at the limit can still
  // give its own event.
  if (pDepth > SimpleTelemetryMatch::MAX_DEPTH) return false;
  const std::string name = pIncomingName + pNode.KeyType.value_or("");
  bool any = false;
  for (const auto& sub : pNode.SubEvents) {
    const library::Value* value = pPayload(sub.Key.value_or(""));
    const auto text = value != nullptr ? value->TryToString() : std::nullopt;
    if (!text || *text != sub.KeyType.value_or("")) continue;
    // There is no early exit: two sub-events that both match each add their events, in table
    // order.
    if (Match(sub, name, pPayload, pOut, pDepth + 1)) any = true;
  }
  if (any) return true;
  if (pNode.canBeRoot < 1) return false;
  SimpleTelemetry telemetry;
  const std::string& override = pNode.arbitraryNameOverride.value_or("");
  telemetry.eventName = override.empty() ? name : override;
  // A node without a ValueKey still asks the payload, with an empty key.
  const library::Value* value = pPayload(pNode.ValueKey.value_or(""));
  telemetry.value = value != nullptr ? *value : library::Value(int32_t{1});
  pOut.push_back(std::move(telemetry));
  return true;
}

}  // namespace

bool SimpleTelemetryMatch::GetSimpleTelemetry(const data::ObjectiveGameDataStorage& pObjectives,
                                              const std::string& pEventName, const PayloadLookup& pPayload,
                                              std::vector<SimpleTelemetry>& pTelemetry) {
  pTelemetry.clear();
  const auto root = pObjectives.simpleTelemetryByEvent.find(pEventName);
  if (root == pObjectives.simpleTelemetryByEvent.end() || !root->second) return false;
  return Match(*root->second, pEventName, pPayload, pTelemetry, 0);
}

}  // namespace vyk::quillon
