#pragma once
// The banner editor of the alliance windows (the creation window and the profile window's banner
// submenu) on their code-built scenes, one layout for both:
//
//   BannerSelector            the editor (AllianceBannerWidget)
//     BannerPreview           its preview, a banner view with its four layer images
//     BannerRoot              the editor's panel, hidden until the editor is shown
//       BannerItems           parent of the art items
//       BannerItemTemplate    the art item, a button (its "Selected" highlight and its "Icon")
//       BannerConfirmButton   hands the preview's banner and colour to the window
//       ModeButtons           one control per layer and one for the colour (BANNER_EDITOR_MODES)
//       ColorPickerRoot       the colour pickers, shown in the colour mode
//         HueStrip            the hue strip, with its "Crosshair"
//         ColorSquare         the saturation-value square, with its "Crosshair"
//
// BindBannerEditor sets the editor's scene fields from that layout; WireBannerEditorModes makes each
// layer control switch the editor to its layer. The window wires the confirm button itself (what
// follows a confirmation is the window's).

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/CompositeBannerLayers.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::alliancescene {

struct BannerEditorMode {
  const char* control;
  AllianceBannerComponents layer;
};

// The editor's layer controls, each showing its layer (the colour one the pickers).
inline constexpr BannerEditorMode BANNER_EDITOR_MODES[] = {{"FlagModeButton", AllianceBannerComponents::Flag},
                                                           {"BackgroundModeButton", AllianceBannerComponents::Background},
                                                           {"MidgroundModeButton", AllianceBannerComponents::Midground},
                                                           {"ForegroundModeButton", AllianceBannerComponents::Foreground},
                                                           {"ColorModeButton", AllianceBannerComponents::Color}};

// A picker: a hit-testable surface of the given size with its crosshair.
inline engine::GameObject* BannerColorPicker(engine::GameObject* pParent, const char* pName, engine::Vector2 pSize) {
  engine::GameObject* picker = Child(pParent, pName);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(picker->transform())) rect->SetSizeDelta(pSize);
  Child(picker, "Crosshair");
  return picker;
}

inline engine::GameObject* BuildBannerEditor(engine::GameObject* pParent) {
  engine::GameObject* editor = Child(pParent, "BannerSelector");
  editor->AddComponent<AllianceBannerWidget>();
  AddCompositeBannerLayers(Child(editor, "BannerPreview"));
  engine::GameObject* panel = Child(editor, "BannerRoot");
  panel->SetActive(false);
  Child(panel, "BannerItems");
  engine::GameObject* art = Child(panel, "BannerItemTemplate");
  art->SetActive(false);
  art->AddComponent<AllianceCreateBannerItem>();
  buttonwiring::AddButton(art);  // choosing the item's art
  Child(art, "Selected");
  Child(art, "Icon")->AddComponent<UIIndirectImage>();
  buttonwiring::AddButton(Child(panel, "BannerConfirmButton"));
  engine::GameObject* modes = Child(panel, "ModeButtons");
  for (const BannerEditorMode& mode : BANNER_EDITOR_MODES) buttonwiring::AddButton(Child(modes, mode.control));
  engine::GameObject* pickers = Child(panel, "ColorPickerRoot");
  pickers->SetActive(false);
  engine::GameObject* hue = BannerColorPicker(pickers, "HueStrip", {200, 20});
  hue->AddComponent<engine::Image>();
  hue->AddComponent<AllianceBannerColorPickerH>();
  engine::GameObject* square = BannerColorPicker(pickers, "ColorSquare", {200, 200});
  square->AddComponent<engine::RawImage>();
  square->AddComponent<AllianceBannerColorPickerSV>();
  return editor;
}

// The editor "BannerSelector" below pRoot with its scene fields set; nullptr when there is none.
inline AllianceBannerWidget* BindBannerEditor(engine::Transform* pRoot) {
  auto* editor = Part<AllianceBannerWidget>(pRoot, "BannerSelector");
  if (editor == nullptr) return nullptr;
  engine::Transform* at = editor->transform();
  editor->CompositeBanner = Part<AllianceCompositeBannerWidget>(at, "BannerPreview");
  if (AllianceCompositeBannerWidget* preview = editor->CompositeBanner.Get()) {
    preview->BannerFlag = Part<UIIndirectImage>(preview->transform(), "Flag");
    preview->BannerBackground = Part<UIIndirectImage>(preview->transform(), "Background");
    preview->BannerMidground = Part<UIIndirectImage>(preview->transform(), "Midground");
    preview->BannerForeground = Part<UIIndirectImage>(preview->transform(), "Foreground");
  }
  editor->BannerRoot = PartObject(at, "BannerRoot");
  editor->BannerItemRoot = PartObject(at, "BannerItems");
  editor->AllianceCreateBannerItemTemplate = Part<AllianceCreateBannerItem>(at, "BannerItemTemplate");
  if (AllianceCreateBannerItem* art = editor->AllianceCreateBannerItemTemplate.Get()) {
    art->SelectedBacking = PartObject(art->transform(), "Selected");
    art->BannerIcon = Part<UIIndirectImage>(art->transform(), "Icon");
  }
  editor->ColorPickerRoot = PartObject(at, "ColorPickerRoot");
  editor->ColorPickerH = Part<AllianceBannerColorPickerH>(at, "HueStrip");
  if (AllianceBannerColorPickerH* hue = editor->ColorPickerH.Get()) hue->crosshair = PartObject(hue->transform(), "Crosshair");
  editor->ColorPickerSV = Part<AllianceBannerColorPickerSV>(at, "ColorSquare");
  if (AllianceBannerColorPickerSV* square = editor->ColorPickerSV.Get()) {
    square->crosshair = PartObject(square->transform(), "Crosshair");
  }
  return editor;
}

// Each layer control of the editor below pRoot switches it to its layer.
inline void WireBannerEditorModes(engine::Transform* pRoot) {
  engine::Ref<AllianceBannerWidget> editor(Part<AllianceBannerWidget>(pRoot, "BannerSelector"));
  for (const BannerEditorMode& mode : BANNER_EDITOR_MODES) {
    Wire(pRoot, mode.control, [editor, layer = mode.layer] {
      if (AllianceBannerWidget* banners = editor.Get()) banners->OnSelectModeClicked(layer);
    });
  }
}

}  // namespace vyk::quillon::alliancescene
