/*
 * Shows a frozen camera picture while windows are stacked on the HUD layer. Setup feeds one
 * made-up add event to OnWindowStackChanged and then subscribes that handler to the stack; the
 * handler filters the event, counts the HUD windows and either captures through CaptureScreen or
 * hides the image. The capture and the subscription outlast single calls, so TearDown and the
 * destructor both drop them, through helpers that find nothing left to do the second time.
 */
#include "ui/game/CoverContextUI.h"

#include <cmath>
#include <stdexcept>

#include "assets/loaders/CameraSharedData.h"
#include "core/SaturatingCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
// Rounded to the nearest integer, halves to the even neighbour.
int32_t ScaledSize(int pPixels, float pScale) {
  // With the default rounding mode, 1125 pixels at scale 0.5 make 562.5 and so 562, while 1127
  // make 563.5 and so 564.
  return library::SaturatingCast<int32_t>(std::nearbyint(static_cast<float>(pPixels) * pScale));
}
}  // namespace

// The delegate and the texture are not copied: the delegate is bound to the source object, and a
// shared texture would be released by whichever window closes first while the other still shows
// it.
CoverContextUI::CoverContextUI(const CoverContextUI& pOther)
    : engine::Cloneable<CoverContextUI, AshveldUI<CoverContextUIData>>(pOther),
      WidthScale(pOther.WidthScale),
      HeightScale(pOther.HeightScale),
      format(pOther.format),
      Depth(pOther.Depth),
      AntiAliasing(pOther.AntiAliasing),
      AnisoLevel(pOther.AnisoLevel) {}

CoverContextUI::~CoverContextUI() {
  Unsubscribe();
  DestroyCapture();
}

void CoverContextUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<CoverContextUI>();
  engine::GameObject* image = engine::GameObject::CreateUI(COVER_TEXTURE);
  image->transform()->SetParent(pRoot->transform(), false);
  image->AddComponent<engine::RawImage>();
  image->SetActive(false);
}

engine::RawImage* CoverContextUI::CoverTexture() const {
  engine::Transform* child = transform()->Find(COVER_TEXTURE);
  return child != nullptr ? child->gameObject()->GetComponent<engine::RawImage>() : nullptr;
}

void CoverContextUI::Enable(bool pEnable) { gameObject()->SetActive(pEnable); }

void CoverContextUI::Setup(CoverContextUIData& pData) {
  // Without this a repeated Setup would leave the earlier subscription in place beside the new
  // one.
  Unsubscribe();
  // A cover opened over two windows of the HUD layer captures at once.
  OnWindowStackChanged(HUD_LAYER, CommandType::Add, std::string());
  if (WindowUIStack* stack = Stack()) {
    stackChanged = WindowUIStack::StackChangedEvent::SimpleDelegate::From(this, &CoverContextUI::OnWindowStackChanged);
    stack->OnStackChanged.Subscribe(stackChanged);
    // Unsubscribe must reach the stack that holds the delegate, even if Stack returns another one
    // by then.
    subscribedStack = stack;
  }
  AshveldUI<CoverContextUIData>::Setup(pData);
}

void CoverContextUI::TearDown() {
  // This cleanup precedes the base call, so it is done even when that call throws; exceptions
  // other than logic_error still pass through.
  Unsubscribe();
  DestroyCapture();
  try {
    AshveldUI<CoverContextUIData>::TearDown();
  } catch (const std::logic_error&) {
    // The notification centre was disposed first (the container's teardown at shutdown): the
    // closing is announced to nobody.
  }
}

void CoverContextUI::Unsubscribe() {
  if (WindowUIStack* stack = subscribedStack.Get()) stack->OnStackChanged.Unsubscribe(stackChanged);
  subscribedStack = nullptr;
}

void CoverContextUI::DestroyCapture() {
  // Release acts on the texture even if a caller still holds a pointer copied from Capture; reset
  // alone would give up just this window's share.
  if (renderTexture) renderTexture->Release();
  renderTexture.reset();
}

void CoverContextUI::OnWindowStackChanged(std::string pLayer, CommandType pCommandType, std::string /*pWindowName*/) {
  WindowUIStack* stack = Stack();
  const auto& manager = windowUIManager();
  if (stack == nullptr || !manager || manager->CurrentStack() != stack || pLayer != HUD_LAYER) return;
  WindowUIStackHelper::GetWindowList(windowList, HUD_LAYER, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  engine::RawImage* image = CoverTexture();
  // The exact counts make only the steps between one and two windows matter: going 1, 2, 3, 2, 1
  // captures at the first 2, ignores the third window and its removal, and hides at the last 1.
  if (pCommandType == CommandType::Delete && windowList.size() == 1) {
    if (image != nullptr) image->gameObject()->SetActive(false);
  } else if (pCommandType == CommandType::Add && windowList.size() == 2) {
    if (const CoverContextUIData* data = Data()) CaptureScreen(data->CameraKey);
    if (image != nullptr) image->gameObject()->SetActive(true);
  }
}

void CoverContextUI::CaptureScreen(const std::string& pCameraKey) {
  const auto& centre = dataCenter();
  const auto record = centre ? centre->GetData<CameraSharedData>(pCameraKey) : nullptr;
  engine::Camera* camera = record ? record->MainCamera() : nullptr;
  if (camera == nullptr) return;  // the image keeps the capture it has
  auto capture = GetRenderTextureFromCamera(camera);
  // The old capture goes only after the new render has returned, so an exception there leaves the
  // old one on show.
  DestroyCapture();
  renderTexture = std::move(capture);
  if (engine::RawImage* image = CoverTexture()) image->SetRenderTexture(renderTexture);
}

bool CoverContextUI::OpenOnContextStack(IWindowUIManager* pWindows, IWindowUIStack* pStack, std::string pCameraKey,
                                        std::string pContextKey) {
  if (pWindows == nullptr || pStack == nullptr || pWindows->HasWindow(pStack, CoverContextUIData::SCENE_NAME)) return false;
  pStack->OpenWindow(std::make_shared<CoverContextUIData>(std::move(pCameraKey), std::move(pContextKey)));
  return true;
}

std::shared_ptr<engine::RenderTexture> CoverContextUI::GetRenderTextureFromCamera(engine::Camera* pCamera) const {
  if (pCamera == nullptr) return nullptr;
  return UIUtils::RenderCameraOnce(pCamera, ScaledSize(pCamera->pixelWidth(), WidthScale),
                                   ScaledSize(pCamera->pixelHeight(), HeightScale), Depth, format, AntiAliasing, AnisoLevel);
}

}  // namespace vyk::quillon
