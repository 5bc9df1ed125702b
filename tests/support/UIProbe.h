#pragma once
// UIProbe: what a test does to the headless UI a player would: find an element by its path,
// tap a point or an element, press a button, read a label's text and its laid-out lines and the
// sprite an image shows.
//
// Paths: "Root/Child/Label": the first active root-level (or any active) object of the first
// name, then its descendants by name (inactive ones too).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::testing {

struct UIProbe {
  static engine::GameObject* Find(std::string_view pPath) {
    const size_t slash = pPath.find('/');
    engine::GameObject* root = engine::GameObject::Find(pPath.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    engine::Transform* found = root->transform()->Find(pPath.substr(slash + 1));
    return found ? found->gameObject() : nullptr;
  }

  // The screen point where a player sees a point of an element's rectangle given in its local
  // space: through the camera of its canvas when the canvas is drawn through one (a world-space
  // canvas seen by the scene's camera), else the overlay's point.
  static engine::Vector2 ScreenPoint(const engine::GameObject& pObject, engine::Vector2 pLocal) {
    const engine::Canvas* canvas = pObject.GetComponentInParent<engine::Canvas>(true);
    return engine::RectTransformUtility::WorldToScreenPointOnCanvas(canvas, pObject.transform()->TransformPoint({pLocal.x, pLocal.y, 0}));
  }
  // The centre of an element on the screen.
  static engine::Vector2 Centre(const engine::GameObject& pObject) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(pObject.transform());
    return ScreenPoint(pObject, rect ? rect->rect().center() : engine::Vector2{});
  }
  // The screen centre of one character (UTF-16 index) of a label's laid-out text.
  static engine::Vector2 CharacterCentre(const engine::Text& pLabel, int pIndex) {
    const engine::TextLayout layout = pLabel.GetLayout();
    const auto& c = layout.characters.at(static_cast<size_t>(pIndex));
    return ScreenPoint(*pLabel.gameObject(),
                       {c.cursorPos.x + c.charWidth * 0.5f, c.cursorPos.y - static_cast<float>(pLabel.fontSize()) * 0.5f});
  }

  // A tap where a player's finger would land; the touched object (nullptr: nothing).
  static engine::GameObject* TapAt(engine::Vector2 pScreenPoint) { return engine::EventSystem::Tap(pScreenPoint); }
  static engine::GameObject* Tap(const engine::GameObject& pObject) { return TapAt(Centre(pObject)); }
  // What a tap at a screen point clicks, without tapping: the nearest object at or above the topmost
  // image there that takes clicks (`clicks` set), else that image itself (`clicks` clear); `at` is
  // nullptr when no image lies at the point.
  struct TapTarget {
    engine::Transform* at = nullptr;
    bool clicks = false;
  };
  static TapTarget TapTargetAt(engine::Vector2 pScreenPoint) {
    const std::vector<engine::Image*> hits = engine::EventSystem::RaycastAll(pScreenPoint);
    if (hits.empty()) return {};
    for (engine::Transform* at = hits.front()->transform(); at != nullptr; at = at->parent()) {
      if (at->gameObject()->GetComponent<engine::IPointerClickHandler>() != nullptr) return {at, true};
    }
    return {hits.front()->transform(), false};
  }
  // Presses the button of the element at the path; false when there is none or it cannot be pressed.
  static bool Press(std::string_view pPath) {
    engine::GameObject* object = Find(pPath);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  }
  // The same for the element at pPath below pRoot (one row of a list among rows of one name);
  // an empty path presses pRoot itself.
  static bool Press(const engine::GameObject& pRoot, std::string_view pPath) {
    engine::Transform* found = pPath.empty() ? pRoot.transform() : pRoot.transform()->Find(pPath);
    engine::Button* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    return button != nullptr && button->Click();
  }

  // The names of the shown children of pRoot's descendant pName (a state object's states), in
  // order, each followed by a blank; "(none)" when there is no such descendant.
  static std::string ShownStates(const engine::Transform& pRoot, std::string_view pName) {
    engine::Transform* states = pRoot.Find(pName);
    if (states == nullptr) return "(none)";
    std::string shown;
    for (const engine::GameObject* state : ShownChildren(*states)) shown += state->name() + " ";
    return shown;
  }
  // The children of pParent that are shown (active themselves), in order: a list's rows.
  static std::vector<engine::GameObject*> ShownChildren(const engine::Transform& pParent) {
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < pParent.childCount(); ++i) {
      engine::GameObject* child = pParent.GetChild(i)->gameObject();
      if (child->activeSelf()) shown.push_back(child);
    }
    return shown;
  }

  static std::string LabelText(std::string_view pPath) {
    engine::GameObject* object = Find(pPath);
    engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : std::string();
  }
  // The text of the label at pPath below pRoot; "(no label)" when there is none there.
  static std::string LabelText(const engine::Transform& pRoot, std::string_view pPath) {
    engine::Transform* found = pRoot.Find(pPath);
    const engine::Text* label = found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
    return label != nullptr ? label->text() : std::string("(no label)");
  }
  // The sprite a player sees on the image at pPath below pRoot: its sprite's name while the image
  // is enabled on a shown object; "(hidden)" otherwise, "(no image)" when there is none there.
  static std::string ShownSprite(const engine::Transform& pRoot, std::string_view pPath) {
    engine::Transform* found = pRoot.Find(pPath);
    const engine::Image* image = found != nullptr ? found->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return "(no image)";
    return image->enabled() && image->gameObject()->activeInHierarchy() ? image->sprite() : std::string("(hidden)");
  }
  // The label's text as laid out, one entry per line (line feeds dropped).
  static std::vector<std::string> LabelLines(const engine::Text& pLabel) {
    const engine::TextLayout layout = pLabel.GetLayout();
    std::u16string text;
    for (unsigned char c : pLabel.text()) text.push_back(static_cast<char16_t>(c));  // ASCII labels
    std::vector<std::string> lines;
    for (int k = 0; k < layout.lineCount(); ++k) {
      const int start = layout.lines[static_cast<size_t>(k)].startCharIdx;
      const int end = k + 1 < layout.lineCount() ? layout.lines[static_cast<size_t>(k + 1)].startCharIdx : layout.characterCount();
      std::string line;
      for (int i = start; i < end && i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] != u'\n') line.push_back(static_cast<char>(text[static_cast<size_t>(i)]));
      }
      lines.push_back(line);
    }
    return lines;
  }
};

}  // namespace vyk::testing
