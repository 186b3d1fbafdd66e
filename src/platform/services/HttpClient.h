#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    // Empty: GET; otherwise POST with this body.
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> headers;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    size_t maxResponseBytes = 64 * 1024;
    // Set from another thread to abandon the transfer at once.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    // A transfer that finished with a 2xx status.
    bool ok = false;
    long status = 0;
    std::string body;
    // Why the transfer failed, for the log; empty when ok.
    std::string error;
};

// One blocking HTTPS transfer; call it from a worker thread. Certificates are checked,
// plain http is allowed only to the loopback host (local tests and tools), redirects only
// to https, and the answer is cut off at the size limit.
class HttpClient {
public:
    static HttpResponse Perform(const HttpRequest& request);
    // Whether the link may be fetched at all: https, or http to the loopback host.
    static bool IsAllowedUrl(const std::string& url, std::string& why);
    // The link as the log may show it: without a user, password, query or fragment, which
    // may carry a key.
    static std::string ForLog(const std::string& url);
};

} // namespace engine
