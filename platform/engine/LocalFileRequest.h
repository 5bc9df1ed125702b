#pragma once
// LocalFileRequest: the engine's web request on a local file, as tools read the project's data
// folder: started by Get, done over frames.
//
// Guarantees: a request is never done in the frame that started it; it is done from the next
// frame on (at once when no engine runs). The file is read once, when the request is first seen
// done: text() then holds its bytes, or error() says why there are none (a missing or unreadable
// file, a folder). A request never throws.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

namespace vyk::engine {

class LocalFileRequest {
 public:
  static std::shared_ptr<LocalFileRequest> Get(std::string pPath);

  const std::string& path() const { return path_; }
  bool isDone();
  // Empty until done; empty also when the read failed.
  const std::string& text();
  // Empty unless the read failed.
  const std::string& error();

 private:
  explicit LocalFileRequest(std::string pPath, int pStartFrame) : path_(std::move(pPath)), startFrame_(pStartFrame) {}
  void Complete();

  std::string path_;
  int startFrame_ = 0;
  bool completed_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace vyk::engine
