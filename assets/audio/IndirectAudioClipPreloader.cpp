/*
 * Loads the clips of one id in sequence and shares the result among its requesters. LoadClips
 * finds or creates the record and AddRequest either answers at once, joins the running load or
 * starts one; PreloadClip and OnClipLoaded then call each other, clip by clip, until Answer
 * reports the outcome. The request count decides when Unload may release clips, and the generation
 * number separates a running load from a cancelled one.
 */
#include "assets/audio/IndirectAudioClipPreloader.h"

#include <algorithm>
#include <utility>

namespace vyk::quillon {

using Load = IndirectAudioClipPreloader::IndirectAudioClipLoad;

Load::IndirectAudioClipLoad(std::string pId, std::vector<IndirectAudioClip> pClipsToLoad)
    : ClipsToLoad_(std::move(pClipsToLoad)), Id_(std::move(pId)) {}

void Load::AddRequest(PreloadResultCallback pCallback) {
  ++Requests_;
  // The count is already raised here, so a callback that gives its request back at once leaves it
  // balanced.
  if (isLoaded_) {
    if (pCallback) pCallback(true);
    return;
  }
  if (Requests_ == 1) {
    // Every earlier request was removed: load again from the first clip.
    if (pCallback) _loadedCallbacks.push_back(std::move(pCallback));
    // A load still in flight is simply joined; starting again would take a second reference on its
    // clips.
    if (!inFlight) {
      if (isFailed_ || _loadIndex >= 0) {
        // Give back what the earlier attempt holds before starting over.
        for (int32_t i = _loadIndex; i >= 0; --i) ClipsToLoad_[static_cast<size_t>(i)].Unload();
        _loadIndex = -1;
      }
      isFailed_ = false;
      PreloadClip(0);
    }
    return;
  }
  if (isFailed_) {
    // A failed record never loads again by itself: answer now rather than never.
    if (pCallback) pCallback(false);
    return;
  }
  if (pCallback) _loadedCallbacks.push_back(std::move(pCallback));
}

// Past the last index the record counts as loaded, so an empty clip list succeeds immediately.
void Load::PreloadClip(int32_t pIndex) {
  if (pIndex < static_cast<int32_t>(ClipsToLoad_.size())) {
    _loadIndex = pIndex;
    inFlight = true;
    const uint64_t started = generation;
    std::weak_ptr<Load> weak = weak_from_this();
    // Shared with the completion because LoadAsync may finish before it returns. By then a nested
    // PreloadClip may have stored its own routine, which the assignment below must not overwrite.
    auto completed = std::make_shared<bool>(false);
    auto routine = ClipsToLoad_[static_cast<size_t>(pIndex)].LoadAsync(
        [weak, pIndex, started, completed](std::shared_ptr<engine::AudioClip> pClip) {
          auto self = weak.lock();
          if (!self || self->generation != started) return;
          *completed = true;
          self->OnClipLoaded(pIndex, pClip);
        });
    // A completion inside LoadAsync has already moved on (and may have started the next load).
    if (!*completed) _currentRoutine = routine;
    return;
  }
  isLoaded_ = true;
  Answer(true);
}

void Load::OnClipLoaded(int32_t pIndex, const std::shared_ptr<engine::AudioClip>& pClip) {
  _currentRoutine = {};
  inFlight = false;
  if (pClip) {
    PreloadClip(pIndex + 1);
    return;
  }
  // The missing clip holds no reference.
  _loadIndex = pIndex - 1;
  isLoaded_ = false;
  isFailed_ = true;
  Answer(false);
}

void Load::Answer(bool pSuccess) {
  // The list is moved out first, so a callback that adds a request cannot change the list being
  // walked.
  auto callbacks = std::move(_loadedCallbacks);
  _loadedCallbacks.clear();
  for (auto& callback : callbacks) callback(pSuccess);
}

bool Load::Unload() {
  if (Requests_ > 0) return false;
  ++generation;
  if (inFlight) {
    if (_currentRoutine) ClipsToLoad_[static_cast<size_t>(_loadIndex)].CancelAsynLoadRequest(_currentRoutine);
    _currentRoutine = {};
    inFlight = false;
    // The cancelled clip is left out of the release loop. Cancelling at index 2 leaves 1, so clips
    // 1 and 0 are unloaded.
    --_loadIndex;
  }
  for (int32_t i = _loadIndex; i >= 0; --i) ClipsToLoad_[static_cast<size_t>(i)].Unload();
  _loadIndex = -1;
  isLoaded_ = false;
  isFailed_ = false;
  _loadedCallbacks.clear();
  return true;
}

void IndirectAudioClipPreloader::LoadClips(const std::string& pId, PreloadResultCallback pCallback,
                                           std::vector<IndirectAudioClip> pClipsToLoad) {
  if (auto found = _data.find(pId); found != _data.end()) {
    // This copy keeps the record alive if a callback removes the last reference and erases it from
    // the map. The clips passed for a known id are ignored.
    auto record = found->second;
    record->AddRequest(std::move(pCallback));
    return;
  }
  // Stored before it loads, so that a callback asking for the id inside the load finds it.
  auto record = std::make_shared<Load>(pId, std::move(pClipsToLoad));
  _data.emplace(pId, record);
  order.push_back(pId);
  record->AddRequest(std::move(pCallback));
}

void IndirectAudioClipPreloader::RemoveReference(const std::string& pId) {
  auto found = _data.find(pId);
  if (found == _data.end()) return;
  auto record = found->second;
  record->RemoveReference();
  if (AutoUnload && record->Requests() < 1 && record->Unload()) {
    _data.erase(pId);
    order.erase(std::remove(order.begin(), order.end(), pId), order.end());
  }
}

void IndirectAudioClipPreloader::UnloadClips() {
  // Ids are collected first because erasing from order would invalidate the loop over it.
  std::vector<std::string> unloaded;
  for (const auto& id : order) {
    if (_data.at(id)->Unload()) unloaded.push_back(id);
  }
  for (auto it = unloaded.rbegin(); it != unloaded.rend(); ++it) {
    _data.erase(*it);
    order.erase(std::remove(order.begin(), order.end(), *it), order.end());
  }
}

bool IndirectAudioClipPreloader::IsPreloaded(const std::string& pId) const {
  auto found = _data.find(pId);
  return found != _data.end() && found->second->isLoaded();
}

std::shared_ptr<Load> IndirectAudioClipPreloader::Record(const std::string& pId) const {
  auto found = _data.find(pId);
  return found == _data.end() ? nullptr : found->second;
}

}  // namespace vyk::quillon
