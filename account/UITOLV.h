#pragma once
// UITOLV: the account platform panel's component. It keeps its target object hidden until the
// account platform service reports ready, and carries the six support-page actions of the panel's
// buttons (SupportPages).
//
// Guarantees: each enable hides the target and waits for the service again (resolved when the
// container gets it, also when it is bound later); a disable stops the wait, so the target stays
// hidden.
//
// The panel's buttons: the buttons below the target named by PAGE_BUTTONS run their support-page
// action; the component binds them when it is first enabled with that target. A copy of the panel (Instantiate) shows its own
// copied target and binds its own copied buttons.
//
// Main thread only.

#include <array>

#include "account/SupportPages.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class UITOLV final : public engine::Cloneable<UITOLV> {
 public:
  struct PageButton {
    const char* name;
    SupportPages::Page page;
  };
  static constexpr std::array<PageButton, 6> PAGE_BUTTONS{{
      {"ForumButton", SupportPages::Page::Forum},
      {"LiveChatButton", SupportPages::Page::LiveChat},
      {"TicketSubmissionButton", SupportPages::Page::TicketSubmission},
      {"PaymentLiveChatButton", SupportPages::Page::PaymentLiveChat},
      {"TermsOfServiceButton", SupportPages::Page::TermsOfService},
      {"PrivacyPolicyButton", SupportPages::Page::PrivacyPolicy},
  }};

  UITOLV() = default;
  // The scene's settings only: the target and the record look-up.
  UITOLV(const UITOLV& pOther) : Cloneable(pOther), targetObject(pOther.targetObject), recordLookup(pOther.recordLookup) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  engine::Ref<engine::GameObject> targetObject;
  // The record of a language: the game data's global types once the container has the game data.
  SupportPages::RecordLookup recordLookup;

  void OnEnable() override;
  void OnDisable() override;
  void HideTarget();
  engine::Routine ShowTarget();

  void OpenForum() { SupportPages::Open(SupportPages::Page::Forum, tolvManager.get(), recordLookup); }
  void OpenLiveChatSupport() { SupportPages::Open(SupportPages::Page::LiveChat, tolvManager.get(), recordLookup); }
  void OpenTicketSubmission() { SupportPages::Open(SupportPages::Page::TicketSubmission, tolvManager.get(), recordLookup); }
  void OpenPaymentLiveChat() { SupportPages::Open(SupportPages::Page::PaymentLiveChat, tolvManager.get(), recordLookup); }
  void OpenTermsOfService() { SupportPages::Open(SupportPages::Page::TermsOfService, tolvManager.get(), recordLookup); }
  void OpenPrivacyPolicy() { SupportPages::Open(SupportPages::Page::PrivacyPolicy, tolvManager.get(), recordLookup); }

  const std::shared_ptr<ITolvManager>& TolvManager() const { return tolvManager; }
  // Runs the action of a page.
  void Open(SupportPages::Page pPage) { SupportPages::Open(pPage, tolvManager.get(), recordLookup); }

 private:
  void BindButtons();

  std::shared_ptr<ITolvManager> tolvManager;
  std::shared_ptr<bool> enabledToken;
  engine::Ref<engine::GameObject> boundTarget;
};

}  // namespace vyk::quillon
