#pragma once
// The decoration group bundler: a developer tool in which a designer lays decoration templates
// onto a small grid of ground tiles (one decoration per tile), nudges them inside their tile with
// the arrow keys and keeps track of what is placed. Nothing of the game reads what it makes.
//
// - DecorationGroupBundler (the tool controller) builds a MaxGroupWidth x MaxGroupHeight ground of
//   quads, column by column, at (x * TileWidth + 0.5, 0, y * TileHeight + 0.5), each with a
//   DecorationGroundTileHandler. Hovering a tile (state Regular) shows it hovered; a click focuses
//   the tool camera and edits that tile (EditingTile); a click on the edited tile places the
//   selected palette template there (a second decoration on a tile is refused with a logged
//   error). While the camera is focused, Escape leaves the tile and the arrows nudge the
//   selected placed decoration (a tenth as fast with Shift) as long as it stays in its tile's unit
//   cell. A placed decoration takes the baked lighting of "Assets\GameData\LightmapData.bytes"
//   (read below AssetsRoot); a missing or unreadable file is logged once and the decoration is
//   placed without it.
// - DecorationGroupBundlerUI (the panel) offers the palettes in a drop-down, their templates as
//   palette items, and the edited tile's decorations as placed items; a right click on a placed
//   item asks to delete its decoration. After the placed list is rebuilt the selection is the item
//   of the decoration selected before, else the first item, and none when the list is empty.
// - DecocartionBundlerCameraController (the tool camera, named so) pans while the middle mouse
//   button is held and eases to and from a point in front of the clicked ground.
// - Saving, loading, checking and bundling decoration groups do nothing in the client.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Renderer.h"

namespace vyk::engine {
class Button;
class Dropdown;
class Image;
class ScrollRect;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {
class LightmapGameData;
class MeshUI;
}  // namespace vyk::quillon

namespace vyk::quillon::tools::decoration {

class DecorationGroupBundler;
class DecorationGroupBundlerUI;

// A named set of decoration templates.
class DecorationPalette {
 public:
  std::string Name;
  std::vector<engine::Ref<engine::GameObject>> Templates;
  const std::string& ToString() const { return Name; }
};

// The palettes the tool offers (a settings asset).
class DecorationPaletteList {
 public:
  std::vector<DecorationPalette> palettes;
  const std::vector<DecorationPalette>& Palettes() const { return palettes; }
};

// One placed decoration: the instance, its template and its offset inside its tile.
class TileDecorationData {
 public:
  TileDecorationData(engine::GameObject* pDecoration, engine::GameObject* pTemplate)
      : Decoration(pDecoration), Template(pTemplate) {}
  engine::Ref<engine::GameObject> Decoration;
  engine::Ref<engine::GameObject> Template;
  engine::Vector3 Offset;
};

// One ground tile: its quad's renderer, its [x, y] and its decorations.
class TileData {
 public:
  TileData(engine::MeshRenderer* pGroundRenderer, library::Point2D pPosition)
      : GroundRenderer(pGroundRenderer), Position(pPosition) {}
  engine::Ref<engine::MeshRenderer> GroundRenderer;
  library::Point2D Position;
  std::vector<std::shared_ptr<TileDecorationData>> Decorations;
};

class DecocartionBundlerCameraController final : public engine::Cloneable<DecocartionBundlerCameraController> {
 public:
  enum class InternalState : int32_t { Normal = 0, Focusing = 1, Focused = 2, UnFocusing = 3 };

  engine::Ref<engine::Transform> cameraTransform;
  float smoothness = 1;
  float focusDistance = 10;
  engine::Vector3 lastMousePosition;
  engine::Vector3 originalPosition;
  engine::Vector3 focusPosition;
  engine::Vector3 focusVelocity;
  InternalState state = InternalState::Normal;

  // Only in Normal: eases to the point focusDistance behind the ground point below or above pPoint.
  void FocusOnPoint(engine::Vector3 pPoint);
  // Focused becomes UnFocusing.
  void UnFocus();
  bool IsFocusingPoint() const { return state == InternalState::Focused; }
  // The camera's forward and right directions on the horizontal plane, normalised.
  engine::Vector3 Forward() const;
  engine::Vector3 Right() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Transform* CameraTransform() const;
  // One smooth-damp step towards pTarget; true on arrival (then exactly there).
  bool MoveTowards(engine::Vector3 pTarget);
};

// The input of one ground quad.
class DecorationGroundTileHandler final : public engine::Cloneable<DecorationGroundTileHandler>,
                                          public engine::IPointerClickHandler,
                                          public engine::IPointerEnterHandler {
 public:
  library::Point2D TileCoords;
  engine::Ref<DecorationGroupBundler> bundler;

  void SetTileData(DecorationGroupBundler* pBundler, library::Point2D pCoords);
  // A left click passes the tile and where the press ray hit; other buttons are ignored.
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnPointerEnter(const engine::PointerEventData& pEventData) override;
};

// The common part of the palette and placed list items: a name and a flat preview of a model.
class DecorationItemBaseUI : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> background;
  engine::Ref<MeshUI> meshUI;
  engine::Ref<DecorationGroupBundlerUI> bundlerUI;

  // Shows the name and draws the first renderer below pObject into the preview.
  virtual void SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName, engine::GameObject* pObject);
  // The background becomes (1, 0.75, 0.75) when selected, white otherwise.
  void Select(bool pSelected);

 protected:
  DecorationItemBaseUI() = default;
  // A copy refers to its own copies of the label, background and preview.
  DecorationItemBaseUI(const DecorationItemBaseUI& pOther);
};

class PaletteDecorationItemUI final : public engine::Cloneable<PaletteDecorationItemUI, DecorationItemBaseUI>,
                                      public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> Template;
  void SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName, engine::GameObject* pTemplate) override;
  // Any button selects the item in the panel.
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
};

class PlacedDecorationItemUI final : public engine::Cloneable<PlacedDecorationItemUI, DecorationItemBaseUI>,
                                     public engine::IPointerClickHandler,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
 public:
  std::shared_ptr<TileDecorationData> PlacedDecoration;
  using DecorationItemBaseUI::SetContent;
  void SetContent(DecorationGroupBundlerUI* pPanel, const std::string& pName,
                  std::shared_ptr<TileDecorationData> pDecoration);
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnPointerDown(const engine::PointerEventData& /*pEventData*/) override {}
  void OnPointerUp(const engine::PointerEventData& /*pEventData*/) override {}
};

// Passes the clicks of its object on to the placed item on the same object.
class PlacedDecorationItemClicker final : public engine::Cloneable<PlacedDecorationItemClicker>,
                                          public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
};

class DecorationGroupBundlerUI final : public engine::Cloneable<DecorationGroupBundlerUI> {
 public:
  engine::Ref<engine::Text> filePath;
  engine::Ref<engine::Dropdown> palleteSelectionDropdown;
  engine::Ref<engine::ScrollRect> paletteSelectionScroll;
  engine::Ref<engine::GameObject> selectionOptionTemplate;
  engine::Ref<engine::ScrollRect> placedDecorationsScroll;
  engine::Ref<engine::GameObject> placedDecorationsParent;
  engine::Ref<engine::GameObject> popupWindowParent;
  engine::Ref<engine::Button> saveButton;
  engine::Ref<engine::GameObject> placedDecorationItemTemplate;
  engine::Ref<PaletteDecorationItemUI> currentSelectedPaletteItem;
  engine::Ref<PlacedDecorationItemUI> currentSelectedPlacedItem;
  std::function<void(std::shared_ptr<TileDecorationData>)> PlacedDecorationDeleteRequest;
  std::vector<DecorationPalette> availablePalettes;
  std::function<void()> popupContinueButtonHandler;

  void SetPalette(const std::vector<DecorationPalette>& pPalettes);
  void RefreshPaletteSelection();
  void OnDropDownSelectionChanged();
  void ClearPaletteItems();
  static void ClearChildren(engine::Transform* pTransform);
  void SelectPaletteItem(PaletteDecorationItemUI* pItem);
  void SelectPlacedItem(PlacedDecorationItemUI* pItem);
  void PaletteDecorationItemClickedEventHandler(PaletteDecorationItemUI* pItem) { SelectPaletteItem(pItem); }
  void PlacedDecorationItemClickedEventHandler(PlacedDecorationItemUI* pItem, engine::InputButton pButton);
  void SetPlacedDecorations(const std::vector<std::shared_ptr<TileDecorationData>>& pDecorations);
  void ShowPlacedDecorationsList(bool pShow);
  void ShowPath(const std::string& pPath);
  void ShowAreYouSurePopup(std::function<void()> pContinue);
  void OnPopupUpContinueButton();
  void OnPopupUpCancelButton();

  // The placed items in list order (live ones).
  std::vector<PlacedDecorationItemUI*> PlacedItems() const;
  std::vector<PaletteDecorationItemUI*> PaletteItems() const;
};

class DecorationGroupBundler final : public engine::Cloneable<DecorationGroupBundler> {
 public:
  enum class InternalState : int32_t { Regular = 0, EditingTile = 1 };

  static constexpr const char* BUNDLE_FOLDER_PATH = "Assets/Resources/Templates/Decorations";
  static constexpr const char* SCENE_DATA_TEMPLATE_KEY_PREFIX = "scene_lightmap_";
  static constexpr int32_t LIGHTMAP_SETTER_LIST_CAPACITY = 32;
  static constexpr const char* LIGHTMAP_FILE = "Assets\\GameData\\LightmapData.bytes";
  static constexpr const char* MULTIPLE_DECORATIONS_ERROR = "Multiple decorations in a tile are not supported yet: ";

  engine::Ref<DecorationGroupBundlerUI> bundlerUI;
  std::shared_ptr<const DecorationPaletteList> paletteList;
  engine::Ref<DecocartionBundlerCameraController> cameraController;
  float TileWidth = 1;
  float TileHeight = 1;
  int32_t MaxGroupWidth = 1;
  int32_t MaxGroupHeight = 1;
  float placedTileMovingSpeed = 1;
  // The folder the lightmap file's path is read under (the working folder when empty).
  std::string AssetsRoot;
  std::shared_ptr<engine::Material> hoveredGroundMaterial;
  std::shared_ptr<engine::Material> placedGroundMaterial;
  std::shared_ptr<engine::Material> regularGroundMaterial;
  std::shared_ptr<engine::Material> focusedGroundMaterial;
  // tiles[x][y].
  std::vector<std::vector<std::shared_ptr<TileData>>> tiles;
  std::shared_ptr<TileData> currentTile;
  InternalState state = InternalState::Regular;
  std::string currentBundleFilePath;
  bool isDirty = false;
  std::vector<engine::Ref<engine::GameObject>> missingTiles;

  void TileClickedEventHandler(library::Point2D pCoords, engine::Vector3 pClickLocation);
  void TileEnteredEventHandler(library::Point2D pCoords);
  void ClearPlacedTiles();
  void ResetDecorationData();
  void ClearAllTiles();
  void DeletePlacedDecorationTile(const std::shared_ptr<TileDecorationData>& pData);
  void MoveSelectedPlacedDecoration(engine::Vector3 pDirection, float pSpeed);
  void SpawnDecorationAtTile(const std::shared_ptr<TileData>& pTile, engine::Vector3 pPosition, engine::GameObject* pTemplate);
  static engine::Vector3 CalculatePlacedDecoOffset(const TileData& pTile, engine::Vector3 pPosition);
  static void SetLightmaps(engine::GameObject* pGameObj, const LightmapGameData* pLightmap);
  void SelectTile(const std::shared_ptr<TileData>& pTile, bool pShowAsHovered);
  void UnHighlitTile(const std::shared_ptr<TileData>& pTile);
  void RefreshHighlighting();
  std::shared_ptr<TileData> TileAt(library::Point2D pCoords) const;
  engine::GameObject* Ground() const { return ground.Get(); }

  void LoadDecorationTemplate() {}
  void CheckDecorationTemplates() {}
  void SaveAsDecorationData() {}
  void SaveDecorationData() {}
  void BundleDecorationTemplate(const std::string& /*pFilePath*/) {}

  // How many times the lightmap file could not be used (logged the first time only).
  int32_t LightmapFailures() const { return lightmapFailures; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateGround();
  void RefreshPlacedList();
  void ResetNow();
  std::shared_ptr<const LightmapGameData> ReadLightmaps();

  engine::Ref<engine::GameObject> ground;
  int32_t lightmapFailures = 0;
};

// Builds the tool's scene by code: a camera with the tool camera, a panel with its lists and pop-up,
// and the tool on a width x height ground with the given palettes. Answers the tool.
DecorationGroupBundler* BuildDecorationGroupBundlerScene(std::shared_ptr<const DecorationPaletteList> pPalettes,
                                                         int32_t pWidth, int32_t pHeight, float pTileWidth = 1,
                                                         float pTileHeight = 1);

}  // namespace vyk::quillon::tools::decoration

#endif  // VYK_DEBUG
