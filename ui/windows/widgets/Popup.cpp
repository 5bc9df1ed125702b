/*
 * Turns a button press into a window: each operation packs the template's name and a data store
 * into a VariableContentUIData and hands it to one shared opening step. That step looks up the
 * window manager and its current stack on every call, so nothing is cached between presses. The
 * operations differ in the layer, the source of the data, the navigation flag and the optional
 * offset, camera and navigable stores.
 */
#include "ui/windows/widgets/Popup.h"

#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {
constexpr const char* STACKABLE_POPUP_LAYER = "StackablePopup";
constexpr const char* POPUP_LAYER = "Popup";
}  // namespace

Popup::Popup(const Popup& pOther)
    : Cloneable(pOther),
      template_(pOther.template_),
      modelContextBase(pOther.modelContextBase),
      PopupOffset(pOther.PopupOffset),
      snapShotCamera(pOther.snapShotCamera) {
  // The template is left out of the exchange: only its name is read, to tell the content window
  // what to show.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    modelContextBase = pMap.CopyOfAs(modelContextBase.Get());
    snapShotCamera = pMap.CopyOfAs(snapShotCamera.Get());
  });
}

std::string Popup::ContentReference() const {
  const engine::GameObject* content = template_.Get();
  return content != nullptr ? content->name() : std::string();
}

void Popup::Open(std::shared_ptr<VariableContentUIData> pData) {
  di::Container* container = library::GameContainer::Container();
  const auto manager = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  // Without a container, a manager or a current stack the request is dropped silently; it is not
  // kept for a later try.
  if (IWindowUIStack* stack = manager ? manager->CurrentGameStack() : nullptr) stack->OpenWindow(std::move(pData));
}

void Popup::Pop() {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  // The flag is written on the context before the store is handed over, so the popup opens with
  // the value already in place.
  context->SetValue(NAVIGATION_FLAG_KEY, library::Value(false));
  Open(std::make_shared<VariableContentUIData>(STACKABLE_POPUP_LAYER, true, ContentReference(), context->GetBlackboardObject(),
                                               PopupOffset, snapShotCamera.Get()));
}

void Popup::PopFromKey(const std::string& pKey) {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  context->SetValue(NAVIGATION_FLAG_KEY, library::Value(false));
  library::ValueDictionaryPtr found;
  // The flag has been set to false by now, even when the key leads to nothing and no popup opens.
  if (!context->SearchWithKey(pKey, found, true) || !found) return;
  Open(std::make_shared<VariableContentUIData>(STACKABLE_POPUP_LAYER, true, ContentReference(), found, PopupOffset));
}

void Popup::PopNonNavigateable() {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  context->SetValue(NAVIGATION_FLAG_KEY, library::Value(true));
  Open(std::make_shared<VariableContentUIData>(STACKABLE_POPUP_LAYER, true, ContentReference(), context->GetBlackboardObject(),
                                               PopupOffset));
}

void Popup::PopWithNavigateables(UIArray* navigateables) {
  UIModelContextBase* context = modelContextBase.Get();
  if (context == nullptr) return;
  // The navigation flag is not touched here, so the context keeps whatever value an earlier
  // operation gave it.
  auto data = std::make_shared<VariableContentUIData>(POPUP_LAYER, true, ContentReference(), context->GetBlackboardObject());
  if (navigateables != nullptr && navigateables->CollectionCount() > 0) {
    std::vector<library::ValueDictionaryPtr> stores;
    for (UIModelContextBase* item : navigateables->GetItems<UIModelContextBase>()) {
      // Null items are skipped: a list of three with one null yields two stores.
      if (item != nullptr) stores.push_back(item->GetBlackboardObject());
    }
    data->SetNavigateables(std::move(stores));
  }
  Open(std::move(data));
}

}  // namespace vyk::quillon
