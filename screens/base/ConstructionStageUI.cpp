/*
 * Builds the construction window's object tree in code and then fills it for one slot type.
 * BuildTemplate assembles the parts once per created scene, and Setup later finds them again by
 * name, so the names used on both sides must agree. Data flows one way after that: the carousel
 * reports the building in front, ShowFocusedBuilding passes it to the name labels, the preview and
 * the unit turntable, and the turntable's own report goes to ShowFocusedUnit. The stage runs
 * beside this chain and only reports back the building type it shows. Part lookups are tested for
 * null before use, so a part that isn't found is skipped.
 */
#include "screens/base/ConstructionStageUI.h"

#include <string>
#include <utility>
#include <vector>

#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/UnitGameData.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "base/ui/UIModelBuildingTemplateView.h"
#include "base/ui/UIUnitViews.h"
#include "data/text/GameText.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/BuildTurntable.h"
#include "screens/base/BuildUI3D.h"
#include "screens/base/SceneParts.h"
#include "screens/base/UnitTurntable.h"
#include "ui/game/widgets/MeshUI.h"
#include "screens/base/UseItemsUI3D.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {

namespace {

using sceneparts::Child;
using sceneparts::Named;

// Makes a touchable rectangle under pParent. The Image is there for the raycaster, which hits
// graphics: without one the area would receive no pointer events. Position and size are in the
// window's 1920 by 1080 units, measured from the centre.
engine::GameObject* Area(engine::Transform* pParent, const char* pName, engine::Vector2 pPosition, engine::Vector2 pSize) {
  engine::GameObject* area = Child(pParent, pName);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(area->transform())) {
    rect->SetAnchoredPosition(pPosition);
    rect->SetSizeDelta(pSize);
  }
  area->AddComponent<engine::Image>();
  return area;
}

engine::Text* Label(engine::Transform* pParent, const char* pName) { return Child(pParent, pName)->AddComponent<engine::Text>(); }

// Null when the object has a plain Transform, which is why objects meant for layout must be
// created as UI objects.
engine::RectTransform* RectOf(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

}  // namespace

// Places the controls TitleBar::BuildInto has made, looking each one up by name. With a centre at
// 880 and a width of 120, a button reaches x = 940, inside the window's edge at 960; with a centre
// at 480 and a height of 80 it reaches y = 520, inside 540. "Gold" and "Close" get the same place,
// so they overlap if both are shown.
TitleBar* ConstructionStageUI::BuildTitleBar(engine::GameObject* pRoot) {
  TitleBar* bar = TitleBar::BuildInto(Child(pRoot->transform(), "TitleBar"));
  // The bar's controls in the window's top corners, clear of the stage's drag area and arrows
  // below them: back on the left, the gold shortcut (or close) on the right.
  const std::pair<const char*, engine::Vector2> places[] = {
      {"Back", {-TITLE_CORNER_X, TITLE_CORNER_Y}}, {"Gold", {TITLE_CORNER_X, TITLE_CORNER_Y}}, {"Close", {TITLE_CORNER_X, TITLE_CORNER_Y}}};
  for (const auto& [name, place] : places) {
    // A control the bar doesn't have gives null here, and both steps below then pass over it.
    engine::Transform* area = bar->transform()->Find(name);
    if (engine::RectTransform* rect = area != nullptr ? RectOf(area->gameObject()) : nullptr) {
      rect->SetAnchoredPosition(place);
      rect->SetSizeDelta({TITLE_BUTTON_WIDTH, TITLE_BUTTON_HEIGHT});
    }
    // The image makes the control touchable; one that is already there is kept, so its look isn't
    // disturbed and no second graphic is added.
    if (area != nullptr && area->gameObject()->GetComponent<engine::Image>() == nullptr) area->gameObject()->AddComponent<engine::Image>();
  }
  return bar;
}

// Creates the stage's objects and stores them in the fields of BuildUI3D, which Setup later
// initialises. The small buildings hang under the rotating ring and so turn with it, while the big
// ones hang directly under the stage and don't.
BuildUI3D* ConstructionStageUI::BuildStage(engine::GameObject* pRoot) {
  engine::GameObject* stageObject = Child(pRoot->transform(), ConstructionStageUI::STAGE);
  auto* stage = stageObject->AddComponent<BuildUI3D>();
  engine::GameObject* ring = Child(stageObject->transform(), "SmallBuildingRotateRoot");
  stage->SmallBuildingRotateRoot = ring->transform();
  // These three arrays hold the addresses of the stage's fields, so that one loop can assign them
  // all. Index i stands for number i + 1 in each array: i = 0 fills SmallBuilding_1, its model
  // part and BigBuilding_1. Reordering one array alone would mix up the buildings.
  engine::Ref<engine::GameObject>* small[] = {&stage->SmallBuilding_1, &stage->SmallBuilding_2, &stage->SmallBuilding_3, &stage->SmallBuilding_4};
  engine::Ref<engine::GameObject>* parts[] = {&stage->SmallBuilding_1_modelPart, &stage->SmallBuilding_2_modelPart,
                                              &stage->SmallBuilding_3_modelPart, &stage->SmallBuilding_4_modelPart};
  engine::Ref<engine::GameObject>* big[] = {&stage->BigBuilding_1, &stage->BigBuilding_2, &stage->BigBuilding_3, &stage->BigBuilding_4};
  for (int i = 0; i < 4; ++i) {
    const std::string number = std::to_string(i + 1);
    engine::GameObject* building = Child(ring->transform(), ("SmallBuilding_" + number).c_str());
    *small[i] = building;
    *parts[i] = Child(building->transform(), "ModelPart");
    *big[i] = Child(stageObject->transform(), ("BigBuilding_" + number).c_str());
  }
  stage->BigBuildingEndPos_Mid = Child(stageObject->transform(), "BigBuildingEndPos_Mid")->transform();
  stage->BigBuildingEndPos_Left = Child(stageObject->transform(), "BigBuildingEndPos_Left")->transform();
  stage->BigBuildingEndPos_Right = Child(stageObject->transform(), "BigBuildingEndPos_Right")->transform();
  // The middle position keeps its default place, and the side positions stand 300 units to either
  // side of the stage's origin.
  stage->BigBuildingEndPos_Left->SetLocalPosition({-300.0F, 0.0F, 0.0F});
  stage->BigBuildingEndPos_Right->SetLocalPosition({300.0F, 0.0F, 0.0F});
  engine::GameObject* modelRoot = Child(stageObject->transform(), "ModelRoot");
  stage->ModelRoot = modelRoot->transform();
  stage->ModelCameraRotateRoot = Child(modelRoot->transform(), "ModelCameraRotateRoot")->transform();
  stage->SelectedNameLabel = Label(stageObject->transform(), "SelectedNameLabel");
  stage->SelectedStatLabel = Label(stageObject->transform(), "SelectedStatLabel");
  stage->LeftBuildingNameLabel = Label(stageObject->transform(), "LeftBuildingNameLabel");
  stage->RightBuildingNameLabel = Label(stageObject->transform(), "RightBuildingNameLabel");
  stage->SelectedBuildingIcon = Child(stageObject->transform(), "SelectedBuildingIcon")->AddComponent<engine::Image>();
  // An image takes touches by default; turned off here so that the icon can't swallow a drag or an
  // arrow press beneath it.
  stage->SelectedBuildingIcon->SetRaycastTarget(false);
  // The drag area covers x from -450 to 450, and the arrows, 120 wide and centred at 600 on either
  // side, begin at 540. The gap of 90 keeps a drag and an arrow press apart.
  Area(stageObject->transform(), "DragArea", {0.0F, 300.0F}, {900.0F, 300.0F});
  // The listener captures nothing and receives the stage as its argument, so the wiring depends
  // only on the target registered with it.
  buttonwiring::AddButton(Area(stageObject->transform(), "LeftArrow", {-600.0F, 300.0F}, {120.0F, 120.0F}))
      ->onClick.AddPersistentListener(stage, [](BuildUI3D& pStage) { pStage.OnLeftArrowPress(true); });
  buttonwiring::AddButton(Area(stageObject->transform(), "RightArrow", {600.0F, 300.0F}, {120.0F, 120.0F}))
      ->onClick.AddPersistentListener(stage, [](BuildUI3D& pStage) { pStage.OnRightArrowPress(true); });
  return stage;
}

namespace {

// Builds one carousel item with its six models as children. Used both for the template that stands
// for the ring's items and for the separate centre item, so the two have the same structure.
BuildingItem* BuildItem(engine::Transform* pParent, const char* pName) {
  engine::GameObject* object = Child(pParent, pName);
  auto* item = object->AddComponent<BuildingItem>();
  item->ItemCanvasGroup = object->AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::GameObject>* models[] = {&item->FarmModel, &item->SolarModel, &item->ScrapModel,
                                               &item->DerrickModel, &item->HouseModel, &item->FloorModel};
  // Must stay in the same order as the models array above, and the loop's bound of 6 must match
  // both lengths, since name i is given to the child stored in field i.
  const char* names[] = {"FarmModel", "SolarModel", "ScrapModel", "DerrickModel", "HouseModel", "FloorModel"};
  for (int i = 0; i < 6; ++i) *models[i] = Child(object->transform(), names[i]);
  return item;
}

}  // namespace

// Creates the carousel that drives the rest of the window. Its name labels aren't stored in
// fields: ShowFocusedBuilding reaches them by path, such as "Carousel/LeftNameLabel", so renaming
// one here would leave that label unfilled without any error.
BuildTurntable* ConstructionStageUI::BuildCarousel(engine::GameObject* pRoot) {
  engine::GameObject* carouselObject = Child(pRoot->transform(), ConstructionStageUI::CAROUSEL);
  auto* carousel = carouselObject->AddComponent<BuildTurntable>();
  carousel->UICanvasRect = RectOf(pRoot);
  // Covers y from -350 to -50. The stage's drag area begins at 150 and the unit turntable's
  // control area ends at -375, so the three drags don't compete for one touch.
  carousel->ControlArea = RectOf(Area(carouselObject->transform(), "ControlArea", {0.0F, -200.0F}, {900.0F, 300.0F}));
  engine::GameObject* items = Child(carouselObject->transform(), "ItemRoot");
  carousel->ItemRoot = items->transform();
  BuildingItem* itemTemplate = BuildItem(carouselObject->transform(), "ItemTemplate");
  // Inactive so that the template itself isn't shown; it also sits beside ItemRoot, not under it,
  // which keeps it apart from the items.
  itemTemplate->gameObject()->SetActive(false);
  carousel->ItemTemplate = itemTemplate;
  // Setup finds this object by name and hands it to the carousel's Init as the transform to
  // rotate, so the centre item must stay beneath it.
  engine::GameObject* rotate = Child(carouselObject->transform(), "CenterItemRotate");
  carousel->CenterItem = BuildItem(rotate->transform(), "CenterItem");
  for (const char* label : {"FocusedNameLabel", "LeftNameLabel", "RightNameLabel"}) Label(carouselObject->transform(), label);
  // A HoldControl reports changes only: true when the finger goes down, false when it lifts,
  // leaves the control or the control is disabled. The carousel therefore gets one call at each
  // end of a hold, not one per frame.
  Area(carouselObject->transform(), "RotateLeft", {-600.0F, -200.0F}, {120.0F, 120.0F})
      ->AddComponent<HoldControl>()
      ->onHeldChanged.AddPersistentListener(carousel, [](BuildTurntable& pCarousel, bool pHeld) { pCarousel.OnRotateLeft(pHeld); });
  Area(carouselObject->transform(), "RotateRight", {600.0F, -200.0F}, {120.0F, 120.0F})
      ->AddComponent<HoldControl>()
      ->onHeldChanged.AddPersistentListener(carousel, [](BuildTurntable& pCarousel, bool pHeld) { pCarousel.OnRotateRight(pHeld); });
  return carousel;
}

// Creates the preview with its labels and the template view that loads the model. The two keys
// given to the view are the same constants ShowFocusedBuilding writes to the context, and that is
// the only link between the two.
UseItemsUI3D* ConstructionStageUI::BuildPreview(engine::GameObject* pRoot) {
  engine::GameObject* previewObject = Child(pRoot->transform(), ConstructionStageUI::PREVIEW);
  auto* preview = previewObject->AddComponent<UseItemsUI3D>();
  engine::GameObject* modelRoot = Child(previewObject->transform(), "ModelRoot");
  preview->ModelRoot = modelRoot->transform();
  preview->ModelCameraRotateRoot = Child(modelRoot->transform(), "ModelCameraRotateRoot")->transform();
  engine::GameObject* info = Child(previewObject->transform(), "BuildingInfoRoot");
  preview->BuildingInfoRoot = info;
  preview->BuildingInfoBackdropRoot = Child(previewObject->transform(), "BuildingInfoBackdropRoot");
  preview->BuildingNameLabel = Label(info->transform(), "BuildingNameLabel");
  preview->BuildingLevelLabel = Label(info->transform(), "BuildingLevelLabel");
  preview->BuildingNextLevelLabel = Label(info->transform(), "BuildingNextLevelLabel");
  // The building's model by its display package's template name at the shown level.
  previewObject->AddComponent<SceneModelContext>();
  engine::GameObject* model = Child(previewObject->transform(), MODEL_TEMPLATE);
  auto* view = model->AddComponent<UIModelBuildingTemplateView>();
  view->Key = TEMPLATE_NAME_KEY;
  view->BuildingLevelKey = BUILDING_LEVEL_KEY;
  view->ResourcePath = std::string(BUILDING_RESOURCES) + "/";
  view->TemplateComponent = model->AddComponent<UIIndirectTemplate>();
  return preview;
}

// Creates the unit turntable and, apart from it, the display of the unit in front. The turntable
// is filled by ShowFocusedBuilding, the display by ShowFocusedUnit.
UnitTurntable* ConstructionStageUI::BuildUnits(engine::GameObject* pRoot) {
  engine::GameObject* unitsObject = Child(pRoot->transform(), ConstructionStageUI::UNITS);
  auto* units = unitsObject->AddComponent<UnitTurntable>();
  units->UICanvasRect = RectOf(pRoot);
  units->ControlArea = RectOf(Area(unitsObject->transform(), "ControlArea", {0.0F, -450.0F}, {900.0F, 150.0F}));
  units->ItemRoot = Child(unitsObject->transform(), "ItemRoot")->transform();
  engine::GameObject* itemTemplate = Child(unitsObject->transform(), "ItemTemplate");
  units->ItemTemplate = itemTemplate->AddComponent<TurnTableItemUI>();
  itemTemplate->SetActive(false);
  units->CenterItem = Child(unitsObject->transform(), "CenterItem")->AddComponent<TurnTableItemUI>();
  // Each item shows its unit's model, standing on the floor model, in two mesh views of its own.
  for (TurnTableItemUI* item : {units->ItemTemplate.Get(), units->CenterItem.Get()}) {
    item->UnitMeshUI = Child(item->transform(), TURNTABLE_UNIT_MESH)->AddComponent<MeshUI>();
    item->FloorMeshUI = Child(item->transform(), TURNTABLE_FLOOR_MESH)->AddComponent<MeshUI>();
  }
  // The unit in front: its name, tier, icon and tier colour.
  engine::GameObject* focused = Child(unitsObject->transform(), UNIT_DISPLAY);
  // The context the unit views below are meant to read. ShowFocusedUnit finds it as a direct child
  // of the turntable named UNIT_DISPLAY.
  focused->AddComponent<UIUnitModelContext>();
  const auto unitLabel = [&](const char* pName, UIUnitLabelView::LabelType pType, const char* pFormat) {
    engine::GameObject* object = Child(focused->transform(), pName);
    auto* view = object->AddComponent<UIUnitLabelView>();
    view->TextComponent = object->AddComponent<engine::Text>();
    view->Type = pType;
    view->TextFormat = pFormat;
  };
  unitLabel("NameLabel", UIUnitLabelView::LabelType::Name, "");
  unitLabel("TierLabel", UIUnitLabelView::LabelType::Tier, "");
  engine::GameObject* icon = Child(focused->transform(), "Icon");
  auto* image = icon->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  icon->AddComponent<UIUnitSpriteView>()->ImageComponent = image;
  // The sprite view and the colour view share one Image: the first sets the picture, the second
  // tints it.
  icon->AddComponent<UIUnitColorView>()->GraphicComponent = image;
  return units;
}

namespace {

// The shop of the last level of the building that names one.
std::shared_ptr<const data::ManufacturingData> ShopOf(const IGameData* pGameData, int32_t pType) {
  const auto buildings = pGameData != nullptr ? pGameData->Building() : nullptr;
  const auto shops = pGameData != nullptr ? pGameData->Manufacturing() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pType) : nullptr;
  if (row == nullptr || !shops) return nullptr;
  const data::ManufacturingData* shop = nullptr;
  for (const data::BuildingLevelData& level : row->GetLevelDataList()) {
    if (!level.ManufacturingReference || level.ManufacturingReference->empty()) continue;
    if (const data::ManufacturingData* found = shops->GetShop(*level.ManufacturingReference)) shop = found;
  }
  // Returns a copy, so the caller's pointer owns its shop and doesn't depend on the table's row
  // staying alive.
  return shop != nullptr ? std::make_shared<const data::ManufacturingData>(*shop) : nullptr;
}

}  // namespace

// Assembles the whole window under pRoot, which has to be a UI object for the canvas size and the
// parts' UICanvasRect to be set. The window component goes on last, once the parts it looks up are
// in place.
void ConstructionStageUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  // A screen canvas: the window spans the screen wherever its placement puts it, so its arrows,
  // drag areas and rotate buttons stand where a finger lands; its images take touches.
  ScreenCanvasCamera::AddTo(pRoot);
  pRoot->AddComponent<engine::GraphicRaycaster>();
  // The positions in the builders above are laid out for this size, so changing it means checking
  // them all again.
  if (engine::RectTransform* rect = RectOf(pRoot)) rect->SetSizeDelta({1920.0F, 1080.0F});
  BuildTitleBar(pRoot);
  BuildPreview(pRoot);
  BuildStage(pRoot);
  BuildUnits(pRoot);
  BuildCarousel(pRoot);
  pRoot->AddComponent<ConstructionStageUI>();
}

void ConstructionStageUI::RegisterScene() {
  // The lambda runs when the scene is created, not at registration, and makes a new root each
  // time.
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

// These lookups search by name at each call and keep nothing, so callers must test the result for
// null.
BuildUI3D* ConstructionStageUI::Stage() const { return Named<BuildUI3D>(*this, STAGE); }
BuildTurntable* ConstructionStageUI::Carousel() const { return Named<BuildTurntable>(*this, CAROUSEL); }
UseItemsUI3D* ConstructionStageUI::Preview() const { return Named<UseItemsUI3D>(*this, PREVIEW); }
UnitTurntable* ConstructionStageUI::Units() const { return Named<UnitTurntable>(*this, UNITS); }

// Prepares the parts for the slot in pData. Listeners are attached before the carousel's Init, so
// that a focus report made during Init already reaches the labels, the preview and the turntable.
void ConstructionStageUI::Setup(ConstructionStageUIData& pData) {
  slotType = pData.SlotType;
  slotId = pData.SlotId;
  focusedType = 0;
  if (auto* title = Named<TitleBar>(*this, "TitleBar")) {
    // Holds a Ref, not a bare this, because the title bar keeps the callback and may call it
    // later; Get() is tested each time. The callbacks below follow the same rule.
    title->SetData(GameText::Get(TITLE_TEXT), [self = engine::Ref<ConstructionStageUI>(this)] {
      if (ConstructionStageUI* window = self.Get()) window->CloseWindow();
    });
  }
  if (UseItemsUI3D* preview = Preview()) {
    preview->Init();
    preview->Reset();
  }
  const engine::Ref<ConstructionStageUI> self(this);
  if (BuildUI3D* stage = Stage()) {
    stage->Init(
        [self](int32_t pType) {
          if (ConstructionStageUI* window = self.Get()) window->stageType = pType;
        },
        slotType, 0);
  }
  // AddListener adds to what is there, so a second Setup on the same window would make each focus
  // change arrive twice. The flag lets the listener be added once per window.
  if (UnitTurntable* units = Units(); units != nullptr && !unitsWired) {
    unitsWired = true;
    units->OnFocusChanged.AddListener([self](TurnTableItemUI* pItem) {
      if (ConstructionStageUI* window = self.Get()) window->ShowFocusedUnit(pItem);
    });
  }
  if (BuildTurntable* carousel = Carousel()) {
    carousel->SetSelectCallback([self](int32_t pFocused, int32_t pLeft, int32_t pRight) {
      if (ConstructionStageUI* window = self.Get()) window->ShowFocusedBuilding(pFocused, pLeft, pRight);
    });
    engine::Transform* rotate = carousel->transform()->Find("CenterItemRotate");
    carousel->Init(slotType, rotate, gameData());
  }
  AshveldUI<ConstructionStageUIData>::Setup(pData);
}

// Shows everything that depends on the building in front. A type without a row clears the preview
// and gives an empty shop, so nothing of the former building stays behind.
void ConstructionStageUI::ShowFocusedBuilding(int32_t pFocused, int32_t pLeft, int32_t pRight) {
  focusedType = pFocused;
  const IGameData* data = gameData().get();
  if (auto* label = Named<engine::Text>(*this, "Carousel/FocusedNameLabel")) label->SetText(BuildUI3D::BuildingName(data, pFocused));
  if (auto* label = Named<engine::Text>(*this, "Carousel/LeftNameLabel")) label->SetText(BuildUI3D::BuildingName(data, pLeft));
  if (auto* label = Named<engine::Text>(*this, "Carousel/RightNameLabel")) label->SetText(BuildUI3D::BuildingName(data, pRight));
  const auto buildings = data != nullptr ? data->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pFocused) : nullptr;
  if (UseItemsUI3D* preview = Preview()) {
    if (row != nullptr) {
      preview->SetModelBuilding(*row, 1);
    } else {
      preview->Reset();
    }
    if (auto* context = preview->GetComponent<SceneModelContext>()) {
      context->SetValue(BUILDING_LEVEL_KEY, library::Value(int32_t{1}));
      std::string templateName;
      if (row != nullptr && row->DisplayPackage) templateName = row->DisplayPackage->Get(TEMPLATE_NAME_KEY);
      // An empty Value is written when there is no row, package or name; otherwise the context
      // would go on holding the former building's template name.
      context->SetValue(TEMPLATE_NAME_KEY, templateName.empty() ? library::Value() : library::Value(templateName));
    }
  }
  if (UnitTurntable* units = Units()) {
    const auto shop = ShopOf(data, pFocused);
    std::vector<int32_t> indices;
    if (shop && shop->merchandiseByIndex) {
      for (const auto& [index, merchandise] : *shop->merchandiseByIndex) {
        // Entries without merchandise are left out and the others keep their own index: {0: a, 1:
        // null, 2: b} gives 0 and 2, not 0 and 1.
        if (merchandise) indices.push_back(index);
      }
    }
    units->Init(indices, shop);
    // With no units there is none to bring to the front, so the display is cleared directly
    // without waiting for a report.
    if (indices.empty()) ShowFocusedUnit(nullptr);
  }
}

// Follows the item to its merchandise, then to the obtainable, whose SubType is the unit's id in
// the unit table. If any link is missing, unit stays null and the display is set up with no unit.
void ConstructionStageUI::ShowFocusedUnit(const TurnTableItemUI* pItem) {
  UnitTurntable* units = Units();
  engine::Transform* display = units != nullptr ? units->transform()->Find(UNIT_DISPLAY) : nullptr;
  auto* context = display != nullptr ? display->gameObject()->GetComponent<UIUnitModelContext>() : nullptr;
  if (context == nullptr) return;
  const auto table = gameData() ? gameData()->Unit() : nullptr;
  const data::UnitData* unit = nullptr;
  if (pItem != nullptr && pItem->ManufacturingMerchandise() && pItem->ManufacturingMerchandise()->Obtainable && table) {
    unit = table->GetUnitData(pItem->ManufacturingMerchandise()->Obtainable->SubType);
  }
  // The context gets its own copy of the unit, so it doesn't rely on the table's row.
  context->Setup(unit != nullptr ? std::make_shared<const data::UnitData>(*unit) : nullptr);
}

}  // namespace vyk::quillon
