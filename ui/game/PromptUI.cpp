/*
 * Shows one popup described by the caller and turns its presses into the caller's actions.
 * BuildTemplate lays out the object tree; later Setup takes the shared config from the window
 * data, fills the labels, wires the close button and the toggle, and has BuildButtons copy the
 * template button for the config's entries. Button presses and the close button both end in
 * CloseWindow, where isClosing stops a second pass. Parts are found by child name, and Setup skips
 * a label or control that is missing.
 */
#include "ui/game/PromptUI.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/input/KeyButton.h"

namespace vyk::quillon {

namespace {
// A missing root or a missing child both give null, so callers such as Setup test one pointer
// instead of two. BuildTemplate uses the result untested because it has just made the children it
// asks for.
engine::GameObject* Child(const engine::GameObject* pRoot, std::string_view pName) {
  engine::Transform* found = pRoot != nullptr ? pRoot->transform()->Find(pName) : nullptr;
  return found != nullptr ? found->gameObject() : nullptr;
}
engine::Text* Label(const engine::GameObject* pRoot, std::string_view pName) {
  engine::GameObject* child = Child(pRoot, pName);
  return child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

// Expects a root that does not have these children yet, since the lookups go by name. PromptUI
// itself is added last, when the whole tree stands.
void PromptUI::BuildTemplate(engine::GameObject* pRoot) {
  for (const char* name : {"Title", "Contents"}) {
    engine::GameObject::CreateUI(name)->transform()->SetParent(pRoot->transform(), false);
    Child(pRoot, name)->AddComponent<engine::Text>();
  }
  for (const char* name : {"CloseButton", "Toggle", "Buttons"}) {
    engine::GameObject::CreateUI(name)->transform()->SetParent(pRoot->transform(), false);
  }
  buttonwiring::AddButton(Child(pRoot, "CloseButton"));
  engine::GameObject* toggle = Child(pRoot, "Toggle");
  toggle->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(toggle);
  // The toggle's check mark, shown while further gold confirmations are switched off.
  auto* check = engine::GameObject::CreateUI(TOGGLE_CHECK);
  check->transform()->SetParent(toggle->transform(), false);
  auto* markObject = engine::GameObject::CreateUI("Mark");
  markObject->transform()->SetParent(check->transform(), false);
  auto* mark = markObject->AddComponent<engine::Image>();
  mark->SetColor({0.95f, 0.80f, 0.20f, 1});
  mark->SetRaycastTarget(false);
  markObject->SetActive(false);
  // The view sits on the holder and not on the mark, so it stays active while the mark is switched
  // on and off. Its key is the one ClickedToggle writes into the toggle's context.
  auto* shown = check->AddComponent<UIModelActiveView>();
  shown->Key = "toggle";
  shown->Target = markObject;
  // The looks of the three kinds, hidden: each button shows a copy of its kind's look under its
  // label.
  auto* looks = engine::GameObject::CreateUI("ButtonLooks");
  looks->transform()->SetParent(pRoot->transform(), false);
  looks->SetActive(false);
  const auto look = [&](const char* pName, engine::Vector4 pColor) {
    auto* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(looks->transform(), false);
    made->AddComponent<engine::Image>()->SetColor(pColor);
    return made;
  };
  auto* button = engine::GameObject::CreateUI("Button");
  button->transform()->SetParent(Child(pRoot, "Buttons")->transform(), false);
  buttonwiring::AddButton(button);
  auto* label = engine::GameObject::CreateUI("Label");
  label->transform()->SetParent(button->transform(), false);
  auto* text = label->AddComponent<engine::Text>();
  // The label lies over the button and must not take the pointer from it.
  text->SetRaycastTarget(false);
  auto* prompt = button->AddComponent<PromptButton>();
  prompt->TextLabel = text;
  prompt->MainActionTemplate = look("MainAction", {0.20f, 0.60f, 0.25f, 1});
  prompt->SubActionTemplate = look("SubAction", {0.45f, 0.45f, 0.50f, 1});
  prompt->NegativeActionTemplate = look("NegativeAction", {0.70f, 0.20f, 0.20f, 1});
  // The keyboard's Return presses the first positive button (BuildButtons gives it the key).
  button->AddComponent<KeyButton>()->onlyWhenVisible = false;
  pRoot->AddComponent<PromptUI>();
}

// Can run again on the same window: the closing flag is reset, the listeners are replaced and the
// buttons of the earlier prompt are destroyed.
void PromptUI::Setup(PromptUIData& pData) {
  config = pData.config;
  isClosing = false;
  // Without a config an empty prompt with a close button stands in, so the code below and
  // BuildButtons can read config untested and the player still has a way out.
  if (!config) config = std::make_shared<PromptConfig>(PromptType::Normal, "", "", true);
  if (auto* title = Label(gameObject(), "Title")) title->SetText(config->title);
  if (auto* contents = Label(gameObject(), "Contents")) contents->SetText(config->content);
  if (engine::GameObject* close = Child(gameObject(), "CloseButton")) {
    close->SetActive(config->showCloseButton);
    if (auto* button = close->GetComponent<engine::Button>()) {
      // Cleared first, or a second Setup would leave two listeners and one press would run the
      // handler twice.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { CloseButtonClicked(); });
    }
  }
  BuildButtons();
  if (engine::GameObject* toggle = ToggleObject()) {
    toggle->SetActive(config->promptType == PromptType::PremiumCurrency);
    if (auto* button = toggle->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { ClickedToggle(); });
    }
  }
  AshveldUI::Setup(pData);
}

// Rebuilds the row from config. The row's first child is the template and has to stay first: old
// copies are destroyed before the lookup, and new ones are moved to the end.
void PromptUI::BuildButtons() {
  for (const auto& made : promptButtons) {
    if (PromptButton* button = made.Get()) engine::DestroyImmediate(button->gameObject());
  }
  promptButtons.clear();
  // Descending by enum value, which puts Neutral before Negative before Positive. Buttons added as
  // Positive, Negative, Neutral therefore show in the reverse order, while two Negative ones keep
  // their order of addition. The config is shared, so the caller's own list is reordered too.
  std::stable_sort(config->buttons.begin(), config->buttons.end(),
                   [](const PromptButtonData& a, const PromptButtonData& b) { return a.type > b.type; });
  engine::GameObject* row = Child(gameObject(), "Buttons");
  if (row == nullptr || row->transform()->childCount() == 0) return;
  engine::GameObject* buttonTemplate = row->transform()->GetChild(0)->gameObject();
  bool keyGiven = false;
  for (const PromptButtonData& data : config->buttons) {
    engine::GameObject* made = engine::Instantiate(buttonTemplate, row->transform(), false);
    made->transform()->SetAsLastSibling();
    // From the second build on the template is inactive, and a copy starts in the template's
    // state.
    made->SetActive(true);
    auto* button = made->GetComponent<PromptButton>();
    if (button == nullptr) continue;
    // A press runs the caller's action, then closes the prompt (unless the action already did or
    // took the prompt away), as a player expects of a confirm or cancel button.
    PromptButtonData shown = data;
    // The closure owns a copy of the action and holds the prompt through a Ref, because the action
    // may destroy the prompt; Get then gives null and the close is skipped. If the action closed
    // the prompt itself, the second CloseWindow returns at once.
    shown.action = [self = engine::Ref<PromptUI>(this), action = data.action] {
      if (action) action();
      if (PromptUI* prompt = self.Get()) prompt->CloseWindow();
    };
    button->Set(shown);
    if (auto* key = made->GetComponent<KeyButton>()) {
      // With two Positive buttons the first gets Return and the second None, so one key press
      // cannot run two actions.
      const bool firstPositive = data.type == PromptButtonType::Positive && !keyGiven;
      key->key = firstPositive ? engine::KeyCode::Return : engine::KeyCode::None;
      keyGiven = keyGiven || firstPositive;
    }
    promptButtons.emplace_back(button);
  }
  // Hidden rather than destroyed, because the next build copies it again.
  buttonTemplate->SetActive(false);
}

std::vector<PromptButton*> PromptUI::Buttons() const {
  std::vector<PromptButton*> out;
  for (const auto& button : promptButtons) out.push_back(button.Get());
  return out;
}

std::string PromptUI::TitleText() const {
  const auto* label = Label(gameObject(), "Title");
  return label != nullptr ? label->text() : std::string();
}

std::string PromptUI::ContentText() const {
  const auto* label = Label(gameObject(), "Contents");
  return label != nullptr ? label->text() : std::string();
}

bool PromptUI::IsCloseButtonShown() const {
  const engine::GameObject* close = Child(gameObject(), "CloseButton");
  return close != nullptr && close->activeSelf();
}

engine::GameObject* PromptUI::ToggleObject() const { return Child(gameObject(), "Toggle"); }

void PromptUI::ClickedToggle() {
  di::Container* container = library::GameContainer::Container();
  auto store = container != nullptr ? container->TryResolve<IStoreGenericManager>() : nullptr;
  if (!store) return;
  // The flip starts from the store's value, not from the mark, and the store is read again
  // afterwards, so the mark shows what the store really holds. From false, value becomes true and
  // the mark appears.
  const bool value = !store->DontShowGoldConfirmPopup();
  store->SetDontShowGoldConfirmPopup(value);
  engine::GameObject* toggle = ToggleObject();
  if (auto* context = toggle != nullptr ? toggle->GetComponent<UIModelContextBase>() : nullptr) {
    context->SetValue("toggle", library::Value(store->DontShowGoldConfirmPopup()));
  }
}

void PromptUI::CloseButtonClicked() {
  // A call while the close button is not part of this prompt is ignored, so such a prompt cannot
  // be dismissed this way.
  if (!config || !config->showCloseButton) return;
  for (const PromptButtonData& button : config->buttons) {
    if (button.type == PromptButtonType::Negative && button.action) {
      // Copied before the call, since the action may replace the config that holds it; the break
      // then leaves the loop without touching the list again. A Negative button without an action
      // is passed over in favour of a later one that has one.
      const auto action = button.action;
      action();
      break;
    }
  }
  CloseWindow();
}

void PromptUI::CloseWindow() {
  if (isClosing) return;
  // Set before the base close and the callback, so that a callback which calls CloseWindow again
  // returns above instead of recursing.
  isClosing = true;
  AshveldUI::CloseWindow();
  if (config && config->closeCallback) {
    const auto callback = config->closeCallback;
    callback();
  }
}

void PromptUI::WindowActivate() {
  AshveldUI::WindowActivate();
  if (config) config->InvokeOnOpenCallback(this);
}

}  // namespace vyk::quillon
