#pragma once
// INewsManager: the news service as the named actions reach it. ShowAllNews opens the news pop-up
// with every item of the news table, seen or not, also when the table is empty; it marks nothing
// as seen. Main thread only.

namespace vyk::quillon {

class INewsManager {
 public:
  virtual ~INewsManager() = default;
  virtual void ShowAllNews() = 0;
};

}  // namespace vyk::quillon
