/*
 * Draws a layered alliance banner and runs the editor that changes it. Game data rows are sorted
 * once into per-layer art lists, held per process, and a banner number is turned into pictures by
 * finding the row that matches its bytes. In the editor, art items and the two colour pickers
 * report to AllianceBannerWidget, which pushes each choice into the preview widget; the preview
 * holds the current number and colour until OnConfirm hands both to the callback. Init has to run
 * before the lists, the items and the pickers' links to the editor exist. The bound view at the
 * end feeds the same preview widget from a model instead.
 */
#include "social/alliance/AllianceBannerWidgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/AllianceGameData.h"
#include "log/Debug.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransformUtility.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view kFilter = "Alliance";

// One optional shared by every banner view. It stays empty until an Init brings game data, and
// callers have to check it before use.
std::optional<AllianceBannerLayerLists>& TheLayerLists() {
  static std::optional<AllianceBannerLayerLists> lists;
  return lists;
}

// The editor's lists: built as the view's, once per process, by the first editor.
std::optional<AllianceBannerLayerLists>& TheEditorLayerLists() {
  static std::optional<AllianceBannerLayerLists> lists;
  return lists;
}

engine::Vector4 ToVector(engine::Color pColor) { return {pColor.r, pColor.g, pColor.b, pColor.a}; }

const char* LayerName(AllianceBannerComponents pLayer) {
  switch (pLayer) {
    case AllianceBannerComponents::Flag: return "flag";
    case AllianceBannerComponents::Background: return "background";
    case AllianceBannerComponents::Midground: return "midground";
    case AllianceBannerComponents::Foreground: return "foreground";
    default: return "colour";
  }
}

// The first row whose non-zero bytes all equal the banner's wins. For banner 0x02010305 the
// foreground row with ID 5 matches, since only its low byte is compared. Without a match the image
// keeps the picture it had; a matching row without an image name sets an empty path.
void ShowArt(UIIndirectImage* pImage, const std::vector<data::AllianceBannerData>& pList, int32_t pBanner) {
  if (pImage == nullptr) return;
  for (const data::AllianceBannerData& row : pList) {
    if (AllianceBannerConverter::byteMatches(pBanner, row.ID)) {
      pImage->SetTextureReferencePath(row.ImageName.value_or(""));
      return;
    }
  }
}

void Activate(UIIndirectImage* pImage) {
  if (pImage != nullptr) pImage->gameObject()->SetActive(true);
}

void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

// A screen point in a rectangle's local coordinates, through the world camera of its canvas.
std::optional<engine::Vector2> LocalPoint(const engine::RectTransform* pRect, engine::Vector2 pScreenPoint) {
  if (pRect == nullptr) return std::nullopt;
  const engine::Camera* camera = nullptr;
  if (const auto* canvas = pRect->gameObject()->GetComponentInParent<engine::Canvas>(true)) camera = canvas->worldCamera();
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(pRect, pScreenPoint, camera, local)) {
    return std::nullopt;
  }
  return local;
}

// Defined even when pMin lies above pMax, where std::clamp is not; pMax then wins.
float Clamp(float pValue, float pMin, float pMax) { return std::min(std::max(pValue, pMin), pMax); }

}  // namespace

// --- layer lists ------------------------------------------------------------------------------

AllianceBannerLayerLists AllianceBannerLayerLists::FromGameData(const AllianceGameData& pGameData) {
  // A row goes into the list of every layer for which its ID has a non-zero byte, so one row can
  // appear in several lists. Rows are copied, in game data order, and the lists do not depend on
  // pGameData afterwards. An ID of 0 enters no list, which matters because it would match any
  // banner.
  AllianceBannerLayerLists lists;
  for (const data::AllianceBannerData& row : pGameData.GetBannerList()) {
    if (AllianceBannerConverter::hasDataInSlot(row.ID, AllianceBannerComponents::Flag)) lists.FlagList.push_back(row);
    if (AllianceBannerConverter::hasDataInSlot(row.ID, AllianceBannerComponents::Background)) {
      lists.BackgroundList.push_back(row);
    }
    if (AllianceBannerConverter::hasDataInSlot(row.ID, AllianceBannerComponents::Midground)) {
      lists.MidgroundList.push_back(row);
    }
    if (AllianceBannerConverter::hasDataInSlot(row.ID, AllianceBannerComponents::Foreground)) {
      lists.ForegroundList.push_back(row);
    }
  }
  return lists;
}

const std::vector<data::AllianceBannerData>* AllianceBannerLayerLists::ListOf(AllianceBannerComponents pLayer) const {
  switch (pLayer) {
    case AllianceBannerComponents::Flag: return &FlagList;
    case AllianceBannerComponents::Background: return &BackgroundList;
    case AllianceBannerComponents::Midground: return &MidgroundList;
    case AllianceBannerComponents::Foreground: return &ForegroundList;
    default: return nullptr;
  }
}

// --- banner view ------------------------------------------------------------------------------

const std::optional<AllianceBannerLayerLists>& AllianceCompositeBannerWidget::LayerLists() { return TheLayerLists(); }

// Both sets go together, so the views and the editor cannot work from different game data. The
// next Init with game data builds each set again; until then RefreshBannerVisuals only tints the
// flag.
void AllianceCompositeBannerWidget::ForgetLayerLists() {
  TheLayerLists().reset();
  TheEditorLayerLists().reset();
}

void AllianceCompositeBannerWidget::Init(std::shared_ptr<const AllianceGameData> pGameData) {
  gameData = std::move(pGameData);
  hasInit = true;
  // Starting with art 1 in every layer gives each byte a non-zero value, and later pushes can
  // replace a byte but not clear it.
  bannerByteVector = AllianceBannerConverter::DEFAULT_BANNER;
  bannerColor = engine::Color::white();
  // The first widget with game data builds the lists for all. A later Init with other game data
  // keeps them unless ForgetLayerLists ran in between.
  if (!TheLayerLists() && gameData) TheLayerLists() = AllianceBannerLayerLists::FromGameData(*gameData);
}

void AllianceCompositeBannerWidget::SetBannerIDAndColorThenRefresh(int32_t pBanner, int32_t pColor) {
  SetColorFromInt(pColor);
  // Merged, not assigned: a zero byte in pBanner keeps the layer shown so far. 0x01010101 with a
  // push of 5 becomes 0x01010105.
  bannerByteVector = AllianceBannerConverter::updateByte(bannerByteVector, pBanner);
  RefreshBannerVisuals();
}

int32_t AllianceCompositeBannerWidget::UpdateBannerElements(int32_t pBanner) {
  bannerByteVector = AllianceBannerConverter::updateByte(bannerByteVector, pBanner);
  RefreshBannerVisuals();
  return bannerByteVector;
}

// Sets the packed and the float form together but repaints nothing; the caller has to refresh. The
// packed form is kept exactly as given, low byte included.
void AllianceCompositeBannerWidget::SetColorFromInt(int32_t pColor) {
  bannerColorInt32 = pColor;
  bannerColor = AllianceBannerConverter::ColorFromInt(pColor);
}

void AllianceCompositeBannerWidget::SetColorH(float pH) {
  // Saturation and value are read back from the float colour, so a hue change leaves them as they
  // were.
  const engine::HSV hsv = engine::RGBToHSV(bannerColor);
  SetColorHSV(pH, hsv.s, hsv.v);
}

void AllianceCompositeBannerWidget::SetColorSV(float pS, float pV) {
  const engine::HSV hsv = engine::RGBToHSV(bannerColor);
  // The floor of 0.0001 keeps a trace of the hue in the colour. At zero saturation or value the
  // result would be pure grey or black, and the next RGBToHSV could not recover the hue that was
  // picked.
  SetColorHSV(hsv.h, Clamp(pS, 0.0001f, 999.0f), Clamp(pV, 0.0001f, 999.0f));
}

void AllianceCompositeBannerWidget::SetColorHSV(float pH, float pS, float pV) {
  bannerColor = engine::HSVToRGB(pH, pS, pV);
  // The packed form is derived from the float one and loses precision: a channel of 0.0001 packs
  // to 0. Later picks therefore have to start from bannerColor, not from this number.
  bannerColorInt32 = AllianceBannerConverter::ColorToInt(bannerColor);
  RefreshBannerColor();
}

void AllianceCompositeBannerWidget::RefreshBannerColor() {
  UIIndirectImage* flag = BannerFlag.Get();
  engine::RawImage* image = flag ? flag->GetRawImageComponent() : nullptr;
  // A layer that has not taken its raw image yet (never active so far) is tinted on its own one.
  if (image == nullptr && flag != nullptr) image = flag->GetComponent<engine::RawImage>();
  if (image == nullptr) return;
  engine::Vector4 colour = ToVector(bannerColor);
  // Keeps a transparency set on the image itself, because ColorFromInt always gives alpha 1.
  if (preserveAlpha) colour.w = image->color().w;
  image->SetColor(colour);
}

void AllianceCompositeBannerWidget::RefreshBannerVisuals() {
  // Tinting comes before the list check, so the colour is applied even while no art lists exist.
  RefreshBannerColor();
  const auto& lists = TheLayerLists();
  if (!lists) return;
  ShowArt(BannerFlag.Get(), lists->FlagList, bannerByteVector);
  ShowArt(BannerBackground.Get(), lists->BackgroundList, bannerByteVector);
  ShowArt(BannerMidground.Get(), lists->MidgroundList, bannerByteVector);
  ShowArt(BannerForeground.Get(), lists->ForegroundList, bannerByteVector);
  // Layers are switched on after their art is set. This covers all four, including a layer that
  // found no matching row and still has its earlier picture.
  Activate(BannerFlag.Get());
  Activate(BannerMidground.Get());
  Activate(BannerBackground.Get());
  Activate(BannerForeground.Get());
}

void AllianceCompositeBannerWidget::RandomizeBanner() {
  // Replaces the whole number, unlike the setters above, which merge. The art is drawn before the
  // colour, which fixes the order of draws from the shared generator.
  bannerByteVector = GetRandomCompositeBanner();
  SetColorFromInt(AllianceBannerConverter::randomColorThatHasHue());
  RefreshBannerVisuals();
}

int32_t AllianceCompositeBannerWidget::GetRandomCompositeBanner() {
  int32_t banner = 0;
  for (const auto layer : {AllianceBannerComponents::Flag, AllianceBannerComponents::Background,
                           AllianceBannerComponents::Midground, AllianceBannerComponents::Foreground}) {
    // Adding works like combining bytes as long as each drawn row fills only its own layer's byte:
    // 0x02000000 + 0x00030000 + 0x00000100 + 0x00000005 gives 0x02030105. Rows that fill the same
    // byte would add up there.
    banner += GetRandomBannerComponentOfType(layer);
  }
  return banner;
}

int32_t AllianceCompositeBannerWidget::GetRandomBannerComponentOfType(AllianceBannerComponents pLayer) {
  const auto& lists = TheLayerLists();
  const std::vector<data::AllianceBannerData>* list = lists ? lists->ListOf(pLayer) : nullptr;
  // No lists yet, or a layer without art such as Color, gives 0 quietly; an existing but empty
  // list is logged. In both cases 0 adds nothing to the composite.
  if (list == nullptr) return 0;
  if (list->empty()) {
    Debug::LogError(kFilter, fmt::format("No banner art in the {} layer to draw from", LayerName(pLayer)));
    return 0;
  }
  // The upper bound of Range is exclusive for integers, so the index stays below size(), and the
  // list is known not to be empty here.
  return (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list->size())))].ID;
}

engine::Color32 AllianceCompositeBannerWidget::ColorFromInt(int32_t pColor) {
  const auto bits = static_cast<uint32_t>(pColor);
  // Each cast to uint8_t keeps the low eight bits, so no masks are needed: 0x804020FF gives 128,
  // 64, 32 and the fixed alpha 255.
  return {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), 255};
}

// --- art item ---------------------------------------------------------------------------------

void AllianceCreateBannerItem::SetData(const data::AllianceBannerData& pRow, Callback pCallback) {
  data = pRow;
  callback = std::move(pCallback);
  if (UIIndirectImage* icon = BannerIcon.Get()) icon->SetTextureReferencePath(pRow.ImageName.value_or(""));
}

void AllianceCreateBannerItem::SetSelected(int32_t pId) {
  // Compares whole IDs, not bytes, so a row that merely matches the banner in its layer is not
  // marked. An item without data is never marked.
  SetActive(SelectedBacking, data.has_value() && data->ID == pId);
}

void AllianceCreateBannerItem::OnBodyClicked() {
  if (callback && data) {
    const Callback chosen = callback;  // the callback may remap this item
    chosen(*data);
  }
}

// --- hue strip --------------------------------------------------------------------------------

void AllianceBannerColorPickerH::Init(AllianceBannerWidget* pEditor) {
  allianceBannerWidget = pEditor;
  if (engine::GameObject* mark = crosshair.Get()) {
    engine::Vector3 position = mark->transform()->localPosition();
    position.x = 0;
    mark->transform()->SetLocalPosition(position);
  }
}

void AllianceBannerColorPickerH::PickAt(engine::Vector2 pScreenPoint) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(gameObject()->transform());
  const std::optional<engine::Vector2> local = LocalPoint(rect, pScreenPoint);
  // LocalPoint also gives nothing for a null rectangle, so rect can be used without a check below
  // this line.
  if (!local) return;
  const float width = rect->rect().width;
  if (!(width > 0)) return;
  const float pivot = rect->pivot().x;
  // Local coordinates count from the pivot. With width 200 and pivot 0.5 the strip runs from -100
  // to 100; a press at 150 is held at 100 and reported as 100 / 200 + 0.5 = 1.
  const float x = Clamp(local->x, -width * pivot, width - width * pivot);
  if (engine::GameObject* mark = crosshair.Get()) {
    engine::Vector3 position = mark->transform()->localPosition();
    position.x = x;
    mark->transform()->SetLocalPosition(position);
  }
  if (allianceBannerWidget != nullptr) allianceBannerWidget->OnColorPickedH(x / width + pivot);
}

// The inverse of PickAt: hue 0.25 on a strip of width 200 with pivot 0.5 puts the mark at -50. It
// moves the mark only and does not report to the editor, so showing a colour does not count as
// picking one.
void AllianceBannerColorPickerH::SetHue(engine::Color pColor) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(gameObject()->transform());
  engine::GameObject* mark = crosshair.Get();
  if (rect == nullptr || mark == nullptr) return;
  const float width = rect->rect().width;
  engine::Vector3 position = mark->transform()->localPosition();
  position.x = width * (engine::RGBToHSV(pColor).h - rect->pivot().x);
  mark->transform()->SetLocalPosition(position);
}

// --- saturation-value square ------------------------------------------------------------------

void AllianceBannerColorPickerSV::Init(AllianceBannerWidget* pEditor) {
  allianceBannerWidget = pEditor;
  PickerRect = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
  colorSquare = GetComponent<engine::RawImage>();
  crosshairRect = crosshair.Get() ? dynamic_cast<engine::RectTransform*>(crosshair->transform()) : nullptr;
  // On a repeated Init the earlier copy is taken off the square first; otherwise the new copy
  // would be made from it.
  CleanupLocalMaterial();
  if (colorSquare != nullptr) {
    // The square gets a material of its own, because SetSquareHue writes a colour into it and
    // would otherwise recolour whatever else uses the same material.
    colorSquareMaterial = std::make_shared<engine::Material>(*colorSquare->material());
    colorSquareMaterial->SetColor(COLOR_PROPERTY, colorSquare->material()->GetColor(COLOR_PROPERTY));
    colorSquare->SetMaterial(colorSquareMaterial);
  }
  hasInit = true;
}

void AllianceBannerColorPickerSV::CleanupLocalMaterial() {
  // Only this picker's own copy is taken off; a material that someone else has put on the square
  // since then stays.
  if (colorSquare != nullptr && colorSquareMaterial && colorSquare->material() == colorSquareMaterial) {
    colorSquare->SetMaterial(nullptr);
  }
  colorSquareMaterial.reset();
}

void AllianceBannerColorPickerSV::SetSquareHue(float pH) {
  // Uses full saturation and value, so the square's colour depends on the hue alone; picked
  // saturation and value only move the crosshair.
  if (colorSquareMaterial) colorSquareMaterial->SetColor(COLOR_PROPERTY, engine::HSVToRGB(pH, 1, 1));
}

void AllianceBannerColorPickerSV::SetSVHue(engine::Color pColor) {
  // Lets a colour be shown before the editor has set up the picker. Until an Init passes an
  // editor, picks move the crosshair but are reported to no one.
  if (!hasInit) Init(nullptr);
  const engine::HSV hsv = engine::RGBToHSV(pColor);
  SetSquareHue(hsv.h);
  if (PickerRect == nullptr || crosshair.Get() == nullptr) return;
  const engine::Rect rect = PickerRect->rect();
  const engine::Vector2 pivot = PickerRect->pivot();
  engine::Vector3 position = crosshair->transform()->localPosition();
  // Saturation runs along x and value along y. In a 200 by 100 square with pivot 0.5, saturation 1
  // and value 0.25 give the position 100, -25.
  position.x = rect.width * (hsv.s - pivot.x);
  position.y = rect.height * (hsv.v - pivot.y);
  crosshair->transform()->SetLocalPosition(position);
}

void AllianceBannerColorPickerSV::PickAt(engine::Vector2 pScreenPoint) {
  if (!hasInit) return;
  const std::optional<engine::Vector2> local = LocalPoint(PickerRect, pScreenPoint);
  if (!local) return;
  const engine::Rect rect = PickerRect->rect();
  // Both sizes are divisors below; written as negations, the checks turn away NaN as well as zero.
  if (!(rect.width > 0) || !(rect.height > 0)) return;
  const engine::Vector2 pivot = PickerRect->pivot();
  const float x = Clamp(local->x, -rect.width * pivot.x, rect.width - rect.width * pivot.x);
  const float y = Clamp(local->y, -rect.height * pivot.y, rect.height - rect.height * pivot.y);
  if (engine::GameObject* mark = crosshair.Get()) {
    engine::Vector3 position = mark->transform()->localPosition();
    position.x = x;
    position.y = y;
    mark->transform()->SetLocalPosition(position);
  }
  if (allianceBannerWidget != nullptr) allianceBannerWidget->OnColorPickedSV(x / rect.width + pivot.x, y / rect.height + pivot.y);
}

// --- editor -----------------------------------------------------------------------------------

void AllianceBannerWidget::Init(std::shared_ptr<const AllianceGameData> pGameData, Callback pCallback) {
  gameData = std::move(pGameData);
  // The preview is set up first, which puts it on the default banner; SetCurrent then merges into
  // that.
  if (AllianceCompositeBannerWidget* preview = CompositeBanner.Get()) preview->Init(gameData);
  engine::GameObject* itemRoot = BannerItemRoot.Get();
  bannerCollection = std::make_shared<UICollection<AllianceCreateBannerItem>>(
      AllianceCreateBannerItemTemplate.Get(), itemRoot ? itemRoot->transform() : nullptr);
  if (!TheEditorLayerLists() && gameData) TheEditorLayerLists() = AllianceBannerLayerLists::FromGameData(*gameData);
  if (TheEditorLayerLists()) {
    // The editor opens on the flag art. The mapping function captures this, so the editor has to
    // outlive any further mapping of the collection.
    bannerCollection->MapData<data::AllianceBannerData>(
        TheEditorLayerLists()->FlagList,
        [this](AllianceCreateBannerItem* pItem, const data::AllianceBannerData& pRow, int32_t pIndex) {
          MapBanner(pItem, pRow, pIndex);
        });
  }
  if (ColorPickerH.Get()) ColorPickerH->Init(this);
  if (ColorPickerSV.Get()) ColorPickerSV->Init(this);
  callback = std::move(pCallback);
}

void AllianceBannerWidget::SetCurrent(int32_t pBanner, int32_t pColor) {
  AllianceCompositeBannerWidget* preview = CompositeBanner.Get();
  if (preview == nullptr) return;
  // The colour goes in first because both pickers are then positioned from the preview's float
  // colour.
  preview->SetColorFromInt(pColor);
  if (ColorPickerH.Get()) ColorPickerH->SetHue(preview->BannerColor());
  if (ColorPickerSV.Get()) ColorPickerSV->SetSVHue(preview->BannerColor());
  preview->SetBannerByteVector(AllianceBannerConverter::updateByte(preview->BannerByteVector(), pBanner));
  preview->RefreshBannerVisuals();
}

void AllianceBannerWidget::SetMode(AllianceBannerComponents pLayer) {
  bannerComponentMode = pLayer;
  AllianceCompositeBannerWidget* preview = CompositeBanner.Get();
  if (pLayer != AllianceBannerComponents::Color) {
    std::vector<data::AllianceBannerData> rows;
    if (gameData) {
      for (const data::AllianceBannerData& row : gameData->GetBannerList()) {
        if (AllianceBannerConverter::hasDataInSlot(row.ID, pLayer)) rows.push_back(row);
      }
    }
    // The choice from the previous layer is dropped, or it would be pushed again below. The new
    // one is found before the items are mapped, because MapBanner reads selected to mark the
    // current art.
    selected.reset();
    if (preview != nullptr) {
      for (const data::AllianceBannerData& row : rows) {
        if (AllianceBannerConverter::byteMatches(preview->BannerByteVector(), row.ID)) {
          selected = row;
          break;
        }
      }
    }
    if (bannerCollection) {
      bannerCollection->MapData<data::AllianceBannerData>(
          rows, [this](AllianceCreateBannerItem* pItem, const data::AllianceBannerData& pRow, int32_t pIndex) {
            MapBanner(pItem, pRow, pIndex);
          });
    }
    SetActive(BannerItemRoot, true);
    SetActive(ColorPickerRoot, false);
  } else {
    SetActive(BannerItemRoot, false);
    SetActive(ColorPickerRoot, true);
  }
  if (preview != nullptr) {
    // Without a matching row nothing is pushed.
    preview->SetBannerByteVector(
        AllianceBannerConverter::updateByte(preview->BannerByteVector(), selected ? selected->ID : 0));
    preview->RefreshBannerVisuals();
  }
}

void AllianceBannerWidget::RandomizeBanner() {
  // Goes through SetCurrent, so the pickers follow the drawn colour. The art is merged: a layer
  // whose draw gave 0 keeps what the preview shows.
  SetCurrent(AllianceCompositeBannerWidget::GetRandomCompositeBanner(), AllianceBannerConverter::randomColorThatHasHue());
  ResetSelected();
}

void AllianceBannerWidget::MapBanner(AllianceCreateBannerItem* pItem, const data::AllianceBannerData& pRow, int32_t) {
  if (pItem == nullptr) return;
  pItem->SetData(pRow, [this](const data::AllianceBannerData& pChosen) { OnSelected(pChosen); });
  // A press on the item's button chooses its art.
  if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
    // An item can be mapped more than once, as on each change of layer. Without this, a single
    // press would run the click handler once for every earlier mapping.
    button->onClick.RemoveAllListeners();
    // The listener holds a checked reference instead of the raw pointer, so a press after the item
    // is gone does nothing.
    engine::Ref<AllianceCreateBannerItem> item(pItem);
    button->onClick.AddListener([item] {
      if (AllianceCreateBannerItem* live = item.Get()) live->OnBodyClicked();
    });
  }
  pItem->SetSelected(selected ? selected->ID : 0);
  pItem->gameObject()->SetActive(true);
}

void AllianceBannerWidget::OnSelected(const data::AllianceBannerData& pRow) {
  selected = pRow;
  if (AllianceCompositeBannerWidget* preview = CompositeBanner.Get()) {
    // Only the bytes set in the row's ID change: choosing 0x00030000 on 0x01010101 gives
    // 0x01030101, with the other layers kept.
    preview->SetBannerByteVector(AllianceBannerConverter::updateByte(preview->BannerByteVector(), pRow.ID));
    preview->RefreshBannerVisuals();
  }
  // Every item is told the chosen ID, which also takes the mark off the earlier choice.
  for (AllianceCreateBannerItem* item : Items()) item->SetSelected(pRow.ID);
}

void AllianceBannerWidget::OnColorPickedH(float pH) {
  if (AllianceCompositeBannerWidget* preview = CompositeBanner.Get()) preview->SetColorH(pH);
  // The square takes pH directly instead of reading it back from the preview. On a white preview,
  // with saturation 0, a new hue does not change the colour, yet the square still shows it.
  if (ColorPickerSV.Get()) ColorPickerSV->SetSquareHue(pH);
}

void AllianceBannerWidget::OnColorPickedSV(float pS, float pV) {
  if (AllianceCompositeBannerWidget* preview = CompositeBanner.Get()) preview->SetColorSV(pS, pV);
}

void AllianceBannerWidget::OnConfirm() {
  AllianceCompositeBannerWidget* preview = CompositeBanner.Get();
  // Passes on the merged number and the packed colour. The editor stays open; closing it is left
  // to the caller.
  if (callback && preview != nullptr) callback(preview->BannerByteVector(), preview->BannerColorInt32());
}

void AllianceBannerWidget::Show() {
  ResetSelected();
  SetActive(BannerRoot, true);
  if (AllianceCompositeBannerWidget* preview = CompositeBanner.Get()) preview->gameObject()->SetActive(true);
}

void AllianceBannerWidget::Hide() { SetActive(BannerRoot, false); }

// Looks at the root's own flag only, so it can be true while a parent object is inactive. A
// missing root counts as hidden.
bool AllianceBannerWidget::isShowing() const { return BannerRoot.Get() != nullptr && BannerRoot->activeSelf(); }

std::vector<AllianceCreateBannerItem*> AllianceBannerWidget::Items() const {
  std::vector<AllianceCreateBannerItem*> items;
  if (!bannerCollection) return items;
  for (const auto& item : bannerCollection->ItemList) {
    // Items that no longer exist are left out, so callers can use the returned pointers without a
    // null check.
    if (item.Get() != nullptr) items.push_back(item.Get());
  }
  return items;
}

// --- bound view -------------------------------------------------------------------------------

void UIModelBannerView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  AllianceCompositeBannerWidget* banner = CompositeBanner.Get();
  UIModelContextBase* context = GetModel();
  if (banner == nullptr || context == nullptr) return;
  // Init puts the banner back to the default, so it runs only once and not at every context
  // change.
  if (!banner->HasInit()) {
    std::shared_ptr<const AllianceGameData> alliance;
    if (library::GameContainer::IsAvailable()) {
      if (auto gameData = library::GameContainer::Resolve<IGameData>()) alliance = gameData->Alliance();
    }
    // Without a container or game data the widget is still marked as set up, with null data. Art
    // then appears only if another widget has built the shared lists.
    banner->Init(alliance);
  }
  int32_t bannerId = 0;
  int32_t colorId = 0;
  // Both keys have to be found before anything is applied, so new art is not shown with an old
  // colour; if either is absent the banner stays as it was.
  if (!context->SearchWithKey(BannerIdKey, bannerId, true)) return;
  if (!context->SearchWithKey(BannerColorIdKey, colorId, true)) return;
  banner->SetBannerIDAndColorThenRefresh(bannerId, colorId);
}

void UIModelBannerView::QuickSetup() {
  UIModelView::QuickSetup();
  // A reference that is already assigned is kept; only an empty one is filled from the same
  // object.
  if (CompositeBanner.Get() == nullptr) CompositeBanner = GetComponent<AllianceCompositeBannerWidget>();
}

}  // namespace vyk::quillon
