#pragma once
// HttpRequest: one HTTP GET, or a POST of a form (libcurl), run on a worker thread of its own
// and polled by the main thread once per frame.
//
// Guarantees:
//   - The request starts in the constructor; IsDone() turns true exactly once, after which
//     Error(), StatusCode() and Body() are fixed.
//   - It always ends: the connect phase is bounded by connectTimeout and the whole transfer
//     by totalTimeout; a body larger than maxBodyBytes ends it with an error.
//   - Only http:// and https:// addresses are fetched; redirects are not followed.
//   - With a form body in the options the request is a POST of that body with its content
//     type; otherwise a GET.
//   - The body is kept byte for byte (binary bodies included).
//   - Error() is empty on success; a transport failure gives curl's text, and an answer
//     with a status of 400 or more gives "HTTP <status>". The body of such answers is kept.
//   - The destructor cancels a running transfer and joins the worker (promptly: the
//     transfer checks for cancellation while it waits), so abandoning a request is safe.
//
// Thread affinity: construct, poll and destroy on one thread (the main thread); the worker
// thread touches only the request's own state.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vyk::library {

class HttpRequest {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    size_t maxBodyBytes = 4 * 1024 * 1024;
    // Set: a POST of this body (an encoded WWWForm) with postContentType.
    std::optional<std::string> postBody;
    std::string postContentType = "application/x-www-form-urlencoded";
  };

  explicit HttpRequest(std::string pUrl) : HttpRequest(std::move(pUrl), Options{}) {}
  HttpRequest(std::string pUrl, Options pOptions);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return url; }
  bool IsDone() const { return done.load(std::memory_order_acquire); }
  // Valid once IsDone().
  const std::string& Error() const { return error; }
  bool Failed() const { return !error.empty(); }
  int32_t StatusCode() const { return statusCode; }
  const std::string& Body() const { return body; }

 private:
  void Perform();

  std::string url;
  Options options;
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  std::string error;
  int32_t statusCode = 0;
  std::string body;
  std::thread worker;
};

}  // namespace vyk::library
