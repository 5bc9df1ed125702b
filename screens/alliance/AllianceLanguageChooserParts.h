#pragma once
// The language chooser of the alliance windows (the creation window and the profile window's
// language submenu) on their code-built scenes, one layout for both:
//
//   LanguageWidget            the chooser (AllianceLanguageWidget)
//     SelectedIcon            the chosen language's flag
//     SelectedNameLabel       its name
//     LanguagesRoot           the list, hidden until the chooser is shown
//       LanguageItems         parent of the language items
//       LanguageItemTemplate  the language item, a button ("SelectedBacking", "FlagIcon",
//                             "LanguageNameLabel")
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
  Child(languages, "SelectedIcon")->AddComponent<engine::Image>();
  Label(languages, "SelectedNameLabel");
  engine::GameObject* languagesRoot = Child(languages, "LanguagesRoot");
  languagesRoot->SetActive(false);
  Child(languagesRoot, "LanguageItems");
  engine::GameObject* item = Child(languagesRoot, "LanguageItemTemplate");
  item->SetActive(false);
  item->AddComponent<AllianceCreateLanguageItem>();
  buttonwiring::AddButton(item);
  Child(item, "SelectedBacking");
  Child(item, "FlagIcon")->AddComponent<engine::Image>();
  Label(item, "LanguageNameLabel");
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
