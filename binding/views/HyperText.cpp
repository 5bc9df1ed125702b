/*
 * Makes substrings of a text label clickable by laying invisible buttons over them.
 * HyperLinkSubString starts a routine that waits until the label has been laid out; PlaceLinks
 * then finds each occurrence, GetHighlightArea turns it into one rectangle per line, and a pooled
 * hitbox is enabled on each. The shared state ties these together: Clear raises its generation,
 * which drops routines still waiting, so links have to be requested after SetText, not before.
 */
#include "binding/views/HyperText.h"

#include <algorithm>
#include <limits>

#include "core/Utf16.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"

namespace vyk::quillon {

using engine::Rect;

void HyperText::HyperTextHitbox::Enable(const engine::Rect& pArea, const Callback& pCallback) {
  engine::RectTransform* rect = Rect.Get();
  engine::Button* button = Button.Get();
  if (rect == nullptr || button == nullptr) return;
  rect->SetAnchoredPosition({pArea.x, pArea.y});
  rect->SetSizeDelta({pArea.width, pArea.height});
  button->onClick.AddListener(pCallback);
  rect->gameObject()->SetActive(true);
}

void HyperText::HyperTextHitbox::Disable() {
  if (engine::RectTransform* rect = Rect.Get()) rect->gameObject()->SetActive(false);
  // Without this, a hitbox taken again from the pool would also fire the callback of its former
  // link.
  if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

// Being inactive is what marks a hitbox as free; one whose rectangle is gone is never handed out.
bool HyperText::HyperTextHitbox::IsFree() const {
  engine::RectTransform* rect = Rect.Get();
  return rect != nullptr && !rect->gameObject()->activeSelf();
}

HyperText::HyperText(engine::Text* pText, std::shared_ptr<library::IMainLoopUtility> pUtility)
    : text(pText), utility(std::move(pUtility)) {}

// Routines still waiting share the state, so they see the flag and stop without touching this
// object.
HyperText::~HyperText() { state->isDestroyed = true; }

void HyperText::SetText(const std::string& pText) {
  if (engine::Text* label = text.Get()) label->SetText(pText);
  Clear();
}

void HyperText::Clear() {
  ++state->generation;
  for (HyperTextHitbox& hitbox : hitboxes) hitbox.Disable();
}

void HyperText::Dispose() { state->isDestroyed = true; }

void HyperText::HyperLinkSubString(const std::string& pSubString, Callback pCallback) {
  if (!utility) return;
  // The generation is taken at the time of the request, so a later Clear makes the routine's value
  // stale.
  utility->StartRoutine(LinkRoutine(library::ToUtf16(pSubString), std::move(pCallback), state->generation));
}

engine::Routine HyperText::LinkRoutine(std::u16string pSubString, Callback pCallback, uint64_t pGeneration) {
  // The routine may outlive this object: it keeps the state and checks it before each use.
  const std::shared_ptr<State> keep = state;
  const engine::Ref<engine::Text> label = text;
  co_await engine::WaitForEndOfFrame{};
  const auto dropped = [&] { return keep->isDestroyed || keep->generation != pGeneration; };
  auto waiting = [&] {
    engine::Text* shown = label.Get();
    // A label that is hidden or has no visible characters yet has no usable positions, so the
    // routine keeps waiting unless it has been dropped or the label is gone.
    return !dropped() && shown != nullptr &&
           (!shown->gameObject()->activeInHierarchy() || shown->GetLayout().characterCountVisible == 0);
  };
  if (waiting()) {
    while (waiting()) co_await engine::WaitForNextFrame{};
    co_await engine::WaitForEndOfFrame{};
  }
  if (dropped() || label.Get() == nullptr) co_return;
  PlaceLinks(pSubString, pCallback);
}

void HyperText::PlaceLinks(const std::u16string& pSubString, const Callback& pCallback) {
  engine::Text* label = text.Get();
  if (label == nullptr || pSubString.empty()) return;
  const std::u16string shown = library::ToUtf16(label->text());
  const int length = static_cast<int>(pSubString.size());
  // The search resumes one unit after each match, so overlapping occurrences count: "aa" in "aaa"
  // is found at 0 and 1.
  for (size_t at = shown.find(pSubString); at != std::u16string::npos; at = shown.find(pSubString, at + 1)) {
    for (const Rect& area : GetHighlightArea(static_cast<int>(at), length, *label)) GetHitBox().Enable(area, pCallback);
  }
}

HyperText::HyperTextHitbox& HyperText::GetHitBox() {
  for (HyperTextHitbox& hitbox : hitboxes) {
    if (hitbox.IsFree()) return hitbox;
  }
  engine::GameObject* object = engine::GameObject::CreateUI(HITBOX_NAME);
  // Stays inactive until Enable, so the caller must enable the returned hitbox before asking for
  // another, or it gets the same one again.
  object->SetActive(false);
  object->transform()->SetParent(text.Get()->transform(), false);
  auto* image = object->AddComponent<engine::Image>();
  // The image is fully transparent but still a raycast target, which lets the button receive
  // presses without covering the text.
  image->SetColor({0, 0, 0, 0});
  image->SetRaycastTarget(true);
  auto* button = object->AddComponent<engine::Button>();
  hitboxes.push_back({dynamic_cast<engine::RectTransform*>(object->transform()), button});
  return hitboxes.back();
}

std::vector<Rect> HyperText::GetHighlightArea(int pIndex, int pLength, const engine::Text& pLabel) {
  std::vector<Rect> areas;
  const engine::TextLayout layout = pLabel.GetLayout();
  const int count = layout.characterCount();
  if (count - 1 < pIndex || pIndex < 0 || pLength <= 0) return areas;
  // A range that runs past the laid-out characters is cut at the last one.
  const int last = std::min(pIndex + pLength - 1, count - 1);
  int firstLine = -1;
  int lastLine = -1;
  for (int k = 0; k < layout.lineCount(); ++k) {
    if (layout.lines[static_cast<size_t>(k)].startCharIdx <= pIndex) firstLine = k;
    if (layout.lines[static_cast<size_t>(k)].startCharIdx <= last) lastLine = k;
  }
  if (lastLine < firstLine || firstLine < 0) return areas;

  engine::Vector2 pivot{0.5f, 0.5f};
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(pLabel.transform())) pivot = rect->pivot();
  float scale = 1;
  if (const auto* canvas = pLabel.gameObject()->GetComponentInParent<engine::Canvas>(true)) scale = canvas->scaleFactor();
  const float we = layout.extents.width;
  const float he = layout.extents.height;
  for (int k = firstLine; k <= lastLine; ++k) {
    const auto& line = layout.lines[static_cast<size_t>(k)];
    // Cuts the range to this line. With lines starting at 0, 10 and 20, index 8 and length 15 give
    // last = 22, and the parts are 8 to 9, 10 to 19 and 20 to 22.
    const int a = std::max(line.startCharIdx, pIndex);
    int b = last;
    if (k + 1 < layout.lineCount()) b = std::min(layout.lines[static_cast<size_t>(k + 1)].startCharIdx - 1, last);
    float top = std::numeric_limits<float>::lowest();
    for (int c = a; c <= b; ++c) top = std::max(top, layout.characters[static_cast<size_t>(c)].cursorPos.y);
    if (b < a) continue;  // a line that holds none of the characters
    const auto& ca = layout.characters[static_cast<size_t>(a)];
    const auto& cb = layout.characters[static_cast<size_t>(b)];
    // Takes the centre of the character and shifts it by the pivot: with an extent of 200 and a
    // pivot of 0 the shift is -100, with a pivot of 0.5 it is 0.
    const float xa = ca.cursorPos.x + ca.charWidth * 0.5f + we * (pivot.x - 0.5f);
    const float xb = cb.cursorPos.x + cb.charWidth * 0.5f + we * (pivot.x - 0.5f);
    const float cy = top - line.height * 0.5f + he * (pivot.y - 0.5f);
    // The width runs from the left edge of the first character to the right edge of the last: two
    // characters 10 wide at 0 and 30 have centres 5 and 35, giving 5 + 30 + 5 = 40 around 20.
    // Dividing by the canvas scale turns layout units into those of the rectangle.
    areas.push_back({(xa + xb) * 0.5f / scale, cy / scale, (ca.charWidth * 0.5f + (xb - xa) + cb.charWidth * 0.5f) / scale,
                     line.height / scale});
  }
  return areas;
}

}  // namespace vyk::quillon
