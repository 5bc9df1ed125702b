/*
 * Turns a per-frame yes or no from the concrete gesture into detected and released events by
 * comparing it with the answer kept from the previous step. CancelGesture raises the release,
 * whether the gesture ended by itself or a caller ends it. The other methods gather the
 * subscribers of the events into a text report.
 */
#include "assets/input/AbstractGesture.h"

namespace vyk::quillon {

void AbstractGesture::OnEnable() {
  wasDetectedLastUpdate = false;
  gestureEnabled = true;
  OnGestureEnable();
}

void AbstractGesture::ProcessGesture() {
  // Switching off a present gesture raises no release by itself. The kept answer stays, so the
  // first step after switching on again either continues the gesture or releases it.
  if (!gestureEnabled) return;
  const bool detected = WasDetected();
  if (detected) {
    if (!wasDetectedLastUpdate) {
      OnPreGestureDetected.Invoke(this);
      OnGestureDetected.Invoke();
    }
    ProcessOngoingGesture();
  } else if (wasDetectedLastUpdate) {
    CancelGesture();
  }
  // For the answers no, yes, yes, no, detection is raised at the second step and release at the
  // fourth. A subscriber that throws skips this line, so a first detection is raised again at the
  // next step.
  wasDetectedLastUpdate = detected;
}

void AbstractGesture::CancelGesture() {
  if (!wasDetectedLastUpdate) return;
  // Cleared before the events, so a subscriber that calls CancelGesture again raises nothing.
  wasDetectedLastUpdate = false;
  OnPreGestureReleased.Invoke(this);
  OnGestureReleased.Invoke();
}

void AbstractGesture::AddDelegates(std::vector<library::DelegateUtil::DelegateAndName>& pList) const {
  using library::DelegateUtil;
  pList.push_back(DelegateUtil::MakeDelegateAndName(OnGestureDetected.GetInvocationList(),
                                                    "AbstractGesture.OnGestureDetected"));
  pList.push_back(DelegateUtil::MakeDelegateAndName(OnGestureReleased.GetInvocationList(),
                                                    "AbstractGesture.OnGestureReleased"));
  pList.push_back(DelegateUtil::MakeDelegateAndName(OnPreGestureDetected.GetInvocationList(),
                                                    "AbstractGesture.OnPreGestureDetected"));
  pList.push_back(DelegateUtil::MakeDelegateAndName(OnPreGestureReleased.GetInvocationList(),
                                                    "AbstractGesture.OnPreGestureReleased"));
}

std::string AbstractGesture::GetAllDelegatesListText() const {
  std::vector<library::DelegateUtil::DelegateAndName> events;
  AddDelegates(events);
  return library::DelegateUtil::GetAllDelegateListText(events);
}

void AbstractGesture::PrintLeakedDelegates() const { (void)GetAllDelegatesListText(); }

}  // namespace vyk::quillon
