/*
 * Builds, configures and runs a window's top bar. BuildInto prepares the object tree and wires the
 * buttons; a window then calls SetData, which stores the title and callbacks and picks the gold or
 * the close area. A press later runs the stored callback, or for gold goes through the window
 * manager. Part references are looked up lazily, so the title, area and chat methods search again
 * before using them. The last title is shared by all bars, while callbacks belong to one bar.
 */
#include "ui/game/TitleBar.h"

#include <memory>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelTextView.h"
#include "core/SceneObjectExtensions.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

// The two callbacks are not taken over: a copy starts with none, so its back and close presses do
// nothing until it is given its own.
TitleBar::TitleBar(const TitleBar& pOther)
    : Cloneable(pOther),
      MainContext(pOther.MainContext),
      GoldRoot(pOther.GoldRoot),
      CloseRoot(pOther.CloseRoot),
      BackRoot(pOther.BackRoot),
      MiniChatRoot(pOther.MiniChatRoot) {
  // Outside a clone operation there is no map to translate with, so the references keep pointing
  // at the source's parts.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup holds a raw this and runs later; the life token tells whether the copy still
    // exists by then.
    if (self.expired()) return;
    MainContext = pMap.CopyOfAs(MainContext.Get());
    for (auto* part : {&GoldRoot, &CloseRoot, &BackRoot, &MiniChatRoot}) *part = pMap.CopyOf(part->Get());
  });
}

TitleBar* TitleBar::BuildInto(engine::GameObject* pBarObject) {
  auto* bar = pBarObject->GetComponent<TitleBar>();
  if (bar == nullptr) bar = pBarObject->AddComponent<TitleBar>();
  using Operation = void (TitleBar::*)();
  const std::pair<const char*, Operation> areas[] = {{"Back", &TitleBar::OnBackClicked},
                                                     {"Close", &TitleBar::OnCloseClicked},
                                                     {"Gold", static_cast<Operation>(&TitleBar::OnGoldClicked)}};
  for (const auto& [name, operation] : areas) {
    engine::Transform* found = pBarObject->transform()->Find(name);
    engine::GameObject* area = found != nullptr ? found->gameObject() : nullptr;
    if (area == nullptr) {
      area = engine::GameObject::CreateUI(name);
      area->transform()->SetParent(pBarObject->transform(), false);
    }
    auto* button = area->GetComponent<engine::Button>();
    if (button == nullptr) button = buttonwiring::AddButton(area);
    // A listener that already targets this bar counts as wired, so a second build adds no second
    // call per press.
    bool wired = false;
    for (int i = 0; i < button->onClick.GetPersistentEventCount(); ++i) wired = wired || button->onClick.GetPersistentTarget(i) == bar;
    // The bar arrives as an argument instead of being captured, so the listener is not tied to the
    // original bar.
    if (!wired) button->onClick.AddPersistentListener(bar, [action = operation](TitleBar& pBar) { (pBar.*action)(); });
  }
  // The title: a label bound to "Title" of the bar's own model context (made when missing).
  if (pBarObject->GetComponent<UIModelContextBase>() == nullptr) pBarObject->AddComponent<SceneModelContext>();
  if (pBarObject->transform()->Find(TITLE_LABEL) == nullptr) {
    engine::GameObject* title = engine::GameObject::CreateUI(TITLE_LABEL);
    title->transform()->SetParent(pBarObject->transform(), false);
    // Kept inactive until the key and the text component are both set, so the view never becomes
    // active half configured.
    title->SetActive(false);
    auto* view = title->AddComponent<UIModelLabelView>();
    view->Key = "Title";
    view->TextComponent = title->AddComponent<engine::Text>();
    title->SetActive(true);
  }
  // Searched after the children exist, since a lookup made before that would miss areas created
  // above.
  bar->FindParts();
  return bar;
}

void TitleBar::Awake() { FindParts(); }

void TitleBar::FindParts() {
  const auto find = [this](engine::Ref<engine::GameObject>& pPart, std::string_view pName) {
    // A reference that is already set wins over the name search.
    if (pPart) return;
    if (engine::Transform* found = transform()->Find(pName)) pPart = found->gameObject();
  };
  find(GoldRoot, "Gold");
  find(CloseRoot, "Close");
  find(BackRoot, "Back");
  find(MiniChatRoot, "MiniChat");
  if (!MainContext) MainContext = GetComponent<UIModelContextBase>();
}

void TitleBar::SetTitle(const std::string& pTitle) {
  currentTitle = pTitle;
  FindParts();
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue("Title", library::Value(pTitle));
}

void TitleBar::ShowAreas(bool pGold) {
  FindParts();
  if (engine::GameObject* gold = GoldRoot.Get()) gold->SetActive(pGold);
  if (engine::GameObject* close = CloseRoot.Get()) close->SetActive(!pGold);
}

void TitleBar::SetData(const std::string& pTitle, std::function<void()> pBack) {
  SetTitle(pTitle);
  backCallback = std::move(pBack);
  ShowAreas(true);
}

// Passing a close callback is what selects the close area: ShowAreas(false) hides gold and shows
// close.
void TitleBar::SetData(const std::string& pTitle, std::function<void()> pBack, std::function<void()> pClose) {
  SetTitle(pTitle);
  backCallback = std::move(pBack);
  closeCallback = std::move(pClose);
  ShowAreas(false);
}

void TitleBar::OnBackClicked() {
  if (backCallback) {
    // Runs a local copy, because the callback may replace backCallback, for instance through
    // SetData, while it is still executing.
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

void TitleBar::OnGoldClicked(bool doCloseToHUD) {
  di::Container* container = library::GameContainer::Container();
  auto windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  if (!windows) return;
  // Without a current stack the popups are still closed, but no store opens.
  windows->CloseAllPopups();
  if (doCloseToHUD) windows->CloseCurrentToHUD();
  if (IWindowUIStack* stack = windows->CurrentGameStack()) stack->OpenWindow(std::make_shared<BundleUIData>());
}

void TitleBar::ShowChat(bool shouldShow) {
  FindParts();
  engine::GameObject* chat = MiniChatRoot.Get();
  if (chat == nullptr) return;
  auto* group = library::SceneObjectExtensions::GetOrAddComponent<engine::CanvasGroup>(chat);
  group->SetAlpha(shouldShow ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(shouldShow);
}

}  // namespace vyk::quillon
