// The one reading of web addresses behind every "may this go there" decision: schemes in any
// letter case, the loopback host and the https-or-loopback rule.
#include "platform/engine/WebAddress.h"

#include <gtest/gtest.h>

namespace vyk::engine {
namespace {

// The http column is also true for https addresses, so IsHttp means either web scheme, while
// IsHttps means only the encrypted one.
TEST(WebAddressTest, SchemesAreReadInAnyLetterCase) {
  struct Case {
    const char* address;
    bool http;
    bool https;
    bool market;
  };
  const Case cases[] = {
      {"http://host/x", true, false, false},       {"HTTP://host/x", true, false, false},
      {"https://host/x", true, true, false},       {"HTTPS://host/x", true, true, false},
      {"HtTpS://host/x", true, true, false},       {"https:host/x", false, false, false},
      {"http:/host", false, false, false},         {"httpx://host", false, false, false},
      {"ftp://host/x", false, false, false},       {"/local/folder", false, false, false},
      {"market://details?id=a", false, false, true}, {"MARKET://details", false, false, true},
      {"marketplace://x", false, false, false},    {"", false, false, false},
      {"https", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebAddress::IsHttp(c.address), c.http) << c.address;
    EXPECT_EQ(WebAddress::IsHttps(c.address), c.https) << c.address;
    EXPECT_EQ(WebAddress::HasScheme(c.address, "market"), c.market) << c.address;
  }
}

// The numeric form covers every address starting with 127, written as exactly four decimal parts
// from 0 to 255 without leading zeros.
TEST(WebAddressTest, OnlyTheNumericLoopbackHostLocalhostAndItsIPv6FormAreThisMachine) {
  struct Case {
    const char* address;
    bool loopback;
  };
  // The host must end right after the match, at a port, path, query, fragment or the end of the
  // text, so "127.0.0.1.example.net" is an ordinary remote name. Text before an "@" is not the
  // host, and an address that has such a part is refused even when localhost follows. A colon must
  // be followed by a valid port number: empty, non-numeric and oversized ports are refused.
  const Case cases[] = {
      {"http://127.0.0.1:8080/t", true},
      {"https://127.9.9.9/t", true},
      {"http://127.255.255.255", true},
      {"http://localhost/t", true},
      {"HTTP://LocalHost:80/t", true},
      {"http://[::1]:80/t", true},
      {"http://127.0.0.1?x=1", true},
      {"http://127.0.0.1#f", true},
      {"http://127.0.0.1.example.net/", false},
      {"http://127.0.0.1.evil.com/t", false},
      {"http://127.0.0.1@evil.com/t", false},
      {"http://user@localhost/t", false},
      {"ftp://127.0.0.1/t", false},
      {"http://10.0.0.1/t", false},
      {"http://128.0.0.1/t", false},
      {"http://localhost:99999999/t", false},
      {"http://localhost:/t", false},
      {"http://localhost:8x/t", false},
      {"http://1270.0.0.1/t", false},
      {"http://127.0.0.256/t", false},
      {"http://127.0.0/t", false},
      {"http://127.0.0.1.1/t", false},
      {"http://127.0.0.01/t", false},
      {"http://0177.0.0.1/t", false},
      {"http://127..0.1/t", false},
      {"http://[::2]/t", false},
      {"http://[::1/t", false},
      {"http://localhost.example.net/t", false},
      {"127.0.0.1:8080", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebAddress::IsLoopback(c.address), c.loopback) << c.address;
  }
}

// Joins the two earlier rules: https passes for any host, plain http only when the host is
// loopback.
TEST(WebAddressTest, HttpsGoesAnywherePlainHttpOnlyToThisMachine) {
  struct Case {
    const char* address;
    bool allowed;
  };
  // Other schemes and plain paths are refused as well, so a local file or folder needs its own
  // check before this one.
  const Case cases[] = {
      {"https://cdn.example.com/data", true},     {"HTTPS://cdn.example.com/data", true},
      {"http://127.0.0.1:4201/config", true},     {"http://localhost/x", true},
      {"http://cdn.example.com/data", false},     {"HTTP://cdn.example.com/data", false},
      {"http://127.0.0.1.example.net/", false},   {"file:///etc/passwd", false},
      {"/data/bundles", false},                   {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebAddress::IsSecureOrLoopback(c.address), c.allowed) << c.address;
  }
}

}  // namespace
}  // namespace vyk::engine
