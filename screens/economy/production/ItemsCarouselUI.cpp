#include "screens/economy/production/ItemsCarouselUI.h"

#include "screens/economy/store/GachaCarouselUI.h"
#include "screens/economy/production/ItemsCarouselModelViewer.h"

#include <stdexcept>

#include "base/ambience/scenery/NestedTemplate.h"
#include "base/ui/UIModelBuildingTemplateView.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "app/services/ItemListDataProvider.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

using library::Value;

namespace {
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}
}  // namespace

ItemsCarouselUI::~ItemsCarouselUI() {
  if (!provider) return;
  provider->OnDisplayDataUpdated.RemoveListener(providerListener);
  // A window destroyed without its tear-down (a scene unloaded at shutdown) may outlive the data
  // centre its provider listens to; nothing is left to unsubscribe from then.
  try {
    provider->Purge();
  } catch (const std::exception&) {
  }
}

void ItemsCarouselUI::BuildParts(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, TITLE_BAR_NAME);
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  engine::GameObject* carousel = Child(pRoot, CAROUSEL_NAME);
  engine::GameObject* items = Child(carousel, UICarousel::ITEMS_NAME);
  Child(items, "Item")->AddComponent<SceneModelContext>();
  items->AddComponent<UIArray>();
  engine::GameObject* display = Child(carousel, UICarousel::MAIN_DISPLAY_NAME);
  display->AddComponent<SceneModelContext>();
  // The selected entry's model, framed by the dolly on the camera the entry names.
  engine::GameObject* viewerObject = Child(display, MODEL_VIEWER_NAME);
  auto* viewer = viewerObject->AddComponent<ItemsCarouselModelViewer>();
  viewer->Key = UICarousel::CAMERA_REFERENCE_KEY;
  engine::GameObject* modelRoot = Child(viewerObject, MODEL_ROOT_NAME);
  viewer->ModelRoot = modelRoot->AddComponent<UIIndirectTemplate>();
  // A building entry shows its building's model at the building's level (an entry of another kind
  // shows none).
  auto* model = modelRoot->AddComponent<UIModelBuildingTemplateView>();
  model->Key = MODEL_TEMPLATE_KEY;
  model->BuildingLevelKey = SpeedUpTargetListDataProvider::BUILDING_LEVEL_KEY;
  model->ResourcePath = std::string(MODEL_RESOURCES) + "/";
  model->TemplateComponent = viewer->ModelRoot;
  // The model shown takes the scale its template declares.
  modelRoot->AddComponent<TemplateScaler>();
  // The rig draws the model through its own camera from the viewpoint of the entry's camera name
  // that the model carries, or from its home while there is none. It jumps there without
  // riding along: a model's viewpoints are switched off (a rig under one would be too), and the
  // model may turn while the camera holds still.
  engine::GameObject* rig = Child(viewerObject, CAMERA_RIG_NAME);
  auto* dolly = rig->AddComponent<CameraDolly>();
  dolly->Viewer = rig->AddComponent<engine::Camera>();
  dolly->ParentOnDollyComplete = false;
  engine::GameObject* home = Child(viewerObject, HOME_CAMERA_NAME);
  home->transform()->SetLocalPosition(HOME_CAMERA_POSITION);
  home->transform()->LookAt(modelRoot->transform()->position());
  auto* homeCamera = home->AddComponent<engine::Camera>();
  homeCamera->SetEnabled(false);
  dolly->DefaultCamera = homeCamera;
  viewer->cameraDolly = dolly;
  // The main display names the viewpoint the model is framed from (an entry naming its own under
  // the same key keeps it).
  carousel->AddComponent<UICarousel>()->DefaultCameraReferenceName = DEFAULT_VIEWPOINT_NAME;
}

void ItemsCarouselUI::MakeItemsChoosable(engine::GameObject* pRoot) {
  engine::Transform* item = pRoot->transform()->Find(std::string(CAROUSEL_NAME) + "/" + UICarousel::ITEMS_NAME + "/Item");
  if (item == nullptr) return;
  auto* itemContext = item->gameObject()->GetComponent<UIModelContextBase>();
  buttonwiring::AddButton(item->gameObject())->onClick.AddPersistentListener(itemContext, [](UIModelContextBase& pItem) {
    if (auto* carousel = pItem.gameObject()->GetComponentInParent<UICarousel>(true)) carousel->HandleItemSelected(&pItem);
  });
}

void ItemsCarouselUI::BuildTemplate(engine::GameObject* pRoot) {
  BuildParts(pRoot);
  pRoot->AddComponent<ItemsCarouselUI>();
}

void ItemsCarouselUI::RegisterScene() {
  // The scene's window is the carousel that draws: a plain carousel until its selection is a gacha.
  engine::SceneManager::RegisterScene(ItemsCarouselUIData::SCENE_NAME, [](engine::Scene) {
    GachaCarouselUI::BuildTemplate(engine::GameObject::CreateUI(ItemsCarouselUIData::SCENE_NAME));
  });
}

TitleBar* ItemsCarouselUI::GetTitleBar() const {
  engine::Transform* child = transform()->Find(TITLE_BAR_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<TitleBar>() : nullptr;
}
UICarousel* ItemsCarouselUI::Carousel() const {
  engine::Transform* child = transform()->Find(CAROUSEL_NAME);
  return child != nullptr ? child->gameObject()->GetComponent<UICarousel>() : nullptr;
}
UIModelContextBase* ItemsCarouselUI::ScreenContext() const { return GetComponent<UIModelContextBase>(); }

void ItemsCarouselUI::TakeProvider(ItemsCarouselUIData& pData) {
  ReleaseProvider();
  if (!pData.DataProvider && pData.ProviderName == GACHA_PROVIDER_NAME) {
    pData.DataProvider = std::make_shared<GachaItemListDataProvider>();
  }
  provider = pData.DataProvider;
}

void ItemsCarouselUI::Setup(ItemsCarouselUIData& pData) {
  if (TitleBar* bar = GetTitleBar()) bar->SetData(pData.TitleText, [this] { CloseWindow(); });
  TakeProvider(pData);
  SetupDataProvider(pData);
  SetScreenState();
  AshveldUI::Setup(pData);
}

void ItemsCarouselUI::SetupDataProvider(ItemsCarouselUIData& /*pData*/) {
  if (provider) provider->Setup(dataCenter(), gameData());
  BindProvider();
}

void ItemsCarouselUI::BindProvider() {
  if (!provider) return;
  UICarousel* carousel = Carousel();
  if (carousel != nullptr) {
    boundCarousel = carousel;
    refreshListener = carousel->OnRefreshMainDisplay.AddListener([this] { OnRefreshMainDisplay(); });
    carousel->Setup(provider);
    selectionListener = carousel->OnItemSelected.AddListener([this] { OnItemSelectionChanged(); });
  }
  // Added after the carousel's own listener, so the carousel refreshes itself on the provider's
  // updates before this handler runs; the handler may close and tear the window down.
  providerListener = provider->OnDisplayDataUpdated.AddListener([this] { OnDataUpdated(); });
}

void ItemsCarouselUI::OnItemSelectionChanged() { SetScreenState(); }
void ItemsCarouselUI::OnRefreshMainDisplay() { SetScreenState(); }

void ItemsCarouselUI::OnDataUpdated() {
  if (!provider || provider->FormattedDisplayData().empty()) CloseWindow();
}

void ItemsCarouselUI::SetScreenState() {
  UIModelContextBase* screen = ScreenContext();
  if (screen != nullptr && provider) screen->SetValue(SCREEN_STATE_KEY, Value(provider->DataType() + "State"));
}

void ItemsCarouselUI::GoToFocusTarget(int64_t pItemID, const std::string& pItemIDKey) {
  if (!provider) return;
  const auto& entries = provider->FormattedDisplayData();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    const auto found = entries[i]->find(pItemIDKey);
    if (found == entries[i]->end()) continue;
    const Value& value = found->second;
    const int32_t* narrow = value.GetIf<int32_t>();
    const int64_t* wide = value.GetIf<int64_t>();
    const bool matches = (narrow != nullptr && static_cast<int64_t>(*narrow) == pItemID) ||
                         (wide != nullptr && *wide == pItemID);
    if (!matches) continue;
    if (!entries[i]->empty()) {
      if (UICarousel* carousel = Carousel()) carousel->HandleItemSelected(static_cast<int32_t>(i));
    }
    return;
  }
}

void ItemsCarouselUI::ReleaseProvider() {
  UICarousel* carousel = boundCarousel.Get();
  if (carousel == nullptr) carousel = Carousel();
  boundCarousel = nullptr;
  if (carousel != nullptr) {
    carousel->OnItemSelected.RemoveListener(selectionListener);
    carousel->OnRefreshMainDisplay.RemoveListener(refreshListener);
    carousel->ReleaseProvider();
  }
  selectionListener = 0;
  refreshListener = 0;
  if (provider) {
    provider->Purge();
    provider->OnDisplayDataUpdated.RemoveListener(providerListener);
  }
  providerListener = 0;
  provider.reset();
}

void ItemsCarouselUI::TearDown() {
  ReleaseProvider();
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon
