#pragma once
// The language chooser of the alliance windows (the creation window and the profile window's
// language submenu) on their code-built scenes, one layout for both:
//
//   LanguageWidget            the chooser (AllianceLanguageWidget)
//     SelectedIcon            the chosen language's flag
//     SelectedNameLabel       its name
//     LanguagesRoot           the list, hidden until the chooser is shown
//       LanguageItems         parent of the language items, laid one below another
//         LanguageItemTemplate  the language item, a button ("SelectedBacking", "FlagIcon",
//                             "LanguageNameLabel", each covering the item)
//       LanguageConfirmButton hands the chosen language to the window (wired by the window)
//
// BindLanguageChooser sets the chooser's scene fields from that layout.

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::alliancescene {

inline engine::GameObject* BuildLanguageChooser(engine::GameObject* pParent) {
  engine::GameObject* languages = Child(pParent, "LanguageWidget");
  languages->AddComponent<AllianceLanguageWidget>();
  // The chosen language's flag is a picture: taps pass through it to the controls beneath.
  Child(languages, "SelectedIcon")->AddComponent<engine::Image>()->SetRaycastTarget(false);
  Label(languages, "SelectedNameLabel");
  engine::GameObject* languagesRoot = Child(languages, "LanguagesRoot");
  languagesRoot->SetActive(false);
  // The template stands in the items' own parent, so that the items the chooser makes from it
  // stand on its rows, one below another (UICollection::MapData lays them apart); its parts keep
  // within it, so that no item's flag lies over the next item.
  engine::GameObject* items = Child(languagesRoot, "LanguageItems");
  engine::GameObject* item = Child(items, "LanguageItemTemplate");
  item->SetActive(false);
  item->AddComponent<AllianceCreateLanguageItem>();
  buttonwiring::AddButton(item);
  CoverParent(Child(item, "SelectedBacking"));
  CoverParent(Child(item, "FlagIcon"))->AddComponent<engine::Image>();
  CoverParent(Label(item, "LanguageNameLabel")->gameObject());
  buttonwiring::AddButton(Child(languagesRoot, "LanguageConfirmButton"));
  return languages;
}

// The chooser below pRoot with its scene fields set; null when there is none.
inline AllianceLanguageWidget* BindLanguageChooser(engine::Transform* pRoot) {
  AllianceLanguageWidget* languages = Part<AllianceLanguageWidget>(pRoot, "LanguageWidget");
  if (languages == nullptr) return nullptr;
  engine::Transform* at = languages->transform();
  languages->SelectedIcon = Part<engine::Image>(at, "SelectedIcon");
  languages->SelectedNameLabel = Part<engine::Text>(at, "SelectedNameLabel");
  languages->LanguagesRoot = PartObject(at, "LanguagesRoot");
  languages->LanguagesItemRoot = PartObject(at, "LanguageItems");
  languages->AllianceCreateLanguageItemTemplate = Part<AllianceCreateLanguageItem>(at, "LanguageItemTemplate");
  return languages;
}

}  // namespace vyk::quillon::alliancescene
