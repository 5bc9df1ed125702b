#pragma once
// NewsManager: the game's news items (the news table of the game data) in the news pop-up. The
// pop-up is the generic content window on the layer "NewsPopup" with the content "NewsPopup",
// gestures blocked, and the content context
//   "title"        the text id "NewsTitle"
//   "description"  the text id "NewsDescription"
//   "content"      one dictionary per item, in table order: {"LocNameReference": its text id}
//
// The pop-up opens on the current game stack of the window manager that the service container
// holds at that moment (the window system comes up after the service). ShowAllNews opens it
// with every item, also when the table is empty or missing (an empty
// "content"); it marks nothing as seen. The context is built afresh on each call, so a pop-up
// already open keeps the list it was given.
//
// Main thread only.

#include <memory>

#include "core/Value.h"
#include "logic/actions/INewsManager.h"

namespace vyk::quillon {

class IGameData;

namespace news {

class NewsManager final : public INewsManager {
 public:
  explicit NewsManager(std::shared_ptr<IGameData> pGameData);

  void ShowAllNews() override;

  // The content context of the pop-up last built; empty before the first.
  const library::ValueDictionaryPtr& ModelContext() const { return modelContext; }

 private:
  void GenerateModelContext();

  std::shared_ptr<IGameData> gameData;
  library::ValueListPtr newsContent = std::make_shared<library::ValueList>();
  library::ValueDictionaryPtr modelContext = std::make_shared<library::ValueDictionary>();
};

}  // namespace news
}  // namespace vyk::quillon
