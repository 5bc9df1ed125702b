#pragma once
// INewsManager: the news service as the named actions and the scripts reach it.
//
//   SetShowNews(show)  switches the automatic news pop-up on or off; switching it on shows the
//                      unseen news at once (ShowNews)
//   ShowNews()         while the pop-up is on and the seen items are loaded, opens the news pop-up
//                      with the items not seen before and marks them seen (and saves); with no
//                      unseen item it opens nothing
//   ShowAllNews()      opens the news pop-up with every item of the news table, seen or not, also
//                      when the table is empty; it marks nothing as seen
//
// Main thread only.

namespace vyk::quillon {

class INewsManager {
 public:
  virtual ~INewsManager() = default;
  virtual void SetShowNews(bool pShow) = 0;
  virtual void ShowNews() = 0;
  virtual void ShowAllNews() = 0;
};

}  // namespace vyk::quillon
