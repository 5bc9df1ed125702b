/*
 * Steps the raising and taking down of a scaffold as queued runs, and adds a one-clip variant and
 * a preview of the piece delays. StartConstruction and FinishConstruction wrap the pieces
 * collected in Awake into a run, which EnqueueAnimation makes current or lets wait.
 * EnqueueAnimation also switches the scaffold's Update on; each frame then moves the run by one
 * step, and the last step calls back into OnPlayerFinished, which sets the final visibility and
 * takes up the waiting run. Engine objects are held as refs and checked before use, so a piece may
 * vanish during a run.
 */
#include "base/scene/ConstructionAnimation.h"

#include <algorithm>
#include <utility>

#include "app/runtime/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

void SetRenderersEnabled(const std::vector<engine::Ref<engine::Renderer>>& pRenderers, bool pEnabled) {
  for (const auto& renderer : pRenderers) {
    if (engine::Renderer* target = renderer.Get()) target->SetEnabled(pEnabled);
  }
}

// Includes renderers on inactive objects, so parts that are switched off at creation are still
// covered later. A null object gives an empty list.
std::vector<engine::Ref<engine::Renderer>> RenderersUnder(engine::GameObject* pObject) {
  std::vector<engine::Ref<engine::Renderer>> found;
  if (pObject == nullptr) return found;
  for (engine::Renderer* renderer : pObject->GetComponentsInChildren<engine::Renderer>(true)) found.emplace_back(renderer);
  return found;
}

// The clip jumped to its end: stopped, played, put at its length (so it ends on the next step).
void PlayFromEnd(engine::Animation& pAnimation, const char* pClip) {
  const engine::AnimationClip* clip = pAnimation.GetClip(pClip);
  // A missing clip leaves whatever is playing untouched, since the check comes before Stop.
  if (clip == nullptr) return;
  pAnimation.Stop();
  pAnimation.Play(pClip);
  pAnimation.SetTime(clip->length);
}

// The key that starts the delay preview over.
constexpr auto RESET_KEY = static_cast<engine::KeyCode>('r');

}  // namespace

// --- one run of a scaffold -----------------------------------------------------------------------

AnimationStateHandler::AnimationStateHandler(bool pIsStarting, bool pIsImmediate, engine::Animation* pCraneAnimation,
                                             engine::GameObject* pDustParticle, std::vector<AnimationDelayPair> pAnimationDelays,
                                             library::ITime* pTime)
    : animationDelays(std::move(pAnimationDelays)),
      craneAnimation(pCraneAnimation),
      dustParticle(pDustParticle),
      time(pTime),
      isStarting(pIsStarting),
      isImmediate(pIsImmediate) {}

float AnimationStateHandler::Now() const { return (time != nullptr ? *time : library::Time::Default()).RealTime(); }

void AnimationStateHandler::Update() {
  // One state is handled per call, so a new state takes effect on the next frame. Even a run with
  // nothing to wait for needs three updates: Start, Playing, Finished.
  switch (internalState) {
    case State::Start: StartStep(); break;
    case State::Playing: PlayingStep(); break;
    case State::Finished: OnAnimationFinished(); break;
    case State::Nothing: break;
  }
}

void AnimationStateHandler::OnAnimationFinished() {
  // The state is cleared and the callback moved to a local before the call, because the callback
  // makes the scaffold drop this run and may start another. A second call finds no callback and
  // does nothing.
  internalState = State::Nothing;
  std::function<void()> finished = std::move(AnimatioFinished);
  // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly.
  AnimatioFinished = nullptr;
  if (finished) finished();
}

void AnimationStateHandler::StartStep() {
  startTimestamp = Now();
  animationIndex = 0;
  if (engine::Animation* crane = craneAnimation.Get()) {
    if (isStarting) {
      crane->Play(START_CLIP);
      // Queued behind the start clip, so the crane leaves START_CLIP by itself; PlayingStep waits
      // for exactly that.
      crane->CrossFadeQueued(LOOP_CLIP, CROSS_FADE_SECONDS);
    } else {
      crane->CrossFade(END_CLIP, CROSS_FADE_SECONDS);
    }
  }
  if (isImmediate) {
    const char* clipName = isStarting ? START_CLIP : END_CLIP;
    for (const AnimationDelayPair& pair : animationDelays) {
      engine::Animation* animation = pair.animation.Get();
      if (animation == nullptr) continue;
      const engine::AnimationClip* clip = animation->GetClip(clipName);
      // Poses the piece as it looks at the end of the clip without playing it.
      if (clip != nullptr) animation->SampleClip(clipName, clip->length);
    }
    // Marks every piece as started, so PlayingStep has none left to play. An immediate start still
    // waits for the minimum time and the crane.
    animationIndex = static_cast<int32_t>(animationDelays.size());
  }
  if (engine::GameObject* dust = dustParticle.Get()) dust->SetActive(true);
  internalState = State::Playing;
  for (const AnimationDelayPair& pair : animationDelays) {
    // Applies to both kinds of run. A normal start turns the renderers on again piece by piece,
    // while an immediate start leaves them off until OnPlayerFinished shows them. In a finish the
    // pieces vanish at once and the crane plays on.
    if (engine::Renderer* renderer = pair.curRenderer.Get()) renderer->SetEnabled(false);
  }
}

void AnimationStateHandler::PlayingStep() {
  engine::Animation* crane = craneAnimation.Get();
  if (!isStarting) {
    // StartStep switched the dust on one update earlier, so in a finish it is active just for that
    // short moment.
    if (engine::GameObject* dust = dustParticle.Get()) dust->SetActive(false);
    if (crane == nullptr || !crane->IsPlaying(END_CLIP)) internalState = State::Finished;
    return;
  }
  const float elapsed = Now() - startTimestamp;
  const auto count = static_cast<int32_t>(animationDelays.size());
  // Relies on the list being sorted by delay, as the loop stops at the first piece that is not
  // due. With delays 0, 0.5, 0.5 and 1.2 and 0.6 s elapsed, the first three start in this call and
  // the index stops at 3.
  while (animationIndex < count && elapsed >= animationDelays[static_cast<size_t>(animationIndex)].delay) {
    const AnimationDelayPair& pair = animationDelays[static_cast<size_t>(animationIndex)];
    if (engine::Animation* animation = pair.animation.Get()) animation->Play(START_CLIP);
    if (engine::Renderer* renderer = pair.curRenderer.Get()) renderer->SetEnabled(true);
    ++animationIndex;
  }
  if (animationIndex < count) return;
  animationAllEnded = true;
  startEndAnim = true;
  // Pieces, minimum time and crane must all be done. If the last delay is 1 s, the run lasts
  // beyond 3.5 s; if it is 5 s, the pieces hold it until then. A missing crane does not block the
  // end.
  if (elapsed > MINIMUM_START_SECONDS && (crane == nullptr || !crane->IsPlaying(START_CLIP))) internalState = State::Finished;
}

// --- the scaffold --------------------------------------------------------------------------------

void ConstructionAnimationHandler::Awake() {
  delayedAnimations.clear();
  for (ConstructionAnimationDelay* delay : gameObject()->GetComponentsInChildren<ConstructionAnimationDelay>(true)) {
    auto* animation = delay->gameObject()->GetComponent<engine::Animation>();
    // A piece without an animation is left out of the runs; one without a renderer stays in, since
    // its renderer ref is checked at each use.
    if (animation == nullptr) continue;
    delayedAnimations.push_back(AnimationDelayPair{animation, delay->Delay(), delay->gameObject()->GetComponent<engine::Renderer>()});
  }
  // The order PlayingStep depends on. The stable sort keeps pieces with equal delays in the order
  // they were found.
  std::stable_sort(delayedAnimations.begin(), delayedAnimations.end(),
                   [](const AnimationDelayPair& a, const AnimationDelayPair& b) { return a.delay < b.delay; });
  renderers = RenderersUnder(gameObject());
  particleRenderers = RenderersUnder(dustParticle.Get());
  DisplayAnimatedArtifacts(false);
  // No run exists yet, so Update stays off until EnqueueAnimation turns it on.
  SetEnabled(false);
}

void ConstructionAnimationHandler::Update() {
  // Kept alive here: the run may end, and the scaffold drop it, inside its own step.
  const std::shared_ptr<AnimationStateHandler> player = currentAnimationPlayer;
  if (player) player->Update();
}

void ConstructionAnimationHandler::StartConstruction(bool pImmediate) {
  // Takes back an earlier request to finish: OnPlayerFinished no longer destroys the scaffold when
  // the current run ends.
  deleteConstruction = false;
  scaffoldingCanBeDeleted = true;
  DisplayParticleRenderes(true);
  EnqueueAnimation(std::make_shared<AnimationStateHandler>(true, pImmediate, craneAnimation.Get(), dustParticle.Get(),
                                                           delayedAnimations, Time));
}

void ConstructionAnimationHandler::FinishConstruction(bool pImmediate) {
  if (!scaffoldingCanBeDeleted) return;
  // Off the slot, so that the slot no longer finds these visuals among its children.
  transform()->SetParent(nullptr, true);
  deleteConstruction = true;
  // Shows the renderers for a played finish. The run's first step hides the pieces again, so what
  // stays visible is the rest, such as a crane that is not itself a piece.
  DisplayAnimatedArtifacts(!pImmediate);
  if (pImmediate) {
    // With a run still going the object has to live on, hidden, until that run ends;
    // OnPlayerFinished then destroys it because deleteConstruction is set.
    if (!currentAnimationPlayer) engine::Destroy(gameObject());
    return;
  }
  EnqueueAnimation(std::make_shared<AnimationStateHandler>(false, false, craneAnimation.Get(), dustParticle.Get(),
                                                           delayedAnimations, Time));
}

void ConstructionAnimationHandler::DisplayAnimatedArtifacts(bool pShow) { SetRenderersEnabled(renderers, pShow); }

void ConstructionAnimationHandler::DisplayParticleRenderes(bool pShow) { SetRenderersEnabled(particleRenderers, pShow); }

void ConstructionAnimationHandler::StartUpdateFX() {
  if (engine::GameObject* particle = upgradeParticle.Get()) particle->SetActive(true);
}

void ConstructionAnimationHandler::ActivateMaxLevelVFX() {
  if (engine::GameObject* particle = maxLevelParticle.Get()) particle->SetActive(true);
}

void ConstructionAnimationHandler::EnqueueAnimation(std::shared_ptr<AnimationStateHandler> pPlayer) {
  if (!pPlayer) return;
  if (!currentAnimationPlayer) {
    currentAnimationPlayer = std::move(pPlayer);
    currentAnimationPlayer->Start();
    // Set before the first Update, as Start merely changes the state and cannot finish the run by
    // itself.
    currentAnimationPlayer->AnimatioFinished = [this] { OnPlayerFinished(); };
    SetEnabled(true);
    return;
  }
  // The waiting run gives way to any newer request, even one that is then dropped. If a start is
  // playing, a finish is waiting and another start arrives, the finish is cancelled, the new start
  // is dropped and nothing waits.
  if (nextAnimationPlayer) {
    nextAnimationPlayer->Cancel();
    nextAnimationPlayer.reset();
  }
  // A run of the kind already playing is dropped.
  if (pPlayer->IsStartAnimation() != currentAnimationPlayer->IsStartAnimation()) nextAnimationPlayer = std::move(pPlayer);
}

void ConstructionAnimationHandler::OnPlayerFinished() {
  // Read first, because the player is released further down.
  const bool started = currentAnimationPlayer && currentAnimationPlayer->IsStartAnimation();
  gameObject()->SetActive(started);
  DisplayAnimatedArtifacts(started);
  // Has to precede the EnqueueAnimation call below, which switches Update on again for the next
  // run; the other way round, that run would never be stepped.
  SetEnabled(false);
  // The slot must be free before the waiting run is handed over, or EnqueueAnimation would treat
  // that run as one more to wait.
  currentAnimationPlayer.reset();
  if (nextAnimationPlayer) {
    std::shared_ptr<AnimationStateHandler> next = std::move(nextAnimationPlayer);
    nextAnimationPlayer.reset();
    EnqueueAnimation(std::move(next));
  }
  if (deleteConstruction && scaffoldingCanBeDeleted) engine::Destroy(gameObject());
}

// --- the single-animation variant ----------------------------------------------------------------

void BuildingConstructionAnimationHandler::JumpToEnd(const char* pClip) {
  if (engine::Animation* animation = constructionAnimation.Get()) PlayFromEnd(*animation, pClip);
}

void BuildingConstructionAnimationHandler::StartConstruction(bool pImmediate) {
  engine::Animation* animation = constructionAnimation.Get();
  if (animation == nullptr) return;
  if (engine::ParticleSystem* particles = constructionFinishedParticles.Get()) particles->emission.enabled = true;
  // An earlier finish leaves this object inactive, so it is switched on before its clip is played.
  animation->gameObject()->SetActive(true);
  if (pImmediate || !isActiveAndEnabled()) {
    JumpToEnd(START_CLIP);
  } else {
    animation->Play(START_CLIP);
  }
}

void BuildingConstructionAnimationHandler::FinishConstruction(bool pImmediate) {
  engine::Animation* animation = constructionAnimation.Get();
  engine::ParticleSystem* particles = constructionFinishedParticles.Get();
  // A finish needs both the animation and the particles and does nothing if either is missing,
  // whereas a start gets by without particles.
  if (animation == nullptr || particles == nullptr) return;
  // An inactive component takes the immediate path as well, so the coroutine at the end is started
  // just on an active one.
  if (pImmediate || !isActiveAndEnabled()) {
    JumpToEnd(FINISH_CLIP);
    particles->emission.enabled = false;
    animation->gameObject()->SetActive(false);
    return;
  }
  particles->emission.enabled = true;
  animation->gameObject()->SetActive(true);
  particles->Play(true);
  animation->Play(FINISH_CLIP);
  StartCoroutine(DeactivateLater());
}

engine::Routine BuildingConstructionAnimationHandler::DeactivateLater() {
  co_await engine::WaitForSeconds{DEACTIVATE_DELAY_SECONDS};
  // The ref is read again after the wait, since the animation may have been destroyed in the
  // meantime.
  if (engine::Animation* animation = constructionAnimation.Get()) animation->gameObject()->SetActive(false);
}

void BuildingConstructionAnimationHandler::DisplayAnimatedArtifacts(bool pShow) {
  if (engine::ParticleSystem* particles = constructionFinishedParticles.Get()) particles->emission.enabled = pShow;
  if (engine::Animation* animation = constructionAnimation.Get()) animation->gameObject()->SetActive(pShow);
}

// --- the delay preview ---------------------------------------------------------------------------

void BuildingConstructionTest::Start() {
  delays.clear();
  // Pieces on inactive objects are included too.
  for (ConstructionAnimationDelay* delay : gameObject()->GetComponentsInChildren<ConstructionAnimationDelay>(true)) delays.emplace_back(delay);
  ResetPreview();
}

void BuildingConstructionTest::ResetPreview() {
  delayTimer = 0;
  alreadyPlayed = false;
  for (const auto& delay : delays) {
    ConstructionAnimationDelay* target = delay.Get();
    if (target == nullptr) continue;
    if (auto* renderer = target->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    // The enabled flag of each delay component means "still to be shown". Update clears it once
    // the piece has played, and setting it here makes the piece due again.
    target->SetEnabled(true);
  }
}

void BuildingConstructionTest::Update() {
  // Handled before the timer advances, so the frame of the key press already counts as the first
  // frame of the new preview.
  if (engine::Input::GetKeyDown(RESET_KEY)) ResetPreview();
  delayTimer += gameObject()->engine().time().deltaTime();
  for (const auto& delay : delays) {
    ConstructionAnimationDelay* target = delay.Get();
    // A piece appears once the timer has gone past its delay: with a delay of 0.5 it waits at 0.48
    // and plays at 0.51. Pieces already shown are skipped through their cleared enabled flag, so
    // each plays once per preview.
    if (target == nullptr || !target->enabled() || target->Delay() >= delayTimer) continue;
    if (auto* renderer = target->gameObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
    if (auto* animation = target->gameObject()->GetComponent<engine::Animation>()) animation->Play();
    target->SetEnabled(false);
    alreadyPlayed = true;
  }
}

}  // namespace vyk::quillon
