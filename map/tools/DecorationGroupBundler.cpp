/*
 * Runs a developer tool for placing decorations on a grid of ground tiles. Ground quads pass
 * pointer events to the tool, which holds the grid, the current tile and the editing state, spawns
 * or destroys instances and then has the panel rebuild its list. The panel reports deletions back
 * through a callback, and the tool reads the panel's selected items when it places or nudges. The
 * tool camera has its own state machine, and the tool's arrow keys work while that camera is
 * focusing a point. The scene builder at the end wires all of this and activates the tool object
 * last, because Start reads the fields set before.
 */
#include "map/tools/DecorationGroupBundler.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <exception>
#include <utility>

#include "base/ambience/RendererLightmapSetter.h"
#include "core/FileSystem.h"
#include "data/core/LightmapGameData.h"
#include "log/Debug.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Interpolation.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/widgets/MeshUI.h"

namespace vyk::quillon::tools::decoration {

namespace {

constexpr const char* kLogFilter = "DecorationBundler";
// The height of a palette or placed list item.
constexpr float ITEM_HEIGHT = 60.0F;

// Without a running engine the frame time is zero, so a nudge computed from it moves nothing.
float FrameTime() {
  const engine::Engine* current = engine::Engine::Current();
  return current != nullptr ? current->time().deltaTime() : 0.0F;
}

// Projects a direction onto the ground and restores unit length, so a tilted camera moves as fast
// as a level one. For a camera pitched 60 degrees down, (0, -0.87, 0.5) becomes (0, 0, 1). A
// vertical direction has no ground part and gives zero, which avoids a division by zero length.
engine::Vector3 Flattened(engine::Vector3 pDirection) {
  const engine::Vector3 flat{pDirection.x, 0, pDirection.z};
  return flat.sqrMagnitude() > 0 ? flat.normalized() : engine::Vector3{};
}

engine::Matrix4x4 LocalToWorld(const engine::Transform* pTransform) {
  return MeshUI::GetTRSBetweenTransforms(nullptr, pTransform);
}

// The main camera's world-to-camera matrix (camera space looks along -z), or the identity.
engine::Matrix4x4 MainViewMatrix() {
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (!camera->gameObject()->CompareTag("MainCamera")) continue;
    const engine::Transform* transform = camera->transform();
    // Read from right to left: move the camera to the origin, undo its rotation, then flip z. For
    // an unrotated camera at (0, 0, -5) the world origin goes to (0, 0, 5) and then to (0, 0, -5),
    // five units in front of it.
    return engine::Matrix4x4::Scale({1, 1, -1}) *
           engine::Matrix4x4::TRS({}, engine::Quaternion::Inverse(transform->rotation()), engine::Vector3::one()) *
           engine::Matrix4x4::Translate(transform->position() * -1.0F);
  }
  return engine::Matrix4x4::identity();
}

void DestroyChildren(engine::Transform* pTransform) {
  if (pTransform == nullptr) return;
  std::vector<engine::GameObject*> children;
  // The children are gathered first because detaching one shrinks the child list and shifts the
  // indices behind it.
  for (int i = 0; i < pTransform->childCount(); ++i) children.push_back(pTransform->GetChild(i)->gameObject());
  // Taken out of the list at once (it is rebuilt and read in the same frame) and destroyed at the
  // end of the frame: a click handler of an item may be running.
  for (engine::GameObject* child : children) {
    child->transform()->SetParent(nullptr, false);
    child->SetActive(false);
    engine::Destroy(child);
  }
}

}  // namespace

// --- tool camera ---

engine::Transform* DecocartionBundlerCameraController::CameraTransform() const {
  // Falls back to the controller's own transform, so callers need no null check, even before Awake
  // has run.
  engine::Transform* own = cameraTransform.Get();
  return own != nullptr ? own : transform();
}

void DecocartionBundlerCameraController::Awake() {
  if (!cameraTransform) cameraTransform = transform();
  state = InternalState::Normal;
  originalPosition = CameraTransform()->position();
  // Seeds the mouse position so that the first Update does not see a jump from zero to wherever
  // the pointer is.
  lastMousePosition = engine::Input::mousePosition();
}

// The camera's heading on the ground. Dragging and the tool's arrow keys both use it, so up on the
// keyboard matches up on the screen.
engine::Vector3 DecocartionBundlerCameraController::Forward() const {
  return Flattened(CameraTransform()->TransformDirection(engine::Vector3::forward()));
}

engine::Vector3 DecocartionBundlerCameraController::Right() const {
  return Flattened(CameraTransform()->TransformDirection(engine::Vector3::right()));
}

void DecocartionBundlerCameraController::FocusOnPoint(engine::Vector3 pPoint) {
  // Accepted from Normal alone. That way originalPosition is taken while the camera rests, never
  // in the middle of a focus move, and UnFocus has a proper place to return to.
  if (state != InternalState::Normal) return;
  const engine::Vector3 ground{pPoint.x, 0, pPoint.z};
  engine::Transform* camera = CameraTransform();
  // Steps back from the ground point along the view direction, which puts the point in the centre
  // of the view at focusDistance. With a distance of 10 and a forward of (0, -0.6, 0.8), the point
  // (3, 0, 4) gives the camera position (3, 6, -4).
  focusPosition = ground - camera->TransformDirection(engine::Vector3::forward()) * focusDistance;
  // SmoothDamp carries this velocity from frame to frame, so a new move has to start from rest.
  focusVelocity = {};
  originalPosition = camera->position();
  state = InternalState::Focusing;
}

void DecocartionBundlerCameraController::UnFocus() {
  // Takes effect from Focused alone. Update then carries the camera back to originalPosition and
  // ends in Normal.
  if (state == InternalState::Focused) state = InternalState::UnFocusing;
}

bool DecocartionBundlerCameraController::MoveTowards(engine::Vector3 pTarget) {
  const engine::Vector3 next =
      engine::SmoothDamp(transform()->position(), pTarget, focusVelocity, 0.1F, FrameTime(), 100.0F);
  // Damping closes in on the target ever more slowly, so the last stretch is snapped. The limit is
  // a squared distance: 0.001 means about 0.03 units. Returning true is what lets Update leave the
  // moving state.
  if ((pTarget - next).sqrMagnitude() < 0.001F) {
    transform()->SetPosition(pTarget);
    return true;
  }
  transform()->SetPosition(next);
  return false;
}

void DecocartionBundlerCameraController::Update() {
  const engine::Vector3 mouse = engine::Input::mousePosition();
  if (engine::Input::GetMouseButton(2)) {
    const engine::Vector3 delta = mouse - lastMousePosition;
    engine::Transform* camera = CameraTransform();
    // The camera moves against the mouse, so the ground seems to follow the pointer. With a
    // smoothness of 0.1 and a right vector of (1, 0, 0), a drag of 10 pixels to the right shifts
    // the camera by -1 in x. Both axes are flattened, so its height does not change.
    camera->SetPosition(camera->position() - (Right() * delta.x + Forward() * delta.y) * smoothness);
  }
  if (state == InternalState::UnFocusing) {
    if (MoveTowards(originalPosition)) state = InternalState::Normal;
  } else if (state == InternalState::Focusing) {
    if (MoveTowards(focusPosition)) state = InternalState::Focused;
  }
  // Recorded in each frame, dragging or not. Otherwise a new drag would begin with all the
  // movement made since the last one.
  lastMousePosition = mouse;
}

// --- ground tiles ---

void DecorationGroundTileHandler::SetTileData(DecorationGroupBundler* pBundler, library::Point2D pCoords) {
  bundler = pBundler;
  TileCoords = pCoords;
}

void DecorationGroundTileHandler::OnPointerClick(const engine::PointerEventData& pEventData) {
  if (pEventData.button != engine::InputButton::Left) return;
  if (DecorationGroupBundler* tool = bundler.Get()) {
    // The position comes from the raycast of the press, so a decoration lands where the button
    // went down even if the pointer slid before the release.
    tool->TileClickedEventHandler(TileCoords, pEventData.pointerPressRaycast.worldPosition);
  }
}

void DecorationGroundTileHandler::OnPointerEnter(const engine::PointerEventData& /*pEventData*/) {
  if (DecorationGroupBundler* tool = bundler.Get()) tool->TileEnteredEventHandler(TileCoords);
}

// --- list items ---

DecorationItemBaseUI::DecorationItemBaseUI(const DecorationItemBaseUI& pOther)
    : Component(pOther), label(pOther.label), background(pOther.background), meshUI(pOther.meshUI), bundlerUI(pOther.bundlerUI) {
  // A copied item still refers to the label, background and preview of its template. The fixup
  // redirects these to the clone's own children once they exist; without it, filling a list item
  // would change the template. The life token covers a clone destroyed before the fixup runs. The
  // panel is not part of the cloned item, so its reference stays as copied.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    label = pMap.CopyOfAs(label.Get());
    background = pMap.CopyOfAs(background.Get());
    meshUI = pMap.CopyOfAs(meshUI.Get());
  });
}

void DecorationItemBaseUI::SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName,
                                      engine::GameObject* pObject) {
  bundlerUI = pPanel;
  // The name is set before the early returns, so an item without an object or a renderer still
  // shows its text.
  if (engine::Text* text = label.Get()) text->SetText(pName);
  if (pObject == nullptr) return;
  engine::Renderer* renderer = pObject->GetComponentInChildren<engine::Renderer>(true);
  MeshUI* preview = meshUI.Get();
  if (renderer == nullptr || preview == nullptr) return;
  auto* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
  // The preview gets its own copies of mesh and material, so that changes made for it do not reach
  // the template or objects sharing them. A renderer without a mesh filter or mesh gets an empty
  // mesh.
  const std::shared_ptr<engine::Mesh> mesh =
      filter != nullptr && filter->sharedMesh() ? std::make_shared<engine::Mesh>(*filter->sharedMesh())
                                                : std::make_shared<engine::Mesh>();
  const std::shared_ptr<engine::Material>& shared = renderer->sharedMaterialObject();
  auto material = shared ? std::make_shared<engine::Material>(*shared)
                         : std::make_shared<engine::Material>(renderer->sharedMaterial());
  // A material with this property shows that one texture, drawn unlit. The shared material is read
  // and the copy is written, so the decoration itself looks as before.
  if (shared && shared->HasProperty("_Splat1")) {
    material->SetTexture("_MainTex", shared->GetTexture("_Splat1"));
    material->SetShader(engine::Shader::Find(engine::Shader::UNLIT_TEXTURE));
  }
  // Takes the mesh from the renderer's local space to the world and on into the main camera's
  // space. It is computed once here, so moving the camera later does not turn existing previews.
  preview->SetMeshAndMaterial(mesh, material, MainViewMatrix() * LocalToWorld(renderer->transform()));
}

void DecorationItemBaseUI::Select(bool pSelected) {
  if (engine::Image* image = background.Get()) {
    image->SetColor(pSelected ? engine::Vector4{1, 0.75F, 0.75F, 1} : engine::Vector4{1, 1, 1, 1});
  }
}

void PaletteDecorationItemUI::SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName,
                                         engine::GameObject* pTemplate) {
  DecorationItemBaseUI::SetContent(pPanel, pName, pTemplate);
  // Kept because a click on a ground tile spawns from the selected item's template.
  Template = pTemplate;
}

void PaletteDecorationItemUI::OnPointerClick(const engine::PointerEventData& /*pEventData*/) {
  if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) panel->PaletteDecorationItemClickedEventHandler(this);
}

void PlacedDecorationItemUI::SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName,
                                        std::shared_ptr<TileDecorationData> pDecoration) {
  // The preview is built from the template and not from the placed instance. A null record leaves
  // an empty name or the given one, and no preview.
  DecorationItemBaseUI::SetContent(pPanel, pName, pDecoration ? pDecoration->Template.Get() : nullptr);
  PlacedDecoration = std::move(pDecoration);
}

void PlacedDecorationItemUI::OnPointerClick(const engine::PointerEventData& pEventData) {
  // The button is passed on because the panel treats left and right clicks differently.
  if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) panel->PlacedDecorationItemClickedEventHandler(this, pEventData.button);
}

void PlacedDecorationItemClicker::OnPointerClick(const engine::PointerEventData& pEventData) {
  if (auto* item = gameObject()->GetComponent<PlacedDecorationItemUI>()) item->OnPointerClick(pEventData);
}

// --- panel ---

void DecorationGroupBundlerUI::SetPalette(const std::vector<DecorationPalette>& pPalettes) {
  availablePalettes = pPalettes;
  if (engine::Dropdown* dropdown = palleteSelectionDropdown.Get()) {
    dropdown->ClearOptions();
    // Options are added in palette order, so the dropdown's value can serve directly as an index
    // into availablePalettes.
    for (const DecorationPalette& palette : availablePalettes) dropdown->AddOption(palette.Name);
    dropdown->RefreshShownValue();
  }
  ClearPaletteItems();
  RefreshPaletteSelection();
}

// Appends the items of the chosen palette without removing old ones, so callers run
// ClearPaletteItems first. Otherwise the entries of two palettes would mix.
void DecorationGroupBundlerUI::RefreshPaletteSelection() {
  const engine::Dropdown* dropdown = palleteSelectionDropdown.Get();
  const int32_t selected = dropdown != nullptr ? dropdown->value() : 0;
  engine::ScrollRect* scroll = paletteSelectionScroll.Get();
  engine::GameObject* itemTemplate = selectionOptionTemplate.Get();
  // Covers an empty palette list and a value out of range: a value of -1, or 0 with no palettes,
  // builds no items. The sign is tested before the cast, since -1 would turn into a huge index.
  if (selected >= 0 && static_cast<size_t>(selected) < availablePalettes.size() && scroll != nullptr &&
      scroll->content() != nullptr && itemTemplate != nullptr) {
    for (const engine::Ref<engine::GameObject>& decoration : availablePalettes[static_cast<size_t>(selected)].Templates) {
      engine::GameObject* source = decoration.Get();
      if (source == nullptr) continue;
      engine::GameObject* made = engine::Instantiate(itemTemplate);
      made->SetActive(true);
      made->transform()->SetParent(scroll->content(), false);
      if (auto* item = made->GetComponent<PaletteDecorationItemUI>()) item->SetContent(this, source->name(), source);
    }
  }
  // The earlier selection belonged to the items just removed. Clearing it keeps a tile click from
  // spawning a template of the previous palette.
  SelectPaletteItem(nullptr);
}

void DecorationGroupBundlerUI::OnDropDownSelectionChanged() {
  ClearPaletteItems();
  RefreshPaletteSelection();
}

void DecorationGroupBundlerUI::ClearPaletteItems() {
  engine::ScrollRect* scroll = paletteSelectionScroll.Get();
  if (scroll != nullptr) ClearChildren(scroll->content());
}

void DecorationGroupBundlerUI::ClearChildren(engine::Transform* pTransform) { DestroyChildren(pTransform); }

void DecorationGroupBundlerUI::SelectPaletteItem(PaletteDecorationItemUI* pItem) {
  // The old item is reset before the new one is marked, so selecting the same item twice leaves it
  // marked.
  if (PaletteDecorationItemUI* previous = currentSelectedPaletteItem.Get()) previous->Select(false);
  currentSelectedPaletteItem = pItem;
  if (pItem != nullptr) pItem->Select(true);
}

void DecorationGroupBundlerUI::SelectPlacedItem(PlacedDecorationItemUI* pItem) {
  if (PlacedDecorationItemUI* previous = currentSelectedPlacedItem.Get()) previous->Select(false);
  currentSelectedPlacedItem = pItem;
  if (pItem != nullptr) pItem->Select(true);
}

void DecorationGroupBundlerUI::PlacedDecorationItemClickedEventHandler(PlacedDecorationItemUI* pItem,
                                                                       engine::InputButton pButton) {
  if (pItem == nullptr) return;
  switch (pButton) {
    case engine::InputButton::Right:
      // The callback is empty until the tool has started and again after the tool is destroyed.
      if (PlacedDecorationDeleteRequest) PlacedDecorationDeleteRequest(pItem->PlacedDecoration);
      break;
    case engine::InputButton::Left:
      SelectPlacedItem(pItem);
      break;
    case engine::InputButton::Middle:
      break;
  }
}

// Rebuilds the whole list and carries the selection over by comparing placed instances, since the
// item objects themselves are new. With A, B and C listed and B selected, deleting A keeps B
// selected; deleting B finds no match and selects A, the first one left.
void DecorationGroupBundlerUI::SetPlacedDecorations(const std::vector<std::shared_ptr<TileDecorationData>>& pDecorations) {
  // Which decoration the selection showed, before its item goes.
  engine::GameObject* selectedDecoration = nullptr;
  if (PlacedDecorationItemUI* selected = currentSelectedPlacedItem.Get()) {
    if (selected->PlacedDecoration) selectedDecoration = selected->PlacedDecoration->Decoration.Get();
  }
  engine::ScrollRect* scroll = placedDecorationsScroll.Get();
  engine::Transform* content = scroll != nullptr ? scroll->content() : nullptr;
  DestroyChildren(content);
  engine::GameObject* itemTemplate = placedDecorationItemTemplate.Get();
  if (content == nullptr || itemTemplate == nullptr) {
    currentSelectedPlacedItem = nullptr;
    return;
  }
  PlacedDecorationItemUI* first = nullptr;
  PlacedDecorationItemUI* same = nullptr;
  for (const std::shared_ptr<TileDecorationData>& record : pDecorations) {
    if (!record) continue;
    engine::GameObject* made = engine::Instantiate(itemTemplate);
    made->SetActive(true);
    made->transform()->SetParent(content, false);
    auto* item = made->GetComponent<PlacedDecorationItemUI>();
    if (item == nullptr) continue;
    engine::GameObject* source = record->Template.Get();
    item->SetContent(this, source != nullptr ? source->name() : std::string(), record);
    if (first == nullptr) first = item;
    if (same == nullptr && selectedDecoration != nullptr && record->Decoration.Get() == selectedDecoration) same = item;
  }
  if (PlacedDecorationItemUI* chosen = same != nullptr ? same : first) {
    SelectPlacedItem(chosen);
  } else {
    // No new item to select: the item selected before is among those destroyed, so nothing is
    // selected (a nudge or a delete must not reach it).
    currentSelectedPlacedItem = nullptr;
  }
}

// Reads the items in display order. Old items are detached as soon as the list is rebuilt, so they
// do not show up here although they live until the end of the frame.
std::vector<PlacedDecorationItemUI*> DecorationGroupBundlerUI::PlacedItems() const {
  std::vector<PlacedDecorationItemUI*> items;
  engine::ScrollRect* scroll = placedDecorationsScroll.Get();
  engine::Transform* content = scroll != nullptr ? scroll->content() : nullptr;
  if (content == nullptr) return items;
  for (int i = 0; i < content->childCount(); ++i) {
    if (auto* item = content->GetChild(i)->gameObject()->GetComponent<PlacedDecorationItemUI>()) items.push_back(item);
  }
  return items;
}

std::vector<PaletteDecorationItemUI*> DecorationGroupBundlerUI::PaletteItems() const {
  std::vector<PaletteDecorationItemUI*> items;
  engine::ScrollRect* scroll = paletteSelectionScroll.Get();
  engine::Transform* content = scroll != nullptr ? scroll->content() : nullptr;
  if (content == nullptr) return items;
  for (int i = 0; i < content->childCount(); ++i) {
    if (auto* item = content->GetChild(i)->gameObject()->GetComponent<PaletteDecorationItemUI>()) items.push_back(item);
  }
  return items;
}

void DecorationGroupBundlerUI::ShowPlacedDecorationsList(bool pShow) {
  if (engine::GameObject* parent = placedDecorationsParent.Get()) parent->SetActive(pShow);
}

void DecorationGroupBundlerUI::ShowPath(const std::string& pPath) {
  if (engine::Text* text = filePath.Get()) text->SetText(pPath);
  // Without a path there is nowhere to save to, so the button is disabled until one is shown.
  if (engine::Button* button = saveButton.Get()) button->SetInteractable(!pPath.empty());
}

void DecorationGroupBundlerUI::ShowAreYouSurePopup(std::function<void()> pContinue) {
  // One continuation is held at a time, and showing the pop-up again replaces it.
  popupContinueButtonHandler = std::move(pContinue);
  if (engine::GameObject* popup = popupWindowParent.Get()) popup->SetActive(true);
}

void DecorationGroupBundlerUI::OnPopupUpContinueButton() {
  // The handler may show the pop-up again: take it first.
  auto handler = std::exchange(popupContinueButtonHandler, nullptr);
  if (handler) handler();
  if (engine::GameObject* popup = popupWindowParent.Get()) popup->SetActive(false);
}

void DecorationGroupBundlerUI::OnPopupUpCancelButton() {
  // The stored handler is not run. It stays in place until the next ShowAreYouSurePopup overwrites
  // it.
  if (engine::GameObject* popup = popupWindowParent.Get()) popup->SetActive(false);
}

// --- tool controller ---

void DecorationGroupBundler::Start() {
  currentTile = nullptr;
  DecorationGroupBundlerUI* panel = bundlerUI.Get();
  if (panel != nullptr) {
    // The callback captures a reference that can be tested instead of a bare this, since the panel
    // is a separate object and may outlive the tool.
    engine::Ref<DecorationGroupBundler> self(this);
    panel->PlacedDecorationDeleteRequest = [self](std::shared_ptr<TileDecorationData> pData) {
      if (DecorationGroupBundler* tool = self.Get()) tool->DeletePlacedDecorationTile(pData);
    };
    panel->SetPalette(paletteList ? paletteList->Palettes() : std::vector<DecorationPalette>{});
  }
  CreateGround();
  state = InternalState::Regular;
  currentBundleFilePath.clear();
  if (panel != nullptr) {
    panel->ShowPath(currentBundleFilePath);
    panel->ShowPlacedDecorationsList(false);
  }
  isDirty = false;
}

void DecorationGroupBundler::OnDestroy() {
  // Drops the callback along with the tool, so a right click on a placed item then does nothing.
  if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) panel->PlacedDecorationDeleteRequest = nullptr;
}

void DecorationGroupBundler::CreateGround() {
  // Negative sizes become zero and give an empty grid. Cast to size_t directly, -1 would ask for
  // an enormous one.
  const int32_t width = std::max(MaxGroupWidth, 0);
  const int32_t height = std::max(MaxGroupHeight, 0);
  // The grid is indexed by x first, then y, as in tiles[x][y].
  tiles.assign(static_cast<size_t>(width), std::vector<std::shared_ptr<TileData>>(static_cast<size_t>(height)));
  const engine::Shader* diffuse = engine::Shader::Find(engine::Shader::DIFFUSE);
  const engine::Color grey{0.5F, 0.5F, 0.5F, 1};
  // The four materials are shared by all quads, so highlighting a tile swaps its material and
  // leaves the other tiles alone. Setting a colour on one of them would recolour each tile that
  // uses it.
  regularGroundMaterial = engine::Material::ForShader(diffuse, "regular");
  regularGroundMaterial->SetColor(grey);
  focusedGroundMaterial = engine::Material::ForShader(diffuse, "focused");
  focusedGroundMaterial->SetColor(engine::Color{grey.r * 1.1F, grey.g * 1.1F, grey.b * 1.1F, grey.a * 1.1F});
  placedGroundMaterial = engine::Material::ForShader(diffuse, "placed");
  // Only green is raised, from 0.5 to 0.55, so tiles with decorations have a slight green tint
  // next to the plain grey.
  placedGroundMaterial->SetColor(engine::Color{grey.r * 1, grey.g * 1.1F, grey.b * 1, grey.a * 1});
  hoveredGroundMaterial = engine::Material::ForShader(diffuse, "hovered");
  hoveredGroundMaterial->SetColor(engine::Color{1, 0.5F, 0.5F, 1});

  engine::GameObject* root = engine::GameObject::Create("Ground");
  ground = root;
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      engine::GameObject* quad = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
      quad->transform()->SetParent(root->transform(), false);
      // A quad stands upright in its local xy plane. The turn about x lays it flat on the ground.
      quad->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
      // The position is the quad's centre, hence the half unit. With tile sizes of 1, tile (3, 2)
      // is centred at (3.5, 0, 2.5) and covers x from 3 to 4 and z from 2 to 3, so its coordinates
      // are its lower corner, from which offsets are measured.
      quad->transform()->SetLocalPosition({static_cast<float>(x) * TileWidth + 0.5F, 0,
                                           static_cast<float>(y) * TileHeight + 0.5F});
      quad->AddComponent<DecorationGroundTileHandler>()->SetTileData(this, {x, y});
      auto* renderer = quad->GetComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterialObject(regularGroundMaterial);
      tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] = std::make_shared<TileData>(renderer, library::Point2D{x, y});
    }
  }
}

// Returns null outside the grid, so callers can pass coordinates unchecked. Negative values are
// refused before the casts, which would make them large positive ones.
std::shared_ptr<TileData> DecorationGroupBundler::TileAt(library::Point2D pCoords) const {
  if (pCoords.x < 0 || pCoords.y < 0 || static_cast<size_t>(pCoords.x) >= tiles.size()) return nullptr;
  const auto& column = tiles[static_cast<size_t>(pCoords.x)];
  return static_cast<size_t>(pCoords.y) < column.size() ? column[static_cast<size_t>(pCoords.y)] : nullptr;
}

// Puts a tile back to its resting look, which depends on whether it holds decorations. Call it
// after changing the list, or the tile keeps the look of its earlier content.
void DecorationGroupBundler::UnHighlitTile(const std::shared_ptr<TileData>& pTile) {
  if (!pTile) return;
  if (engine::MeshRenderer* renderer = pTile->GroundRenderer.Get()) {
    renderer->SetSharedMaterialObject(pTile->Decorations.empty() ? regularGroundMaterial : placedGroundMaterial);
  }
}

// Resets the tile selected before and makes the given one current. Null is allowed and leaves
// nothing selected.
void DecorationGroupBundler::SelectTile(const std::shared_ptr<TileData>& pTile, bool pShowAsHovered) {
  UnHighlitTile(currentTile);
  currentTile = pTile;
  if (!currentTile) return;
  if (pShowAsHovered) {
    if (engine::MeshRenderer* renderer = currentTile->GroundRenderer.Get()) renderer->SetSharedMaterialObject(hoveredGroundMaterial);
  } else {
    UnHighlitTile(currentTile);
  }
}

void DecorationGroupBundler::RefreshHighlighting() {
  for (const auto& column : tiles) {
    for (const auto& tile : column) UnHighlitTile(tile);
  }
  // Comes last because the loop has also reset the current tile.
  SelectTile(currentTile, true);
}

void DecorationGroupBundler::RefreshPlacedList() {
  DecorationGroupBundlerUI* panel = bundlerUI.Get();
  if (panel == nullptr) return;
  // With no current tile the panel gets an empty list, which clears its items and its selection.
  panel->SetPlacedDecorations(currentTile ? currentTile->Decorations : std::vector<std::shared_ptr<TileDecorationData>>{});
}

void DecorationGroupBundler::TileEnteredEventHandler(library::Point2D pCoords) {
  // While a tile is being edited, hovering must not change currentTile, as nudges, deletions and
  // the placed list all refer to it.
  if (state != InternalState::Regular) return;
  SelectTile(TileAt(pCoords), true);
}

void DecorationGroupBundler::TileClickedEventHandler(library::Point2D pCoords, engine::Vector3 pClickLocation) {
  DecorationGroupBundlerUI* panel = bundlerUI.Get();
  DecocartionBundlerCameraController* camera = cameraController.Get();
  // SelectTile first restores the tile left behind, then the focused material goes over the
  // resting one it gave the new tile. The list is refreshed last, because it reads currentTile.
  auto focusTile = [&](const std::shared_ptr<TileData>& pTile) {
    SelectTile(pTile, false);
    if (currentTile) {
      if (engine::MeshRenderer* renderer = currentTile->GroundRenderer.Get()) renderer->SetSharedMaterialObject(focusedGroundMaterial);
    }
    RefreshPlacedList();
  };
  // The first click opens the tile that hovering has made current and places nothing. Placing
  // takes another click on that tile.
  if (state == InternalState::Regular) {
    if (camera != nullptr && !camera->IsFocusingPoint()) camera->FocusOnPoint(pClickLocation);
    state = InternalState::EditingTile;
    focusTile(currentTile);
    if (panel != nullptr) panel->ShowPlacedDecorationsList(true);
    return;
  }
  const std::shared_ptr<TileData> clicked = TileAt(pCoords);
  if (clicked && clicked == currentTile) {
    PaletteDecorationItemUI* item = panel != nullptr ? panel->currentSelectedPaletteItem.Get() : nullptr;
    if (item == nullptr) return;
    // A tile accepts one decoration by clicking. A further attempt is logged with the template's
    // name and changes nothing.
    if (!currentTile->Decorations.empty()) {
      const engine::GameObject* source = item->Template.Get();
      Debug::LogError(kLogFilter, std::string(MULTIPLE_DECORATIONS_ERROR) + (source != nullptr ? source->name() : std::string()));
    } else if (engine::GameObject* source = item->Template.Get()) {
      SpawnDecorationAtTile(currentTile, pClickLocation, source);
    }
    RefreshPlacedList();
    return;
  }
  if (camera != nullptr) camera->FocusOnPoint(pClickLocation);
  // A click on another tile moves the editing there without leaving the editing state. Coordinates
  // outside the grid give null, which ends with no tile selected and an empty list.
  focusTile(clicked);
}

// Makes a position relative to the tile's lower corner, counting one world unit per tile; the
// height stays as it is. On tile (3, 2) the position (3.25, 0, 2.5) gives (0.25, 0, 0.5).
engine::Vector3 DecorationGroupBundler::CalculatePlacedDecoOffset(const TileData& pTile, engine::Vector3 pPosition) {
  return {pPosition.x - static_cast<float>(pTile.Position.x), pPosition.y, pPosition.z - static_cast<float>(pTile.Position.y)};
}

// Reads and parses the file afresh on each call. A missing file and a parse error both end in
// null, so the caller can go on without baked lighting.
std::shared_ptr<const LightmapGameData> DecorationGroupBundler::ReadLightmaps() {
  std::string path = LIGHTMAP_FILE;
  // Backslashes are turned into slashes so the path also resolves on platforms that do not treat a
  // backslash as a separator.
  std::replace(path.begin(), path.end(), '\\', '/');
  if (!AssetsRoot.empty()) path = AssetsRoot + "/" + path;
  std::string why;
  if (const auto bytes = library::FileSystem::ReadAllBytes(path)) {
    try {
      return LightmapGameData::Create(*bytes);
    } catch (const std::exception& error) {
      why = error.what();
    }
  } else {
    why = "the file is missing or cannot be read";
  }
  // The first failure is logged and later ones are just counted, so placing many decorations does
  // not repeat the message.
  if (lightmapFailures++ == 0) {
    Debug::LogError(kLogFilter, "No baked lighting for placed decorations (" + path + "): " + why);
  }
  return nullptr;
}

void DecorationGroupBundler::SpawnDecorationAtTile(const std::shared_ptr<TileData>& pTile, engine::Vector3 pPosition,
                                                   engine::GameObject* pTemplate) {
  if (!pTile || pTemplate == nullptr) return;
  engine::GameObject* instance = engine::Instantiate(pTemplate, pPosition, engine::Quaternion::identity(), nullptr);
  // Gives the instance exactly the template's name, whatever name cloning left on it.
  instance->SetName(pTemplate->name());
  auto record = std::make_shared<TileDecorationData>(instance, pTemplate);
  record->Offset = CalculatePlacedDecoOffset(*pTile, pPosition);
  // The record joins the tile's list before the lighting is applied, so a decoration without
  // lightmaps is still placed and can be moved or deleted.
  pTile->Decorations.push_back(record);
  if (const auto lightmaps = ReadLightmaps()) SetLightmaps(instance, lightmaps.get());
  isDirty = true;
}

void DecorationGroupBundler::SetLightmaps(engine::GameObject* pGameObj, const LightmapGameData* pLightmap) {
  // One list is shared by all calls, which relies on them coming one at a time from the same
  // thread. It is emptied after use, so no pointers to setters stay behind when their objects are
  // destroyed.
  static std::vector<RendererLightmapSetter*> lightmapSetterAuxiliarList = [] {
    std::vector<RendererLightmapSetter*> list;
    list.reserve(LIGHTMAP_SETTER_LIST_CAPACITY);
    return list;
  }();
  if (pGameObj == nullptr) return;
  lightmapSetterAuxiliarList = pGameObj->GetComponentsInChildren<RendererLightmapSetter>(true);
  for (RendererLightmapSetter* setter : lightmapSetterAuxiliarList) setter->SetLightmap(pLightmap);
  lightmapSetterAuxiliarList.clear();
  // An object with very many setters would otherwise leave its large buffer allocated for good.
  // Above the set capacity the memory is given up and the usual amount reserved again.
  if (lightmapSetterAuxiliarList.capacity() > static_cast<size_t>(LIGHTMAP_SETTER_LIST_CAPACITY)) {
    lightmapSetterAuxiliarList.shrink_to_fit();
    lightmapSetterAuxiliarList.reserve(LIGHTMAP_SETTER_LIST_CAPACITY);
  }
}

// Handles the keys of the editing mode and does nothing unless the camera is focusing a point.
// Escape closes the placed list and returns to hovering.
void DecorationGroupBundler::Update() {
  DecocartionBundlerCameraController* camera = cameraController.Get();
  if (camera == nullptr || !camera->IsFocusingPoint()) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    camera->UnFocus();
    SelectTile(currentTile, true);
    if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) panel->ShowPlacedDecorationsList(false);
    state = InternalState::Regular;
  }
  float speed = placedTileMovingSpeed;
  // Shift gives a tenth of the speed for fine placing. At a speed of 1 and a frame of 0.02
  // seconds, a step is 0.02 units, or 0.002 with shift.
  if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) speed *= 0.1F;
  if (Input::GetKey(KeyCode::LeftArrow)) {
    MoveSelectedPlacedDecoration(camera->Right() * -1.0F, speed);
  } else if (Input::GetKey(KeyCode::RightArrow)) {
    MoveSelectedPlacedDecoration(camera->Right(), speed);
  }
  // Separate from the left and right keys, so two keys move diagonally. Each step is checked
  // against the tile border on its own, which lets a decoration slide along one edge while the
  // other direction is blocked.
  if (Input::GetKey(KeyCode::UpArrow)) {
    MoveSelectedPlacedDecoration(camera->Forward(), speed);
  } else if (Input::GetKey(KeyCode::DownArrow)) {
    MoveSelectedPlacedDecoration(camera->Forward() * -1.0F, speed);
  }
}

void DecorationGroupBundler::MoveSelectedPlacedDecoration(engine::Vector3 pDirection, float pSpeed) {
  DecorationGroupBundlerUI* panel = bundlerUI.Get();
  PlacedDecorationItemUI* item = panel != nullptr ? panel->currentSelectedPlacedItem.Get() : nullptr;
  // The offset below is measured from the current tile, so without one there is nothing to check
  // the move against.
  if (item == nullptr || !item->PlacedDecoration || !currentTile) return;
  engine::GameObject* instance = item->PlacedDecoration->Decoration.Get();
  if (instance == nullptr) return;
  const engine::Vector3 moved = instance->transform()->position() + pDirection * (FrameTime() * pSpeed);
  const engine::Vector3 offset = CalculatePlacedDecoOffset(*currentTile, moved);
  // The range is half-open, as a value of 1 belongs to the next tile. A step from 0.99 to 1.01 is
  // dropped whole, not cut short at the border.
  if (offset.x < 0 || offset.x >= 1 || offset.z < 0 || offset.z >= 1) return;
  instance->transform()->SetPosition(moved);
  // Position and stored offset change together. A refused step returns before either is touched,
  // so the two stay in agreement.
  item->PlacedDecoration->Offset = offset;
  isDirty = true;
}

void DecorationGroupBundler::DeletePlacedDecorationTile(const std::shared_ptr<TileDecorationData>& pData) {
  if (!pData) return;
  // Destroyed at once rather than at the end of the frame, so the instance is already gone when
  // the list is rebuilt below.
  if (engine::GameObject* instance = pData->Decoration.Get()) engine::DestroyImmediate(instance);
  if (currentTile) {
    auto& list = currentTile->Decorations;
    // Compares the shared pointers, so just this record is removed, even if another was made from
    // the same template.
    list.erase(std::remove(list.begin(), list.end(), pData), list.end());
  }
  RefreshPlacedList();
  isDirty = true;
}

// Empties the current tile alone; ClearAllTiles does the same for the whole grid.
void DecorationGroupBundler::ClearPlacedTiles() {
  if (!currentTile) return;
  for (const auto& record : currentTile->Decorations) {
    if (engine::GameObject* instance = record->Decoration.Get()) engine::DestroyImmediate(instance);
  }
  currentTile->Decorations.clear();
  RefreshPlacedList();
}

void DecorationGroupBundler::ResetDecorationData() {
  // With no unsaved changes the reset runs straight away. Otherwise the user is asked first, and
  // without a panel to ask through nothing is discarded.
  if (!isDirty) {
    ResetNow();
    return;
  }
  DecorationGroupBundlerUI* panel = bundlerUI.Get();
  if (panel == nullptr) return;
  engine::Ref<DecorationGroupBundler> self(this);
  panel->ShowAreYouSurePopup([self] {
    if (DecorationGroupBundler* tool = self.Get()) tool->ResetNow();
  });
}

void DecorationGroupBundler::ResetNow() {
  // Tiles are cleared first, then the path, whose empty value also disables saving. With the dirty
  // flag lowered, another reset right after this one does not ask.
  ClearAllTiles();
  currentBundleFilePath.clear();
  if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) panel->ShowPath(currentBundleFilePath);
  isDirty = false;
}

void DecorationGroupBundler::ClearAllTiles() {
  for (const auto& missing : missingTiles) {
    if (engine::GameObject* object = missing.Get()) engine::DestroyImmediate(object);
  }
  missingTiles.clear();
  for (const auto& column : tiles) {
    for (const auto& tile : column) {
      if (!tile) continue;
      for (const auto& record : tile->Decorations) {
        if (engine::GameObject* instance = record->Decoration.Get()) engine::DestroyImmediate(instance);
      }
      tile->Decorations.clear();
      // Follows the clearing of the list, so the tile gets the regular material and not the placed
      // one.
      UnHighlitTile(tile);
    }
  }
  DecocartionBundlerCameraController* camera = cameraController.Get();
  if (camera != nullptr && camera->IsFocusingPoint()) camera->UnFocus();
  UnHighlitTile(currentTile);
  // Dropped after its look was restored. The next tile the pointer enters becomes current again,
  // since the state below allows hovering.
  currentTile = nullptr;
  if (DecorationGroupBundlerUI* panel = bundlerUI.Get()) {
    // The placed items show the decorations just destroyed.
    panel->SetPlacedDecorations({});
    panel->ShowPlacedDecorationsList(false);
  }
  state = InternalState::Regular;
}

// --- the tool's scene ---

DecorationGroupBundler* BuildDecorationGroupBundlerScene(std::shared_ptr<const DecorationPaletteList> pPalettes,
                                                         int32_t pWidth, int32_t pHeight, float pTileWidth,
                                                         float pTileHeight) {
  engine::GameObject* cameraObject = engine::GameObject::Create("BundlerCamera");
  // MainViewMatrix finds the camera by this tag. Without it the list previews would be built with
  // the identity view.
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  // Fingers and the mouse reach the ground tiles through the tool camera.
  cameraObject->AddComponent<engine::PhysicsRaycaster>();
  cameraObject->AddComponent<engine::PointerInputModule>()->dispatcher.castGraphics = false;
  // Centres the camera on the grid's width, assuming tiles one unit wide, and sets it in front of
  // the first row. With a width of 10 it stands at (5, 10, -5); pitched 60 degrees, its centre ray
  // meets the ground about 5.8 units ahead, near z = 0.8.
  cameraObject->transform()->SetPosition({static_cast<float>(pWidth) * 0.5F, 10, -5});
  cameraObject->transform()->SetRotation(engine::Quaternion::Euler(60, 0, 0));
  auto* camera = cameraObject->AddComponent<DecocartionBundlerCameraController>();

  // The panel is a screen canvas: the palettes down the left edge, the edited tile's decorations
  // down the right one, the file path, save and reset along the top, the pop-up in the middle. Its
  // images take the taps they cover; the ground takes the rest through the tool camera.
  engine::GameObject* panelObject = engine::GameObject::CreateUI("DecorationGroupBundlerUI");
  panelObject->AddComponent<engine::Canvas>();
  panelObject->AddComponent<engine::GraphicRaycaster>();
  auto* panel = panelObject->AddComponent<DecorationGroupBundlerUI>();
  // The anchors are fractions of the parent, and with a size delta of zero the rectangle fills
  // just that part. On a canvas of 1000 by 500, anchors from (0, 0) to (0.2, 0.84) give 200 by
  // 420, and the layout follows the canvas size.
  auto area = [](engine::GameObject* pParent, const char* pName, engine::Vector2 pMin, engine::Vector2 pMax) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) {
      rect->SetAnchorMin(pMin);
      rect->SetAnchorMax(pMax);
      rect->SetSizeDelta({0, 0});
      rect->SetAnchoredPosition({0, 0});
    }
    return object;
  };
  auto addText = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    return object->AddComponent<engine::Text>();
  };
  auto addButton = [&area](engine::GameObject* pParent, const char* pName, engine::Vector2 pMin, engine::Vector2 pMax) {
    engine::GameObject* object = area(pParent, pName, pMin, pMax);
    // The image gives the button a graphic that the raycaster can hit.
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  };
  panel->filePath = area(panelObject, "FilePath", {0.0F, 0.92F}, {0.3F, 1.0F})->AddComponent<engine::Text>();
  panel->saveButton = addButton(panelObject, "SaveButton", {0.3F, 0.92F}, {0.4F, 1.0F});
  // Choosing another palette shows its templates.
  engine::GameObject* dropdownObject = area(panelObject, "PaletteDropdown", {0.0F, 0.84F}, {0.2F, 0.92F});
  auto* dropdown = dropdownObject->AddComponent<engine::Dropdown>();
  dropdown->captionText = addText(dropdownObject, "Label");
  dropdown->onValueChanged.AddPersistentListener(
      panel, [](DecorationGroupBundlerUI& pPanel, int32_t) { pPanel.OnDropDownSelectionChanged(); });
  panel->palleteSelectionDropdown = dropdown;
  // A scroll view whose content stacks its items from the top, each at its own height.
  auto addScroll = [&area](engine::GameObject* pParent, const char* pName, engine::Vector2 pMin, engine::Vector2 pMax) {
    engine::GameObject* object = area(pParent, pName, pMin, pMax);
    auto* scroll = object->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = area(object, "Content", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    // The layout leaves the heights alone, so items keep the one set in makeItem. Letting it
    // expand them would stretch a short list over the whole column.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    // The cast relies on area making its objects with CreateUI, which gives them a RectTransform.
    scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
    return scroll;
  };
  panel->paletteSelectionScroll = addScroll(panelObject, "PaletteScroll", {0.0F, 0.0F}, {0.2F, 0.84F});
  engine::GameObject* placedParent = area(panelObject, "PlacedDecorations", {0.8F, 0.0F}, {1.0F, 0.84F});
  panel->placedDecorationsParent = placedParent;
  panel->placedDecorationsScroll = addScroll(placedParent, "PlacedScroll", {0.0F, 0.0F}, {1.0F, 1.0F});
  engine::GameObject* popup = area(panelObject, "AreYouSurePopup", {0.35F, 0.4F}, {0.65F, 0.6F});
  popup->AddComponent<engine::Image>();
  // Hidden until ShowAreYouSurePopup activates it. Both of its buttons hide it again.
  popup->SetActive(false);
  panel->popupWindowParent = popup;
  addButton(popup, "ContinueButton", {0.55F, 0.1F}, {0.95F, 0.5F})
      ->onClick.AddPersistentListener(panel, [](DecorationGroupBundlerUI& pPanel) { pPanel.OnPopupUpContinueButton(); });
  addButton(popup, "CancelButton", {0.05F, 0.1F}, {0.45F, 0.5F})
      ->onClick.AddPersistentListener(panel, [](DecorationGroupBundlerUI& pPanel) { pPanel.OnPopupUpCancelButton(); });

  // The item templates: inactive, under the panel.
  auto makeItem = [&](const char* pName, DecorationItemBaseUI* pItem) {
    engine::GameObject* object = pItem->gameObject();
    object->transform()->SetParent(panelObject->transform(), false);
    // The height is fixed here, while the width of a clone comes from the column it is placed in.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) rect->SetSizeDelta({0.0F, ITEM_HEIGHT});
    // These references point into the template. The item's copy constructor redirects them for
    // each clone, so a new child reference added here needs the same treatment there.
    pItem->label = addText(object, "Label");
    pItem->background = object->AddComponent<engine::Image>();
    engine::GameObject* preview = engine::GameObject::CreateUI("Preview");
    preview->transform()->SetParent(object->transform(), false);
    pItem->meshUI = preview->AddComponent<MeshUI>();
    object->SetName(pName);
    return object;
  };
  auto inactiveUI = [] {
    engine::GameObject* object = engine::GameObject::CreateUI("Item");
    // Deactivated before the item component is added, so the template stays out of the running
    // interface. The panel activates the clones it makes.
    object->SetActive(false);
    return object;
  };
  panel->selectionOptionTemplate = makeItem("PaletteItem", inactiveUI()->AddComponent<PaletteDecorationItemUI>());
  engine::GameObject* placedTemplate = makeItem("PlacedItem", inactiveUI()->AddComponent<PlacedDecorationItemUI>());
  placedTemplate->AddComponent<PlacedDecorationItemClicker>();
  panel->placedDecorationItemTemplate = placedTemplate;

  engine::GameObject* toolObject = engine::GameObject::Create("DecorationGroupBundler");
  // Kept inactive while the fields are filled in. Start builds the palette list and the ground
  // from them, so activating earlier could use missing palettes or wrong grid sizes.
  toolObject->SetActive(false);
  auto* tool = toolObject->AddComponent<DecorationGroupBundler>();
  tool->bundlerUI = panel;
  tool->cameraController = camera;
  tool->paletteList = std::move(pPalettes);
  tool->MaxGroupWidth = pWidth;
  tool->MaxGroupHeight = pHeight;
  tool->TileWidth = pTileWidth;
  tool->TileHeight = pTileHeight;
  // Reset and save are wired here and not with the other controls, because their listeners need
  // the tool, which did not exist before.
  addButton(panelObject, "ResetButton", {0.4F, 0.92F}, {0.5F, 1.0F})
      ->onClick.AddPersistentListener(tool, [](DecorationGroupBundler& pTool) { pTool.ResetDecorationData(); });
  panel->saveButton->onClick.AddPersistentListener(tool, [](DecorationGroupBundler& pTool) { pTool.SaveDecorationData(); });
  toolObject->SetActive(true);
  return tool;
}

}  // namespace vyk::quillon::tools::decoration

#endif  // VYK_DEBUG
