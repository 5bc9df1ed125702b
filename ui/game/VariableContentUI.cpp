/*
 * Shows a popup whose content is a template loaded on request, and keeps that content, its
 * optional camera and its paging in step. Setup resets the state, registers two update callbacks
 * and asks for the templates; the answers pass through OnCameraTemplate and OnContentTemplate to
 * CheckReadiness, which lets PlaceContent run once. Placing hands over the contexts stored by
 * Setup and starts paging, after which Navigate moves through the page list. Callbacks given to
 * others hold an engine::Ref and test it, since they may run after the window is gone. TearDown
 * undoes the registration and the snapshot background.
 */
#include "ui/game/VariableContentUI.h"

#include <fmt/format.h>

#include <set>
#include <utility>
#include <vector>

#include "binding/context/ModelContextUtil.h"
#include "binding/views/TweenGroup.h"
#include "log/Debug.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "ui/game/IVariableContentManager.h"
#include "ui/game/VariableContentManager.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
// BuildTemplate creates the parts under these names and FindParts looks them up by the same
// strings. A part whose name does not match is left null, without an error at the lookup.
constexpr const char* DEFAULT_CAMERA = "DefaultCamera";
constexpr const char* SNAPSHOT_CANVAS = "SnapShotCanvas";
constexpr const char* SNAPSHOT_BACKGROUND = "SnapShotBackground";
constexpr const char* BLOCKING_SCREEN = "PreloadingBlockingScreen";
constexpr const char* TAPOUT = "Tapout";
constexpr const char* TITLE_BAR = "TitleBar";

engine::GameObject* AddChild(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A null root gives null, so lookups can be chained: without a snapshot canvas the search for its
// background simply finds nothing.
engine::GameObject* FindChild(const engine::GameObject* pRoot, std::string_view pName) {
  engine::Transform* found = pRoot != nullptr ? pRoot->transform()->Find(pName) : nullptr;
  return found != nullptr ? found->gameObject() : nullptr;
}

// A copy of the context without its paging entries.
library::ValueDictionaryPtr WithoutPaging(const library::ValueDictionary& pContext) {
  // The entries are erased from the copy, so the stored page keeps its own. ShowPage nests pages
  // inside each other under these two keys; stripping them first keeps a page from carrying its
  // neighbours' neighbours along.
  auto copy = std::make_shared<library::ValueDictionary>(pContext);
  copy->erase(VariableContentUI::NEXT_ITEM_KEY);
  copy->erase(VariableContentUI::PREVIOUS_ITEM_KEY);
  return copy;
}

// Puts a template copy under the window the way the engine's layout places UI elements: every UI
// element of the copy keeps its anchored position, so each one follows its anchors inside the
// window's rectangle. The copy was laid out where it was stored, in the empty rectangle of no
// parent; moved with its local positions kept, a stretched part takes the window's size and an
// element anchored off its parent's middle below it would sit off its anchors.
void PlaceUnder(engine::GameObject* pTemplate, engine::Transform* pParent) {
  // All positions are read before the move and written back after it. The Ref lets an element that
  // is gone by then be passed over.
  std::vector<std::pair<engine::Ref<engine::RectTransform>, engine::Vector2>> placements;
  std::vector<engine::Transform*> pending{pTemplate->transform()};
  while (!pending.empty()) {
    engine::Transform* node = pending.back();
    pending.pop_back();
    // A node with a plain transform is not recorded, but its children are still visited, so UI
    // elements below it are found as well.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(node)) placements.emplace_back(rect, rect->anchoredPosition());
    for (int32_t i = 0; i < node->childCount(); ++i) pending.push_back(node->GetChild(i));
  }
  pTemplate->transform()->SetParent(pParent, false);
  for (const auto& [rect, placement] : placements) {
    if (engine::RectTransform* live = rect.Get()) live->SetAnchoredPosition(placement);
  }
}

// The names of missing templates already reported.
std::set<std::string, std::less<>>& ReportedMissingTemplates() {
  // The set is static and therefore shared by all windows: a name reported by one window is not
  // logged again by another.
  static std::set<std::string, std::less<>> names;
  return names;
}
}  // namespace

void VariableContentUI::BuildTemplate(engine::GameObject* pRoot) {
  AddChild(pRoot, DEFAULT_CAMERA)->AddComponent<engine::Camera>();
  engine::GameObject* snapShot = AddChild(pRoot, SNAPSHOT_CANVAS);
  snapShot->AddComponent<engine::Canvas>();
  AddChild(snapShot, SNAPSHOT_BACKGROUND)->AddComponent<engine::RawImage>();
  snapShot->SetActive(false);
  AddChild(pRoot, BLOCKING_SCREEN)->SetActive(false);
  engine::GameObject* tapout = AddChild(pRoot, TAPOUT);
  tapout->AddComponent<engine::CanvasGroup>();
  tapout->AddComponent<TweenGroup>();
  engine::GameObject* bar = AddChild(pRoot, TITLE_BAR);
  for (const char* area : {"Gold", "Close", "Back"}) AddChild(bar, area);
  quillon::TitleBar::BuildInto(bar);
  pRoot->AddComponent<VariableContentUI>();
}

// Must run before RemoveLeftovers, which decides by these references what to keep. Each part may
// be missing and is then null, so the code using it tests it first.
void VariableContentUI::FindParts() {
  engine::GameObject* root = gameObject();
  engine::GameObject* bar = FindChild(root, TITLE_BAR);
  titleBar = bar != nullptr ? bar->GetComponent<quillon::TitleBar>() : nullptr;
  defaultCamera = FindChild(root, DEFAULT_CAMERA);
  preloadingBlockingScreen = FindChild(root, BLOCKING_SCREEN);
  engine::GameObject* tapout = FindChild(root, TAPOUT);
  tapoutTweenGroup = tapout != nullptr ? tapout->GetComponent<TweenGroup>() : nullptr;
  engine::GameObject* snapShot = FindChild(root, SNAPSHOT_CANVAS);
  snapShotCanvas = snapShot != nullptr ? snapShot->GetComponent<engine::Canvas>() : nullptr;
  engine::GameObject* background = FindChild(snapShot, SNAPSHOT_BACKGROUND);
  snapShotBackground = background != nullptr ? background->GetComponent<engine::RawImage>() : nullptr;
}

void VariableContentUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the manager is null; Setup then skips the registration and the window gets
  // no outside updates.
  iVariableContentManager = container != nullptr ? container->TryResolve<IVariableContentManager>() : nullptr;
}

// Destroys the direct children of the window that are not among the parts FindParts found. The
// backdrop and the title bar are recognised through their components, so a child that has the
// right name but lacks the component goes too.
void VariableContentUI::RemoveLeftovers() {
  engine::Transform* root = transform();
  // Collected first and destroyed afterwards, because an immediate destroy shortens the child list
  // and would shift the indices during the loop.
  std::vector<engine::GameObject*> leftovers;
  for (int32_t i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    const bool kept = (snapShotCanvas && child == snapShotCanvas->gameObject()) || child == defaultCamera.Get() ||
                      child == preloadingBlockingScreen.Get() ||
                      (tapoutTweenGroup && child == tapoutTweenGroup->gameObject()) ||
                      (titleBar && child == titleBar->gameObject());
    if (!kept) leftovers.push_back(child);
  }
  for (engine::GameObject* child : leftovers) engine::DestroyImmediate(child);
}

// The order of the steps matters. A cached template is delivered inside the request of step 7 and
// can run straight on into PlaceContent, so the reset, the registration, the flags and the
// contexts must all be finished by then.
void VariableContentUI::Setup(VariableContentUIData& pData) {
  // Marks answers to earlier requests as outdated. A request sent at generation 1 that is answered
  // after the next Setup finds 2 here, and its copy goes back to the provider.
  ++setupGeneration;
  FindParts();
  // 1.
  variableContentManager = std::dynamic_pointer_cast<VariableContentManager>(iVariableContentManager);
  // 2. The backdrop may still hang under an earlier content's canvas: bring it home first.
  if (TweenGroup* tapout = tapoutTweenGroup.Get()) tapout->transform()->SetParent(transform(), false);
  // Comes after the backdrop's return: while it still hung under the old content, destroying that
  // content would destroy the backdrop with it.
  RemoveLeftovers();
  // Until the content is placed, the title bar's back closes the window (a window used before
  // would keep the back of its last content, which is gone).
  if (quillon::TitleBar* bar = titleBar.Get()) {
    engine::Ref<VariableContentUI> self(this);
    bar->SetBackCallback([self] {
      if (VariableContentUI* window = self.Get()) window->CloseVariableContentAsset();
    });
  }
  // State of an earlier use would disturb the new one: a set isPlaced would keep CheckReadiness
  // from placing, and old entries in the page map would make SetupPaging pass over new contexts as
  // repeated.
  cameraTemplate = nullptr;
  cameraOverride = nullptr;
  contents = nullptr;
  isPlaced = false;
  isNavigateable = false;
  ReferenceToContextsMap.clear();
  orderedContextReferences.clear();
  currentContextIndex = 0;
  // 3.
  if (engine::Camera* camera = pData.snapShotCamera.Get()) {
    // Remembered so that TearDown can switch the same camera on again.
    snapShotCamera = camera;
    if (engine::RawImage* background = snapShotBackground.Get()) {
      background->SetRenderTexture(UIUtils::GetRenderTextureFromCamera(camera));
      background->gameObject()->SetActive(true);
    }
    if (engine::Canvas* canvas = snapShotCanvas.Get()) canvas->gameObject()->SetActive(true);
    camera->SetEnabled(false);
  }
  // 4.
  if (engine::GameObject* blocking = preloadingBlockingScreen.Get()) blocking->SetActive(pData.IsBlocksGestures());
  // 5.
  registeredReference = pData.ContentReference();
  // TearDown needs the same reference and the same owner pointer to take the entry out again,
  // which is why the reference is stored and not read from the data later.
  if (variableContentManager) {
    engine::Ref<VariableContentUI> self(this);
    variableContentManager->RegisterVariableContent(
        registeredReference,
        [self](const library::ValueDictionary& pContext, bool pClear) {
          if (VariableContentUI* window = self.Get()) window->UpdateCameraContext(pContext, pClear);
        },
        [self](const library::ValueDictionary& pContext, bool pClear) {
          if (VariableContentUI* window = self.Get()) window->UpdateContentsContext(pContext, pClear);
        },
        this);
    isRegistered = true;
  }
  // 6.
  hasCamera = pData.CameraOverrideReference.empty();
  // hasCamera is already true when no camera template is named, so the content alone is enough to
  // start placing. When one is named, both answers are awaited.
  hasContents = false;
  // Both contexts are kept until PlaceContent, since the templates may arrive long after this
  // call.
  cameraOverrideContext = pData.CameraOverrideContext;
  contentContext = pData.ContentContext();
  // 7. A template cached already arrives inside the request.
  if (assetProvider != nullptr) {
    engine::Ref<VariableContentUI> self(this);
    const int32_t generation = setupGeneration;
    const auto request = [this, self, generation](const std::string& pName, bool pCamera) {
      // The answer may come when the window no longer exists, so the callback carries its own
      // copies of the name, the generation and the provider. With the provider at hand it can
      // return the template even then.
      assetProvider->GetTemplate(pName, [self, generation, pName, pCamera, provider = assetProvider](engine::GameObject* pTemplate) {
        VariableContentUI* window = self.Get();
        if (window == nullptr || window->IsGone() || window->setupGeneration != generation) {
          // Nobody places it any more.
          if (pTemplate != nullptr) provider->ReturnTemplate(pTemplate);
          return;
        }
        if (pTemplate == nullptr) {
          window->OnMissingTemplate(pName);
        } else if (pCamera) {
          window->OnCameraTemplate(pTemplate, pName);
        } else {
          window->OnContentTemplate(pTemplate, pName);
        }
      });
    };
    if (!pData.CameraOverrideReference.empty()) request(pData.CameraOverrideReference, true);
    // The camera request may be answered with none at once, and OnMissingTemplate then closes the
    // window before this line is reached; the content is not asked for in that case.
    if (!IsGone()) request(pData.ContentReference(), false);
  } else {
    OnMissingTemplate(pData.ContentReference());
  }
  // 8.
  SetBlockGestures(pData.IsBlocksGestures());
  AshveldUI::Setup(pData);
}

// A window that was torn down may still exist as an object, so a Ref that is not null does not
// prove that templates may still be placed.
bool VariableContentUI::IsGone() const { return HasBeenDestroyed() || HasBeenTornDown() || IsDestroyed(); }

// Reached when the provider answers none for either template, when the content template lacks its
// component, and when there is no provider. Only the log entry is limited to once per name; hiding
// the screen and closing happen on each call.
void VariableContentUI::OnMissingTemplate(const std::string& pName) {
  if (ReportedMissingTemplates().insert(pName).second) {
    Debug::LogError(DEBUG_FILTER, fmt::format("The content window cannot show the template '{}': it is not available.", pName));
  }
  if (engine::GameObject* blocking = preloadingBlockingScreen.Get()) blocking->SetActive(false);
  CloseWindow();
}

void VariableContentUI::OnCameraTemplate(engine::GameObject* pTemplate, const std::string& pName) {
  // A camera is already in place for this set-up, so the second copy is destroyed and the first
  // one stays.
  if (cameraTemplate) {
    engine::Destroy(pTemplate);
    return;
  }
  PlaceUnder(pTemplate, transform());
  cameraTemplate = pTemplate;
  // The component is found by its interface but stored as engine::Component; CameraOverride casts
  // it back on each use and gives null once the component is gone.
  cameraOverride = dynamic_cast<engine::Component*>(pTemplate->GetComponent<IVariableContentCamera>());
  if (!cameraOverride) Debug::LogWarning(DEBUG_FILTER, fmt::format("The camera template '{}' has no content camera.", pName));
  // Set even when the template has no content camera. After the warning the content is still
  // placed and renders on the window's own first UI camera.
  hasCamera = true;
  CheckReadiness();
}

void VariableContentUI::OnContentTemplate(engine::GameObject* pTemplate, const std::string& pName) {
  if (contents) {
    engine::Destroy(pTemplate);
    return;
  }
  PlaceUnder(pTemplate, transform());
  contents = pTemplate->GetComponent<VariableContentAsset>();
  // Returns before hasContents is set, so a template without the component does not reach
  // PlaceContent.
  if (!contents) {
    Debug::LogError(DEBUG_FILTER, fmt::format("The content template '{}' has no content component.", pName));
    engine::Destroy(pTemplate);
    OnMissingTemplate(pName);
    return;
  }
  hasContents = true;
  // PlaceUnder has just added the content behind the title bar in the child order. Later siblings
  // draw over earlier ones, so the bar is moved to the end again.
  if (quillon::TitleBar* bar = titleBar.Get()) bar->transform()->SetAsLastSibling();
  CheckReadiness();
}

IVariableContentCamera* VariableContentUI::CameraOverride() const {
  return dynamic_cast<IVariableContentCamera*>(cameraOverride.Get());
}

// Both template handlers end here, so their order of arrival does not matter.
void VariableContentUI::CheckReadiness() {
  if (hasCamera && hasContents && !isPlaced) PlaceContent();
}

// Gives 0 without a window manager or a current stack, and SetTapoutOpacity then plays no fade.
int32_t VariableContentUI::StackablePopupCount() const {
  WindowUIManager* windows = windowUIManager().get();
  WindowUIStack* stack = windows != nullptr ? windows->CurrentStack() : nullptr;
  if (stack == nullptr) return 0;
  return WindowUIStackHelper::GetWindowCount(VariableContentAsset::STACKABLE_POPUP_LAYER, &stack->GetStackLayerIndexMap(),
                                             stack->GetStackLayers());
}

// Does nothing until there is content with a canvas. It sets absolute values, so the repeated call
// from SetTapoutOpacity leaves the same result.
void VariableContentUI::AttachBackdrop() {
  TweenGroup* tapout = tapoutTweenGroup.Get();
  VariableContentAsset* content = contents.Get();
  engine::Canvas* canvas = content != nullptr ? content->GetFirstCanvas() : nullptr;
  if (tapout == nullptr || canvas == nullptr) return;
  engine::Transform* backdrop = tapout->transform();
  backdrop->SetParent(canvas->transform(), false);
  // As first sibling the backdrop draws behind the other elements of the content's canvas.
  backdrop->SetAsFirstSibling();
  backdrop->SetLocalScale({1, 1, 1});
  if (auto* rect = dynamic_cast<engine::RectTransform*>(backdrop)) {
    // Anchors from 0 to 1 stretch the backdrop over its parent, and the size delta is added on
    // top: under a canvas of 800 by 600 it measures 801 by 601.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({1, 1});
  }
  backdrop->SetLocalPosition({0, 0, 0});
}

void VariableContentUI::PlaceContent() {
  // Set before the work starts, so that a call coming back to CheckReadiness meanwhile does not
  // place the content a second time.
  isPlaced = true;
  VariableContentAsset* content = contents.Get();
  // 1.
  auto& cameras = Placement().UICameras;
  // The list is held by reference, so replacing its front below changes the window's own
  // placement. The old front is kept here because its depth is still needed.
  engine::Camera* first = cameras.empty() ? nullptr : cameras.front().Get();
  engine::Camera* render = first;
  if (IVariableContentCamera* override = CameraOverride()) {
    if (engine::Camera* own = override->GetContentCamera()) {
      // The template's camera takes the depth of the one it replaces, for example 5 for 5, so the
      // window keeps its place in the drawing order.
      if (first != nullptr) own->depth = first->depth;
      if (cameras.empty()) {
        cameras.emplace_back(own);
      } else {
        cameras.front() = own;
      }
      render = own;
    }
  }
  // 2.
  content->SetUICamera(render);
  content->gameObject()->SetActive(true);
  // 3.
  content->SetWindow(this, StackablePopupCount());
  AttachBackdrop();
  // 4.
  if (IVariableContentCamera* override = CameraOverride(); override != nullptr && cameraOverrideContext) {
    override->SetModelContext(*cameraOverrideContext, false);
  }
  // 5.
  if (contentContext) {
    // Applied before paging, which may replace it with a page. Without a content context no paging
    // is set up at all.
    content->SetModelContext(*contentContext, false);
    SetupPaging();
  }
  // 6.
  if (quillon::TitleBar* bar = titleBar.Get()) {
    bar->gameObject()->SetActive(content->DoesShowTitlebar);
    if (content->DoesShowTitlebar) {
      engine::Ref<VariableContentUI> self(this);
      // Leads to the same method as the callback from Setup, but with contents present that method
      // now closes through the content.
      bar->SetData("", [self] {
        if (VariableContentUI* window = self.Get()) window->CloseVariableContentAsset();
      });
    }
  }
  // 7.
  if (engine::GameObject* camera = cameraTemplate.Get()) camera->SetActive(true);
  content->gameObject()->SetActive(true);
  if (engine::GameObject* blocking = preloadingBlockingScreen.Get()) blocking->SetActive(false);
  SetTapoutOpacity(true);
}

void VariableContentUI::SetTapoutOpacity(bool pOn) {
  TweenGroup* tapout = tapoutTweenGroup.Get();
  if (tapout == nullptr) return;
  const int32_t count = StackablePopupCount();
  AttachBackdrop();
  // Only a single popup fades the backdrop. The first one opened counts 1 and plays the tweens; a
  // second one counts 2, plays nothing and clears PlayWhenEnabled.
  if (count == 1) {
    if (pOn) {
      tapout->PlayWhenEnabled = true;
      tapout->PlayTweens();
    } else {
      tapout->PlayTweensReversed();
    }
  } else {
    tapout->PlayWhenEnabled = false;
  }
}

// An empty string means that the context has no reference. The fallback key is tried only when the
// item key is empty or the search at its path fails.
std::string VariableContentUI::GetReference(const library::ValueDictionary& pContext) const {
  const VariableContentAsset* content = contents.Get();
  if (content == nullptr) return {};
  std::string reference;
  if (!content->ItemIDKey().empty() && ModelContextUtil::SearchDictionaryWithPath(content->ItemIDKey(), reference, &pContext)) {
    return reference;
  }
  if (!content->FallbackItemIDKey().empty() &&
      ModelContextUtil::SearchDictionaryWithPath(content->FallbackItemIDKey(), reference, &pContext)) {
    return reference;
  }
  return {};
}

void VariableContentUI::SetupPaging() {
  VariableContentAsset* content = contents.Get();
  const VariableContentUIData* data = Data();
  if (content == nullptr || data == nullptr || content->ItemIDKey().empty() || data->NavigateableContexts().empty()) return;
  isNavigateable = true;
  for (const library::ValueDictionaryPtr& context : data->NavigateableContexts()) {
    if (!context || context->empty()) continue;
    const std::string reference = GetReference(*context);
    // The first context of a reference wins. References "a", "b", "a" and an empty one give the
    // order "a", "b", with "a" leading to the first context.
    if (reference.empty() || ReferenceToContextsMap.count(reference) > 0) continue;
    ReferenceToContextsMap.emplace(reference, context);
    orderedContextReferences.push_back(reference);
  }
  if (orderedContextReferences.size() < 2) {
    // Navigate returns at once from here on, even if one reference is left in the list.
    isNavigateable = false;
    if (contentContext) content->SetModelContext(*contentContext, true);
    return;
  }
  // Paging opens on the content's own page, or on the first page when its reference is not in the
  // list.
  int32_t start = 0;
  if (contentContext) {
    const std::string own = GetReference(*contentContext);
    for (size_t i = 0; i < orderedContextReferences.size(); ++i) {
      if (orderedContextReferences[i] == own) start = static_cast<int32_t>(i);
    }
  }
  ShowPage(start);
}

void VariableContentUI::ShowPage(int32_t pIndex) {
  VariableContentAsset* content = contents.Get();
  const auto count = static_cast<int32_t>(orderedContextReferences.size());
  if (content == nullptr || count == 0) return;
  // Steps past either end wrap around. With three pages, 3 becomes 0 and -1 becomes 2, so page 0
  // has 1 as next and 2 as previous.
  const auto wrap = [count](int32_t pValue) {
    if (pValue < 0) pValue = count - 1;
    return pValue % count;
  };
  const int32_t index = wrap(pIndex);
  const int32_t next = wrap(index + 1);
  const int32_t previous = wrap(index - 1);
  // The lookup with at finds an entry for each listed reference, because SetupPaging fills the map
  // and the list together.
  const auto pageOf = [this](int32_t pPage) { return ReferenceToContextsMap.at(orderedContextReferences[pPage]); };
  library::ValueDictionaryPtr shown = WithoutPaging(*pageOf(index));
  shown->insert_or_assign(NEXT_ITEM_KEY, library::Value(WithoutPaging(*pageOf(next))));
  // With two pages both neighbours are the same: on page 0, next and previous are both 1, and only
  // "Next" is set.
  if (next != previous) shown->insert_or_assign(PREVIOUS_ITEM_KEY, library::Value(WithoutPaging(*pageOf(previous))));
  // Applied with clearing, so a page without "Previous" does not keep the entry of the page shown
  // before.
  content->SetModelContext(*shown, true);
  currentContextIndex = index;
}

void VariableContentUI::Navigate(bool pForward) {
  if (!isNavigateable) return;
  bool flag = false;
  if (contentContext) {
    auto found = contentContext->find(VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY);
    if (found != contentContext->end()) {
      // A value of another type than bool counts as not set.
      if (const bool* value = found->second.GetIf<bool>()) flag = *value;
    }
  }
  ShowPage(currentContextIndex + (pForward ? 1 : -1));
  if (!flag) {
    if (VariableContentAsset* content = contents.Get()) {
      library::ValueDictionary pair;
      pair.insert_or_assign(VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY, library::Value(true));
      // Sent after ShowPage, since the clearing there would drop an entry set earlier, and without
      // clearing, so that the new page stays.
      content->SetModelContext(pair, false);
    }
  }
}

void VariableContentUI::CloseVariableContentAsset() {
  if (VariableContentAsset* content = contents.Get()) {
    content->CloseWindow();
  } else {
    // The content has not arrived yet: the window goes at once.
    CloseWindow();
  }
}

// An update that comes before the content has arrived is dropped, not stored for later.
void VariableContentUI::UpdateContentsContext(const library::ValueDictionary& pContext, bool pClear) {
  if (VariableContentAsset* content = contents.Get()) content->SetModelContext(pContext, pClear);
}

// The camera's context is applied without clearing, whatever the caller passes.
void VariableContentUI::UpdateCameraContext(const library::ValueDictionary& pContext, bool /*pClear*/) {
  if (IVariableContentCamera* camera = CameraOverride()) camera->SetModelContext(pContext, false);
}

void VariableContentUI::TearDown() {
  // 1.
  if (isRegistered && variableContentManager) variableContentManager->UnregisterVariableContent(registeredReference, this);
  // Keeps a repeated tear-down from unregistering again.
  isRegistered = false;
  // A template still on its way is not placed any more.
  ++setupGeneration;
  // 2.
  if (const VariableContentUIData* data = Data(); data != nullptr && data->closeCallback) {
    // Copied before the call, so the function stays alive even if running it replaces or frees the
    // window data.
    const auto callback = data->closeCallback;
    callback();
  }
  // 3.
  if (engine::Camera* camera = snapShotCamera.Get()) camera->SetEnabled(true);
  if (engine::RawImage* background = snapShotBackground.Get()) background->gameObject()->SetActive(false);
  if (engine::Canvas* canvas = snapShotCanvas.Get()) canvas->gameObject()->SetActive(false);
  // Forgotten after being switched on, so a repeated tear-down leaves the camera alone.
  snapShotCamera = nullptr;
  // 4.
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon
