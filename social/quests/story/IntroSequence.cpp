/*
 * Plays story panels one after another, with currentIndex and isPlaying as the state the methods
 * share. ShowNext starts PanelRoutine, which swaps the shown panel, plays its animation and waits
 * for it to stop; meanwhile Update drives the brightness and turns the player's input into an
 * early stop of that animation. currentIndex runs from -1 (nothing shown yet) through the panel
 * indices up to the panel count, which SkipAll sets as the end mark. ResetState brings it back to
 * -1, and BuildScene assembles a scene that the component can play.
 */
#include "social/quests/story/IntroSequence.h"

#include <algorithm>
#include <string>

#include "base/ambience/rendering/PostRenderer.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

namespace {

engine::Ref<IntroSequence>& InstanceRef() {
  static engine::Ref<IntroSequence> instance;
  return instance;
}

constexpr int PRIMARY_MOUSE_BUTTON = 0;
constexpr float DEBUG_PANEL_PAUSE_SECONDS = 1.0f;

}  // namespace

IntroSequence* IntroSequence::Instance() { return InstanceRef().Get(); }

void IntroSequence::Awake() {
  InstanceRef() = engine::Ref<IntroSequence>(this);
  // Added to an object that already holds its panels: they are found among its children.
  if (Panels.empty()) FindAnimationsInChildren();
}

void IntroSequence::OnDestroy() {
  // A newer intro may have taken the slot in its Awake; the check keeps an older one that is
  // destroyed later from emptying it.
  if (InstanceRef().Get() == this) InstanceRef() = engine::Ref<IntroSequence>();
}

// Gives null outside 0..N-1, so callers may pass currentIndex as it is, including -1 before the
// first panel and N after SkipAll.
engine::Animation* IntroSequence::PanelAt(int32_t pIndex) const {
  if (pIndex < 0 || pIndex >= PanelCount()) return nullptr;
  return Panels[static_cast<size_t>(pIndex)].Get();
}

std::shared_ptr<engine::Material> IntroSequence::MaterialOfCamera(int32_t pIndex) const {
  if (pIndex < 0 || pIndex >= static_cast<int32_t>(curCameras.size())) return nullptr;
  engine::Camera* camera = curCameras[static_cast<size_t>(pIndex)].Get();
  PostRenderer* pass = camera ? camera->GetComponent<PostRenderer>() : nullptr;
  return pass ? pass->_material : nullptr;
}

void IntroSequence::SetPanelActive(int32_t pIndex, bool pActive) {
  if (engine::Animation* panel = PanelAt(pIndex)) panel->gameObject()->SetActive(pActive);
}

void IntroSequence::Start() {
  ChangeMatProperties(0);
  targetMaterial = MaterialOfCamera(0);
  // A panel shown before this first frame stays shown.
  for (int32_t i = 0; i < PanelCount(); ++i) {
    if (i != currentIndex) SetPanelActive(i, false);
  }
}

// With 3 panels: 3 at index -1, 2 at index 0, 0 at index 2; after SkipAll the index is 3 and the
// raw result of -1 is raised to 0.
int32_t IntroSequence::GetRemainingPanelCount() const { return std::max(0, PanelCount() - 1 - currentIndex); }

bool IntroSequence::ShowNext() {
  const int32_t next = currentIndex + 1;
  if (next > PanelCount() - 1) return false;
  // The routine of the panel before ends here: it must not end the new panel's play.
  StopCoroutine(panelRoutine);
  panelRoutine = StartCoroutine(PanelRoutine(next));
  onShowNext.Invoke();
  ChangeMatProperties(next);
  return true;
}

engine::Routine IntroSequence::PanelRoutine(int32_t pIndex) {
  // An index past either end is clamped; the inner max keeps the upper bound at 0 when there are
  // no panels, since std::clamp needs its low bound not above the high one.
  const int32_t index = std::clamp(pIndex, 0, std::max(0, PanelCount() - 1));
  if (index == currentIndex) co_return;
  isPlaying = true;
  if (currentIndex != -1) SetPanelActive(currentIndex, false);
  currentIndex = index;
  // Held as a Ref across the waits: a panel destroyed meanwhile reads as null and ends the loop
  // below.
  engine::Ref<engine::Animation> panel(PanelAt(index));
  if (engine::Animation* animation = panel.Get()) {
    animation->gameObject()->SetActive(true);
    animation->Stop();
    animation->Rewind();
    // Puts the rewound first frame on the objects at once, so a panel that was played before does
    // not start from the pose it stopped in.
    animation->Sample();
    animation->Play();
  }
  while (panel.Get() != nullptr && panel.Get()->isPlaying()) co_await engine::WaitForNextFrame{};
  co_await engine::WaitForSeconds{EndDelay};
  isPlaying = false;
}

void IntroSequence::Update() {
  if (!isPlaying) return;
  if (targetMaterial && currentIndex >= 0 && currentIndex < static_cast<int32_t>(controlMats.size())) {
    if (engine::GameObject* control = controlMats[static_cast<size_t>(currentIndex)].Get()) {
      targetMaterial->SetFloat(BRIGHTNESS_PROPERTY, control->transform()->localPosition().x);
    }
  }
  const bool cut = engine::Input::GetMouseButtonUp(PRIMARY_MOUSE_BUTTON) || engine::Input::touchCount() > 0 ||
                   engine::Input::GetKeyDown(engine::KeyCode::Escape);
  if (!cut) return;
  // Stopping the animation is enough: PanelRoutine sees it at its next check and goes on to its
  // end delay, so clearing isPlaying is left to the routine.
  if (engine::Animation* panel = PanelAt(currentIndex)) panel->Stop();
}

void IntroSequence::ChangeMatProperties(int32_t pIndex) {
  const auto material = MaterialOfCamera(pIndex);
  if (!material || pIndex < 0 || pIndex >= static_cast<int32_t>(tintColor.size())) return;
  const engine::Color32 tint = tintColor[static_cast<size_t>(pIndex)];
  // Color32 holds bytes while the material gets fractions: 255 gives 1.0 and 128 about 0.502. The
  // float divisor matters, as integer division would leave only 0 or 1.
  material->SetColor(TINT_PROPERTY, engine::Color{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f});
}

void IntroSequence::SkipAll() {
  if (engine::Animation* panel = PanelAt(currentIndex)) panel->Stop();
  currentIndex = PanelCount();
  isPlaying = false;
  // A listener of onSkipAll may destroy this intro; the Ref tells whether its object is still
  // there to deactivate.
  const engine::Ref<IntroSequence> self(this);
  onSkipAll.Invoke();
  if (self.Get() != nullptr) gameObject()->SetActive(false);
}

void IntroSequence::ResetState() {
  // Stopping the routines first keeps a waiting PanelRoutine from changing the state later; with
  // the index back at -1, ShowNext starts again at panel 0.
  StopAllCoroutines();
  for (int32_t i = 0; i < PanelCount(); ++i) SetPanelActive(i, false);
  isPlaying = false;
  currentIndex = -1;
}

engine::Routine IntroSequence::DebugPlayRoutine() {
  const engine::Ref<IntroSequence> self(this);
  co_await engine::WaitForSeconds{DEBUG_PANEL_PAUSE_SECONDS};
  while (self.Get() != nullptr && self.Get()->ShowNext()) {
    while (self.Get() != nullptr && self.Get()->IsPlaying()) co_await engine::WaitForNextFrame{};
    co_await engine::WaitForSeconds{DEBUG_PANEL_PAUSE_SECONDS};
  }
}

void IntroSequence::FindAnimationsInChildren() {
  Panels.clear();
  for (engine::Animation* animation : gameObject()->GetComponentsInChildren<engine::Animation>(true)) {
    Panels.emplace_back(animation);
  }
}

IntroSequence* IntroSequence::BuildScene(engine::GameObject* pRoot, int32_t pPanelCount, float pPanelSeconds) {
  // Added before the loop makes any panel, so the child search in Awake does not find those
  // panels, and each enters the list once, in step with its control, camera and tint.
  auto* intro = pRoot->AddComponent<IntroSequence>();
  for (int32_t i = 0; i < pPanelCount; ++i) {
    const std::string suffix = std::to_string(i);
    engine::GameObject* panel = engine::GameObject::Create("Panel" + suffix);
    panel->transform()->SetParent(pRoot->transform(), false);
    auto* animation = panel->AddComponent<engine::Animation>();
    animation->clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"Panel" + suffix, pPanelSeconds, false});
    animation->AddClip(animation->clip, animation->clip->name);
    engine::GameObject* control = engine::GameObject::Create("Control" + suffix);
    control->transform()->SetParent(panel->transform(), false);
    control->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::GameObject* view = engine::GameObject::Create("Camera" + suffix);
    view->transform()->SetParent(panel->transform(), false);
    auto* camera = view->AddComponent<engine::Camera>();
    auto* pass = view->AddComponent<PostRenderer>();
    pass->_material = std::make_shared<engine::Material>("IntroPanel" + suffix);
    intro->Panels.emplace_back(animation);
    intro->controlMats.emplace_back(control);
    intro->curCameras.emplace_back(camera);
    intro->tintColor.push_back(engine::Color32{255, 255, 255, 255});
  }
  // The skip control over the panels ends the whole intro.
  engine::GameObject* overlay = engine::GameObject::CreateUI(SKIP_CANVAS_NAME);
  overlay->transform()->SetParent(pRoot->transform(), false);
  overlay->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  engine::GameObject* skip = engine::GameObject::CreateUI(SKIP_BUTTON_NAME);
  skip->transform()->SetParent(overlay->transform(), false);
  skip->AddComponent<engine::Image>();
  skip->AddComponent<AshButton>()->onClick.AddPersistentListener(intro, [](IntroSequence& pIntro) { pIntro.SkipAll(); });
  return intro;
}

}  // namespace vyk::quillon
