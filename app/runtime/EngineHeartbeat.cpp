/*
 * Reports leftover subscribers of the heartbeat events and runs the GUI event. OnDestroy asks
 * GetDelegateListText for the names and logs them only when there are some; the GUI subclass
 * extends that text with its own event.
 */
#include "app/runtime/EngineHeartbeat.h"

#include "core/DelegateUtil.h"
#include "log/Debug.h"

namespace vyk::library {

std::string EngineHeartbeat::GetDelegateListText() {
  return DelegateUtil::GetAllDelegateListText({
      DelegateUtil::MakeDelegateAndName(_OnUpdate.GetAsMulticastDelegate(), "EngineHeartbeat._OnUpdate"),
      DelegateUtil::MakeDelegateAndName(_OnLateUpdate.GetAsMulticastDelegate(), "EngineHeartbeat._OnLateUpdate"),
      DelegateUtil::MakeDelegateAndName(_OnFixedUpdate.GetAsMulticastDelegate(), "EngineHeartbeat._OnFixedUpdate"),
  });
}

void EngineHeartbeat::OnDestroy() {
  // The call is virtual, so on an EngineGuiHeartbeat the warning covers GUI subscribers too.
  const std::string listing = GetDelegateListText();
  if (!listing.empty()) {
    Debug::LogWarning(DEBUG_FILTER, "Heartbeat destroyed with subscribers left:\n" + listing);
  }
}

void EngineGuiHeartbeat::SubscribeOnGui(const GuiDelegate& pSubscriber) { OnGui.Subscribe(pSubscriber); }

void EngineGuiHeartbeat::UnsubscribeOnGui(const GuiDelegate& pSubscriber) { OnGui.Unsubscribe(pSubscriber); }

std::string EngineGuiHeartbeat::GetDelegateListText() {
  std::string listing = EngineHeartbeat::GetDelegateListText();
  const std::string gui = DelegateUtil::GetDelegateListText(OnGui.GetInvocationList(), "EngineGuiHeartbeat.OnGui");
  if (!gui.empty()) {
    // The separator goes only between two non-empty parts, so the text stays empty without
    // subscribers and OnDestroy logs nothing.
    if (!listing.empty()) listing += "\n";
    listing += gui;
  }
  return listing;
}

void EngineGuiHeartbeat::OnGUI() {
  if (OnGui.HasSubscribers()) OnGui.Invoke();
}

}  // namespace vyk::library
