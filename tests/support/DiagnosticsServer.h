#pragma once
// A local server on loopback that keeps what is POSTed to "/telemetry" and "/crash" (the
// diagnostics script), quietly, for tests of the client's reports.

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::testing {

class DiagnosticsServer {
 public:
  DiagnosticsServer() : server(Options(diagnostics)) { server.Start(); }

  // The address of a path on this server, e.g. Url("/telemetry").
  std::string Url(std::string_view pPath) const {
    return "http://127.0.0.1:" + std::to_string(server.HttpPort()) + std::string(pPath);
  }

  localserver::DiagnosticsScript diagnostics{[](std::string_view) {}};

 private:
  static localserver::LocalServerOptions Options(localserver::DiagnosticsScript& pDiagnostics) {
    localserver::LocalServerOptions options;
    options.onHttpPost = [&pDiagnostics](const std::string& pPath, const std::string& pBody) {
      return pDiagnostics.OnPost(pPath, pBody);
    };
    options.log = [](std::string_view) {};
    return options;
  }

  localserver::LocalServer server;
};

}  // namespace vyk::testing
