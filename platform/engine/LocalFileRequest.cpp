/*
 * Reads a local file lazily: nothing runs in the background, and the first query on a later frame
 * does the whole read on the calling thread. The text and error queries run the same check, so a
 * caller need not poll isDone first.
 */
#include "platform/engine/LocalFileRequest.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"

namespace vyk::engine {

namespace {
int CurrentFrame() {
  Engine* engine = Engine::Current();
  return engine ? engine->time().frameCount() : -1;
}
}  // namespace

std::shared_ptr<LocalFileRequest> LocalFileRequest::Get(std::string pPath) {
  return std::shared_ptr<LocalFileRequest>(new LocalFileRequest(std::move(pPath), CurrentFrame()));
}

bool LocalFileRequest::isDone() {
  // A request made without an engine holds frame -1, so an engine's frame 0 already counts as
  // later.
  if (!completed_ && (Engine::Current() == nullptr || CurrentFrame() > startFrame_)) Complete();
  return completed_;
}

const std::string& LocalFileRequest::text() {
  isDone();
  return text_;
}

const std::string& LocalFileRequest::error() {
  isDone();
  return error_;
}

void LocalFileRequest::Complete() {
  // Set before the read, so a failed attempt is final and later queries do not retry it.
  completed_ = true;
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path_, failure)) {
    error_ = "Cannot read '" + path_ + "': no such file";
    return;
  }
  std::ifstream file(path_, std::ios::binary);
  if (!file) {
    error_ = "Cannot read '" + path_ + "'";
    return;
  }
  text_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    text_.clear();
    error_ = "Cannot read '" + path_ + "': read error";
  }
}

}  // namespace vyk::engine
