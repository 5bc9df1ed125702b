#pragma once
// IndirectAudioClipPreloader: the clips of audio events, loaded once per preload id (an event's
// name) and shared by every request for that id through a request count.
//
// IndirectAudioClipLoad is the record of one id: it loads its clips one after another through
// their indirect references (each load holds one reference on its clip) and tells every waiting
// requester the outcome once: true when the last clip arrived, false as soon as one is missing.
//
// Guarantees:
//   - A record made when its clips are already loaded finishes inside its constructor: the first
//     callback runs before LoadClips returns. A request on a loaded record is answered true at
//     once; on a failed record false at once (a failed record never loads again by itself). The
//     first request after all requests were removed starts the load again from the first clip.
//   - Unload releases nothing while a request is left; otherwise it cancels the clip load in
//     flight (its completion never runs) and releases the clips loaded so far, last first.
//     Callbacks still waiting are dropped unanswered (nobody asks for them any more).
//   - RemoveReference with AutoUnload (the default) unloads and drops a record at its last
//     request; without it the record stays until UnloadClips.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Coroutine.h"

namespace vyk::quillon {

class IndirectAudioClipPreloader {
 public:
  using PreloadResultCallback = std::function<void(bool)>;

  class IndirectAudioClipLoad : public std::enable_shared_from_this<IndirectAudioClipLoad> {
   public:
    void AddRequest(PreloadResultCallback pCallback);
    void RemoveReference() { --Requests_; }
    bool Unload();
    const std::string& Id() const { return Id_; }
    int32_t Requests() const { return Requests_; }
    bool isLoaded() const { return isLoaded_; }
    bool isFailed() const { return isFailed_; }
    // The clip being loaded or loaded last; -1 when none.
    int32_t LoadIndex() const { return _loadIndex; }
    bool IsLoading() const { return inFlight; }
    const std::vector<IndirectAudioClip>& ClipsToLoad() const { return ClipsToLoad_; }

    IndirectAudioClipLoad(std::string pId, std::vector<IndirectAudioClip> pClipsToLoad);

   private:
    void PreloadClip(int32_t pIndex);
    void OnClipLoaded(int32_t pIndex, const std::shared_ptr<engine::AudioClip>& pClip);
    void Answer(bool pSuccess);

    std::vector<IndirectAudioClip> ClipsToLoad_;
    std::string Id_;
    int32_t _loadIndex = -1;
    int32_t Requests_ = 0;
    engine::Coroutine _currentRoutine;
    bool inFlight = false;
    std::vector<PreloadResultCallback> _loadedCallbacks;
    bool isLoaded_ = false;
    bool isFailed_ = false;
    // Bumped by Unload: completions of loads started before it are ignored.
    uint64_t generation = 0;
  };

  void LoadClips(const std::string& pId, PreloadResultCallback pCallback, std::vector<IndirectAudioClip> pClipsToLoad);
  void RemoveReference(const std::string& pId);
  void UnloadClips();
  bool HasData(const std::string& pId) const { return _data.count(pId) > 0; }
  bool IsPreloaded(const std::string& pId) const;
  std::shared_ptr<IndirectAudioClipLoad> Record(const std::string& pId) const;

  bool AutoUnload = true;

 private:
  std::unordered_map<std::string, std::shared_ptr<IndirectAudioClipLoad>> _data;
  // Ids in creation order, so that UnloadClips walks them the same way every time.
  std::vector<std::string> order;
};

}  // namespace vyk::quillon
