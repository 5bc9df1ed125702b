#include "ui/game/TitleBar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

void TitleBar::SetTitle(const std::string& pTitle) {
  currentTitle = pTitle;
  if (auto* context = GetComponent<UIModelContextBase>()) context->SetValue("Title", library::Value(pTitle));
}

void TitleBar::ShowAreas(bool pGold) {
  if (engine::Transform* gold = transform()->Find("Gold")) gold->gameObject()->SetActive(pGold);
  if (engine::Transform* close = transform()->Find("Close")) close->gameObject()->SetActive(!pGold);
}

void TitleBar::SetData(const std::string& pTitle, std::function<void()> pBack) {
  SetTitle(pTitle);
  backCallback = std::move(pBack);
  ShowAreas(true);
}

void TitleBar::SetData(const std::string& pTitle, std::function<void()> pBack, std::function<void()> pClose) {
  SetTitle(pTitle);
  backCallback = std::move(pBack);
  closeCallback = std::move(pClose);
  ShowAreas(false);
}

void TitleBar::OnBackClicked() {
  if (backCallback) {
    const auto callback = backCallback;
    callback();
  }
}

void TitleBar::OnCloseClicked() {
  if (closeCallback) {
    const auto callback = closeCallback;
    callback();
  }
}

}  // namespace vyk::quillon
