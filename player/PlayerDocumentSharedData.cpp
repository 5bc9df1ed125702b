/*
 * Holds the merged document and runs the callbacks registered per section. A merge works in two
 * phases: sections are copied into the held object first, then callbacks run for the requested
 * names, so a callback for one section already sees the others updated. Callbacks may call back
 * into this class, which is why the second phase works on copies.
 */
#include "player/PlayerDocumentSharedData.h"

#include <stdexcept>

#include "log/Debug.h"

namespace vyk::quillon {

void PlayerDocumentSharedDataInternal::RegisterForSectionChange(const std::string& pSectionKey,
                                                                const SectionCallback& pCallback,
                                                                bool pInvokeImmediately) {
  // Added before the immediate call, so the callback can already unregister itself there.
  // Duplicates are kept and run once per registration.
  playerDocumentChangeEvents[pSectionKey].push_back(pCallback);
  if (pInvokeImmediately && playerDocument) pCallback(playerDocument);
}

void PlayerDocumentSharedDataInternal::UnregisterForSectionChange(const std::string& pSectionKey,
                                                                  const SectionCallback& pCallback) {
  auto entry = playerDocumentChangeEvents.find(pSectionKey);
  if (entry == playerDocumentChangeEvents.end()) return;
  auto& list = entry->second;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it == pCallback) {
      // A reverse iterator's base() lies one element further on, hence the std::next. Removing A
      // from [A, B, A] erases index 2 and leaves [A, B].
      list.erase(std::next(it).base());
      return;
    }
  }
}

std::shared_ptr<PlayerBaseDocumentDTOProto> PlayerDocumentSharedDataInternal::UpdatePlayerDocument(
    const std::vector<std::string>& pSections, std::shared_ptr<PlayerBaseDocumentDTOProto> pUpdated) {
  if (playerDocument) {
    // Check first, so a reply without a document changes nothing.
    std::vector<const Sections::Entry*> known;
    for (const auto& name : pSections) {
      if (const auto* entry = Sections::Find(name)) known.push_back(entry);
    }
    // With no known names a null reply passes, and callbacks below run with the document already
    // held.
    if (!known.empty() && !pUpdated) {
      throw std::invalid_argument("The player document reply holds no document to merge.");
    }
    for (const auto* entry : known) entry->copy(*playerDocument, *pUpdated);
  } else {
    playerDocument = std::move(pUpdated);
  }
  // Reached with null when the first reply carried no document; no callbacks run.
  if (!playerDocument) return nullptr;

  std::exception_ptr first;
  // Keeps the document alive and identical for the whole round, even if a callback calls Clear.
  const auto document = playerDocument;
  for (const auto& name : pSections) {
    auto entry = playerDocumentChangeEvents.find(name);
    if (entry == playerDocumentChangeEvents.end() || entry->second.empty()) continue;
    // A copy: a callback may register or unregister while the list runs.
    const auto callbacks = entry->second;
    // A callback unregistered during this loop is still called from the copy; one added to this
    // section waits for its next run.
    for (const auto& callback : callbacks) {
      try {
        callback(document);
      } catch (const std::exception& error) {
        vyk::Debug::LogError("PlayerDocument", "A callback of the section '" + name + "' failed: " + error.what());
        if (!first) first = std::current_exception();
      } catch (...) {
        vyk::Debug::LogError("PlayerDocument", "A callback of the section '" + name + "' failed.");
        if (!first) first = std::current_exception();
      }
    }
  }
  // The caller gets the exception in place of the document, after the remaining callbacks have
  // run.
  if (first) std::rethrow_exception(first);
  return playerDocument;
}

void PlayerDocumentSharedDataInternal::Clear() {
  playerDocument.reset();
  playerDocumentChangeEvents.clear();
}

}  // namespace vyk::quillon
