#pragma once
// ReportPoster: sends diagnostic reports (telemetry records, crash reports) by HTTP POST, to the
// loopback interface only.
//
// The addresses of these reports come from downloadable data (the game variables) and from
// settings; a report may carry what the player did. So a report goes out only to an http(s)
// address whose host is the loopback interface (engine::WebAddress::IsLoopback: 127.0.0.0/8,
// "localhost", [::1], no user information); any other address is refused with one warning per
// address and no request at all.
//
// Requests run on their own worker threads; Pump (once per frame) drops the finished ones. The
// answers are not read and nothing is retried. Destroying the poster cancels what is still
// running.
//
// Main thread only.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {
class HttpRequest;
}

namespace vyk::diagnostics {

class ReportPoster {
 public:
  explicit ReportPoster(std::string pContentType);
  ~ReportPoster();
  ReportPoster(const ReportPoster&) = delete;
  ReportPoster& operator=(const ReportPoster&) = delete;

  // False (and no request) for an address that is not on the loopback interface.
  bool Post(const std::string& pAddress, std::string pBody);
  void Pump();
  size_t Running() const { return running.size(); }
  int32_t Sent() const { return sent; }


 private:
  std::string contentType;
  std::vector<std::unique_ptr<library::HttpRequest>> running;
  std::set<std::string> refused;
  int32_t sent = 0;
};

}  // namespace vyk::diagnostics
