/*
 * Builds a prompt out of scene objects once, then shows and hides it by switching those objects on
 * and off. A button's object carries its label key as its name, and that name is how later calls
 * find the button and refresh its text. Boot texts come from services looked up at each call, with
 * fallbacks for when the container or a service is not there.
 */
#include "app/flow/StartupPromptView.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/startup/IBootLabels.h"
#include "app/startup/IBootTexts.h"
#include "log/Debug.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view BOOT_TEXT_TABLE = "InitialText";

engine::Text* AddText(engine::Transform* pParent, const std::string& pName) {
  engine::GameObject* object = engine::GameObject::CreateUI(pName);
  object->transform()->SetParent(pParent, false);
  return object->AddComponent<engine::Text>();
}
}  // namespace

StartupPromptView StartupPromptView::Build(engine::Transform* pParent, const std::string& pName,
                                           const std::vector<std::string>& pButtonKeys) {
  StartupPromptView view;
  view.root = engine::GameObject::CreateUI(pName);
  if (pParent != nullptr) view.root->transform()->SetParent(pParent, false);
  view.title = AddText(view.root->transform(), "Title");
  view.message = AddText(view.root->transform(), "Message");
  for (const std::string& key : pButtonKeys) {
    engine::GameObject* object = engine::GameObject::CreateUI(key);
    object->transform()->SetParent(view.root->transform(), false);
    view.buttons.push_back(object->AddComponent<engine::Button>());
    // The label sits on the button's own object, which is why GetComponent on the button finds it
    // later.
    ShowBootText(*object->AddComponent<engine::Text>(), key);
    object->SetActive(false);
  }
  view.root->SetActive(false);
  return view;
}

std::vector<std::string> StartupPromptView::VisibleButtonLabels() const {
  std::vector<std::string> labels;
  for (engine::Button* button : buttons) {
    // activeSelf reads the button's own flag, so a hidden root does not empty this list.
    if (button == nullptr || !button->gameObject()->activeSelf()) continue;
    const engine::Text* label = button->GetComponent<engine::Text>();
    labels.push_back(label != nullptr ? label->text() : button->name());
  }
  return labels;
}

// When two buttons share a key, the first one built is returned.
engine::Button* StartupPromptView::ButtonFor(std::string_view pKey) const {
  for (engine::Button* button : buttons) {
    if (button != nullptr && button->name() == pKey) return button;
  }
  return nullptr;
}

void StartupPromptView::Show(std::string_view pPromptName, const std::string& pTitle, const std::string& pMessage,
                             const std::vector<std::string>& pVisibleButtonKeys) {
  if (title != nullptr) title->SetText(pTitle);
  if (message != nullptr) message->SetText(pMessage);
  for (engine::Button* button : buttons) {
    if (button == nullptr) continue;
    // A key that no button was built for matches nothing here and is ignored.
    const bool visible =
        std::find(pVisibleButtonKeys.begin(), pVisibleButtonKeys.end(), button->name()) != pVisibleButtonKeys.end();
    if (engine::Text* label = visible ? button->GetComponent<engine::Text>() : nullptr) ShowBootText(*label, button->name());
    button->gameObject()->SetActive(visible);
  }
  if (root != nullptr) root->SetActive(true);
  std::string line = std::string(pPromptName) + " shown: [" + pTitle + "] " + pMessage;
  // Read after the loop above, so the line holds the refreshed labels: prompt P with title T,
  // message M and one button OK gives "P shown: [T] M (buttons: [OK])".
  const std::vector<std::string> labels = VisibleButtonLabels();
  if (!labels.empty()) {
    line += " (buttons:";
    for (const std::string& label : labels) line += " [" + label + "]";
    line += ")";
  }
  Debug::LogWarning(DEBUG_LOG_FILTER, line);
}

void StartupPromptView::Hide() {
  if (root != nullptr) root->SetActive(false);
}

std::string StartupPromptView::BootText(std::string_view pKey) {
  // Availability is asked first, so Resolve is not called without a container.
  const auto texts = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<ITinyGameText>() : nullptr;
  return texts ? texts->GetText(pKey, BOOT_TEXT_TABLE) : std::string(pKey);
}

void StartupPromptView::ShowBootText(engine::Text& pLabel, std::string_view pKey) {
  const auto labels = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<IBootLabels>() : nullptr;
  if (labels) {
    labels->ShowOnLabel(pLabel, pKey, BOOT_TEXT_TABLE);
  } else {
    pLabel.SetText(BootText(pKey));
  }
}

std::string StartupPromptView::WithPlaceholder(std::string pText, std::string_view pValue) {
  static constexpr std::string_view PLACEHOLDER = "{0}";
  size_t at = 0;
  while ((at = pText.find(PLACEHOLDER, at)) != std::string::npos) {
    pText.replace(at, PLACEHOLDER.size(), pValue);
    // Stepping past the inserted value keeps it from being searched again; a value that itself
    // contains "{0}" would otherwise loop for ever. With "{0}/{0}" and "12", the first pass gives
    // "12/{0}" and continues at 2, the second gives "12/12".
    at += pValue.size();
  }
  return pText;
}

}  // namespace vyk::quillon
