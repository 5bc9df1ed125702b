#pragma once
// The banner pieces of the alliance windows (packed values: AllianceBannerConverter.h):
//
// AllianceCompositeBannerWidget, the banner view: four layer images (flag, background,
// midground, foreground; textures loaded by name) and one colour that tints the flag layer.
// Init shows the default banner in white. A new banner whose byte for a layer is 0 leaves that
// layer as it was; so does a byte no row of the layer's list matches. The layer lists (the game
// data's banner rows of each layer, in table order) are built by the first Init in the process
// and kept: every view shares them.
//
// AllianceBannerWidget with AllianceCreateBannerItem, the banner editor: one art item per row of
// the current layer (SetMode), a preview banner, a hue strip (AllianceBannerColorPickerH) and a
// saturation-value square (AllianceBannerColorPickerSV). An art item whose object holds a button
// chooses its art when the button is pressed. OnConfirm hands the preview's banner and colour to
// the host's callback; the editor stays open.
//
// UIModelBannerView: a bound view that draws a banner view from two keys of its model context
// (BannerIdKey, BannerColorIdKey); a context missing either key leaves the view as it was.
//
// Where the data falls short:
//   - A random banner draws one row of each layer's list; an empty list gives 0 for that layer
//     (the layer is kept), logged.
//   - SetMode on a layer without a row matching the preview pushes nothing (0).
//   - A strip or square of width or height 0 picks nothing.
//   - The hue strip places its crosshair at W * (h - pivot.x), the inverse of its pick mapping
//     for every pivot.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/bundles/UIIndirectImage.h"
#include "binding/lists/UICollection.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/ColorConversions.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/VertexHelper.h"
#include "records/AllianceGameDataStorage.h"
#include "social/alliance/AllianceBannerConverter.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

class AllianceGameData;
class AllianceBannerWidget;

// The banner table's rows of each layer, in table order.
struct AllianceBannerLayerLists {
  std::vector<data::AllianceBannerData> FlagList;
  std::vector<data::AllianceBannerData> BackgroundList;
  std::vector<data::AllianceBannerData> MidgroundList;
  std::vector<data::AllianceBannerData> ForegroundList;

  static AllianceBannerLayerLists FromGameData(const AllianceGameData& pGameData);
  const std::vector<data::AllianceBannerData>* ListOf(AllianceBannerComponents pLayer) const;
};

class AllianceCompositeBannerWidget : public engine::Cloneable<AllianceCompositeBannerWidget> {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Alliance";

  // Scene fields.
  engine::Ref<UIIndirectImage> BannerFlag;
  engine::Ref<UIIndirectImage> BannerBackground;
  engine::Ref<UIIndirectImage> BannerMidground;
  engine::Ref<UIIndirectImage> BannerForeground;
  bool preserveAlpha = false;

  AllianceCompositeBannerWidget() = default;
  // A copy draws with the copied layer images (runtime state starts afresh).
  AllianceCompositeBannerWidget(const AllianceCompositeBannerWidget& pOther)
      : Cloneable(pOther), BannerFlag(pOther.BannerFlag), BannerBackground(pOther.BannerBackground),
        BannerMidground(pOther.BannerMidground), BannerForeground(pOther.BannerForeground),
        preserveAlpha(pOther.preserveAlpha) {
    RemapOnCopy(this, [](AllianceCompositeBannerWidget& pCopy, const engine::CloneRemap& pMap) {
      pCopy.BannerFlag = CopyOf(pCopy.BannerFlag, pMap);
      pCopy.BannerBackground = CopyOf(pCopy.BannerBackground, pMap);
      pCopy.BannerMidground = CopyOf(pCopy.BannerMidground, pMap);
      pCopy.BannerForeground = CopyOf(pCopy.BannerForeground, pMap);
    });
  }

  void Init(std::shared_ptr<const AllianceGameData> pGameData);
  bool HasInit() const { return hasInit; }
  void SetBannerIDAndColorThenRefresh(int32_t pBanner, int32_t pColor);
  int32_t UpdateBannerElements(int32_t pBanner);
  void SetColorFromInt(int32_t pColor);
  void SetColorH(float pH);
  void SetColorSV(float pS, float pV);
  void SetColorHSV(float pH, float pS, float pV);
  void RefreshBannerColor();
  void RefreshBannerVisuals();
  void RandomizeBanner();

  int32_t BannerByteVector() const { return bannerByteVector; }
  void SetBannerByteVector(int32_t pValue) { bannerByteVector = pValue; }
  int32_t BannerColorInt32() const { return bannerColorInt32; }
  engine::Color BannerColor() const { return bannerColor; }

  static int32_t GetRandomCompositeBanner();
  static int32_t GetRandomBannerComponentOfType(AllianceBannerComponents pLayer);
  static engine::Color32 ColorFromInt(int32_t pColor);

  // The per-process layer lists (none before the first Init).
  static const std::optional<AllianceBannerLayerLists>& LayerLists();
  // Back to the state at process start (tests, a full reset).
  static void ForgetLayerLists();

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 private:
  std::shared_ptr<const AllianceGameData> gameData;
  int32_t bannerByteVector = AllianceBannerConverter::DEFAULT_BANNER;
  int32_t bannerColorInt32 = 0;
  engine::Color bannerColor = engine::Color::white();
  bool hasInit = false;
};

// One art item of the editor.
class AllianceCreateBannerItem : public engine::Cloneable<AllianceCreateBannerItem> {
 public:
  using Callback = std::function<void(const data::AllianceBannerData&)>;
  engine::Ref<engine::GameObject> SelectedBacking;
  engine::Ref<UIIndirectImage> BannerIcon;

  AllianceCreateBannerItem() = default;
  AllianceCreateBannerItem(const AllianceCreateBannerItem& pOther)
      : Cloneable(pOther), SelectedBacking(pOther.SelectedBacking), BannerIcon(pOther.BannerIcon) {
    RemapOnCopy(this, [](AllianceCreateBannerItem& pCopy, const engine::CloneRemap& pMap) {
      pCopy.SelectedBacking = CopyOf(pCopy.SelectedBacking, pMap);
      pCopy.BannerIcon = CopyOf(pCopy.BannerIcon, pMap);
    });
  }

  void SetData(const data::AllianceBannerData& pRow, Callback pCallback);
  void SetSelected(int32_t pId);
  void OnBodyClicked();
  const std::optional<data::AllianceBannerData>& Data() const { return data; }

 private:
  std::optional<data::AllianceBannerData> data;
  Callback callback;
};

// The hue strip.
class AllianceBannerColorPickerH : public engine::Cloneable<AllianceBannerColorPickerH>,
                                   public engine::IPointerDownHandler,
                                   public engine::IDragHandler {
 public:
  engine::Ref<engine::GameObject> crosshair;

  AllianceBannerColorPickerH() = default;
  AllianceBannerColorPickerH(const AllianceBannerColorPickerH& pOther) : Cloneable(pOther), crosshair(pOther.crosshair) {
    RemapOnCopy(this, [](AllianceBannerColorPickerH& pCopy, const engine::CloneRemap& pMap) {
      pCopy.crosshair = CopyOf(pCopy.crosshair, pMap);
    });
  }

  void Init(AllianceBannerWidget* pEditor);
  void OnPointerDown(const engine::PointerEventData& pEvent) override { PickAt(pEvent.pressPosition); }
  void OnDrag(const engine::PointerEventData& pEvent) override { PickAt(pEvent.position); }
  void SetHue(engine::Color pColor);
  void PickAt(engine::Vector2 pScreenPoint);

 private:
  AllianceBannerWidget* allianceBannerWidget = nullptr;
};

// The saturation-value square; it owns a copy of its raw image's material.
class AllianceBannerColorPickerSV : public engine::Cloneable<AllianceBannerColorPickerSV>,
                                    public engine::IPointerDownHandler,
                                    public engine::IDragHandler {
 public:
  static constexpr const char* COLOR_PROPERTY = "_Color";
  engine::Ref<engine::GameObject> crosshair;

  AllianceBannerColorPickerSV() = default;
  AllianceBannerColorPickerSV(const AllianceBannerColorPickerSV& pOther)
      : Cloneable(pOther), crosshair(pOther.crosshair) {
    RemapOnCopy(this, [](AllianceBannerColorPickerSV& pCopy, const engine::CloneRemap& pMap) {
      pCopy.crosshair = CopyOf(pCopy.crosshair, pMap);
    });
  }

  void Init(AllianceBannerWidget* pEditor);
  bool HasInit() const { return hasInit; }
  void OnPointerDown(const engine::PointerEventData& pEvent) override { PickAt(pEvent.pressPosition); }
  void OnDrag(const engine::PointerEventData& pEvent) override { PickAt(pEvent.position); }
  void SetSVHue(engine::Color pColor);
  void SetSquareHue(float pH);
  void PickAt(engine::Vector2 pScreenPoint);
  const std::shared_ptr<engine::Material>& ColorSquareMaterial() const { return colorSquareMaterial; }

 protected:
  void OnDestroy() override { CleanupLocalMaterial(); }

 private:
  void CleanupLocalMaterial();

  AllianceBannerWidget* allianceBannerWidget = nullptr;
  engine::RectTransform* PickerRect = nullptr;
  engine::RawImage* colorSquare = nullptr;
  std::shared_ptr<engine::Material> colorSquareMaterial;
  engine::RectTransform* crosshairRect = nullptr;
  bool hasInit = false;
};

// The banner editor.
class AllianceBannerWidget : public engine::Cloneable<AllianceBannerWidget> {
 public:
  using Callback = std::function<void(int32_t pBanner, int32_t pColor)>;

  engine::Ref<AllianceCompositeBannerWidget> CompositeBanner;
  engine::Ref<AllianceBannerColorPickerH> ColorPickerH;
  engine::Ref<AllianceBannerColorPickerSV> ColorPickerSV;
  engine::Ref<engine::GameObject> BannerRoot;
  engine::Ref<engine::GameObject> BannerItemRoot;
  engine::Ref<engine::GameObject> ColorPickerRoot;
  engine::Ref<AllianceCreateBannerItem> AllianceCreateBannerItemTemplate;

  AllianceBannerWidget() = default;
  AllianceBannerWidget(const AllianceBannerWidget& pOther)
      : Cloneable(pOther), CompositeBanner(pOther.CompositeBanner), ColorPickerH(pOther.ColorPickerH),
        ColorPickerSV(pOther.ColorPickerSV), BannerRoot(pOther.BannerRoot), BannerItemRoot(pOther.BannerItemRoot),
        ColorPickerRoot(pOther.ColorPickerRoot), AllianceCreateBannerItemTemplate(pOther.AllianceCreateBannerItemTemplate) {
    RemapOnCopy(this, [](AllianceBannerWidget& pCopy, const engine::CloneRemap& pMap) {
      pCopy.CompositeBanner = CopyOf(pCopy.CompositeBanner, pMap);
      pCopy.ColorPickerH = CopyOf(pCopy.ColorPickerH, pMap);
      pCopy.ColorPickerSV = CopyOf(pCopy.ColorPickerSV, pMap);
      pCopy.BannerRoot = CopyOf(pCopy.BannerRoot, pMap);
      pCopy.BannerItemRoot = CopyOf(pCopy.BannerItemRoot, pMap);
      pCopy.ColorPickerRoot = CopyOf(pCopy.ColorPickerRoot, pMap);
      pCopy.AllianceCreateBannerItemTemplate = CopyOf(pCopy.AllianceCreateBannerItemTemplate, pMap);
    });
  }

  void Init(std::shared_ptr<const AllianceGameData> pGameData, Callback pCallback);
  void SetCurrent(int32_t pBanner, int32_t pColor);
  void SetMode(AllianceBannerComponents pLayer);
  void OnSelectModeClicked(AllianceBannerComponents pLayer) { SetMode(pLayer); }
  void RandomizeBanner();
  void ResetSelected() { SetMode(bannerComponentMode); }
  void MapBanner(AllianceCreateBannerItem* pItem, const data::AllianceBannerData& pRow, int32_t pIndex);
  void OnSelected(const data::AllianceBannerData& pRow);
  void OnColorPickedH(float pH);
  void OnColorPickedSV(float pS, float pV);
  void OnConfirm();
  void Show();
  void Hide();
  bool isShowing() const;

  AllianceBannerComponents Mode() const { return bannerComponentMode; }
  const std::optional<data::AllianceBannerData>& Selected() const { return selected; }
  // The art items in order (none before Init).
  std::vector<AllianceCreateBannerItem*> Items() const;

 private:
  std::shared_ptr<const AllianceGameData> gameData;
  std::shared_ptr<UICollection<AllianceCreateBannerItem>> bannerCollection;
  AllianceBannerComponents bannerComponentMode = AllianceBannerComponents::Flag;
  std::optional<data::AllianceBannerData> selected;
  Callback callback;
};

class UIModelBannerView : public engine::Cloneable<UIModelBannerView, UIModelView<UIModelContextBase>> {
 public:
  engine::Ref<AllianceCompositeBannerWidget> CompositeBanner;
  std::string BannerIdKey;
  std::string BannerColorIdKey;

  UIModelBannerView() = default;
  UIModelBannerView(const UIModelBannerView& pOther)
      : Cloneable(pOther), CompositeBanner(pOther.CompositeBanner), BannerIdKey(pOther.BannerIdKey),
        BannerColorIdKey(pOther.BannerColorIdKey) {
    RemapOnCopy(this, [](UIModelBannerView& pCopy, const engine::CloneRemap& pMap) {
      pCopy.CompositeBanner = CopyOf(pCopy.CompositeBanner, pMap);
    });
  }

  void HandleContextChanged() override;
  void QuickSetup() override;
};

}  // namespace vyk::quillon
