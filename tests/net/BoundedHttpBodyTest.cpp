// The body limit every HTTP transfer of the client shares: an API request and a bundle file each
// keep a body of up to their limit byte for byte and fail one byte past it, also when the body
// arrives in many chunks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "net/startup/HttpRequest.h"
#include "platform/engine/BundleDownloader.h"
#include "tools/localserver/LocalServer.h"

namespace vyk {
namespace {

// A body of pSize bytes that is not one byte repeated (a truncation or a reordering shows).
std::string Body(size_t pSize) {
  std::string body(pSize, '\0');
  for (size_t i = 0; i < pSize; ++i) body[i] = static_cast<char>('a' + (i * 7919) % 26);
  return body;
}

class BoundedHttpBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::LocalServerOptions options;
    options.onHttpGet = [](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
      // "/body/<size>"
      constexpr std::string_view prefix = "/body/";
      if (pPath.rfind(prefix, 0) != 0) return std::nullopt;
      return localserver::HttpAnswer{200, "application/octet-stream", Body(std::stoul(pPath.substr(prefix.size())))};
    };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
  }
  void TearDown() override { server->Stop(); }

  std::string Url(size_t pSize) const {
    return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/body/" + std::to_string(pSize);
  }

  std::unique_ptr<localserver::LocalServer> server;
};

constexpr size_t kLimit = 100'000;  // several of libcurl's write chunks

struct Case {
  size_t size;
  bool kept;
};
const Case kCases[] = {{0, true}, {kLimit - 1, true}, {kLimit, true}, {kLimit + 1, false}, {3 * kLimit, false}};

TEST_F(BoundedHttpBodyTest, AnApiRequestKeepsItsBodyUpToTheLimitAndFailsPastIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    library::HttpRequest::Options options;
    options.maxBodyBytes = kLimit;
    library::HttpRequest request(Url(c.size), options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(request.IsDone());
    if (c.kept) {
      EXPECT_EQ(request.Error(), "");
      EXPECT_EQ(request.Body(), Body(c.size));
    } else {
      EXPECT_EQ(request.Error(), "Response body is larger than " + std::to_string(kLimit) + " bytes");
    }
  }
}

TEST_F(BoundedHttpBodyTest, ABundleFileKeepsItsBytesUpToTheLimitAndFailsPastIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    std::atomic<bool> cancelled{false};
    std::string error;
    const auto body = engine::BundleDownloader::Fetch(Url(c.size), kLimit, {}, cancelled, error);
    if (c.kept) {
      ASSERT_TRUE(body.has_value()) << error;
      EXPECT_EQ(*body, Body(c.size));
    } else {
      EXPECT_FALSE(body.has_value());
      EXPECT_EQ(error, Url(c.size) + " is larger than " + std::to_string(kLimit) + " bytes");
    }
  }
}

}  // namespace
}  // namespace vyk
