#include "platform/services/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {
// The browser's own parser: 0 not a link, 1 https, 2 http to a loopback host from a page
// that is itself served from a loopback host (a local test), 3 anything else.
EM_JS(int, WebUrlKind, (const char* url), {
    var parsed;
    try { parsed = new URL(UTF8ToString(url)); } catch (e) { return 0; }
    if (parsed.protocol === 'https:') return 1;
    var loopback = function(host) { return host === '127.0.0.1' || host === '[::1]' || host === 'localhost'; };
    if (parsed.protocol === 'http:' && loopback(parsed.hostname) && loopback(self.location.hostname)) return 2;
    return 3;
});

// The link without user, password, query and fragment; null when it is not a link.
EM_JS(char*, WebUrlForLog, (const char* url), {
    var parsed;
    try { parsed = new URL(UTF8ToString(url)); } catch (e) { return 0; }
    var shown = parsed.protocol + '//' + parsed.host + parsed.pathname;
    var size = lengthBytesUTF8(shown) + 1;
    var text = _malloc(size);
    stringToUTF8(shown, text, size);
    return text;
});

struct FetchCloser {
    void operator()(emscripten_fetch_t* f) const { emscripten_fetch_close(f); }
};
} // namespace

bool HttpClient::IsAllowedUrl(const std::string& url, std::string& why)
{
    switch (WebUrlKind(url.c_str())) {
    case 0: why = "not a valid link"; return false;
    case 1:
    case 2: return true;
    default: why = "only https links are fetched"; return false;
    }
}

std::string HttpClient::ForLog(const std::string& url)
{
    std::unique_ptr<char, decltype(&std::free)> shown(WebUrlForLog(url.c_str()), &std::free);
    return shown ? std::string(shown.get()) : "(a link that is not valid)";
}

// The browser makes the transfer (certificates, proxies and redirects are its own; a page
// served over https cannot reach plain http at all). Blocking, so only on a worker thread.
HttpResponse HttpClient::Perform(const HttpRequest& request)
{
    HttpResponse response;
    if (!IsAllowedUrl(request.url, response.error)) return response;
    // "Name: value" lines as the browser's name, value pairs.
    std::vector<std::string> texts;
    for (const std::string& h : request.headers) {
        const size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        const size_t value = h.find_first_not_of(' ', colon + 1);
        texts.push_back(h.substr(0, colon));
        texts.push_back(value == std::string::npos ? std::string() : h.substr(value));
    }
    if (!request.body.empty()) {
        texts.push_back("Content-Type");
        texts.push_back(request.contentType);
    }
    std::vector<const char*> headers;
    for (const std::string& t : texts) headers.push_back(t.c_str());
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.body.empty() ? "GET" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = headers.data();
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutMs);
    if (!request.body.empty()) {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    std::unique_ptr<emscripten_fetch_t, FetchCloser> fetch(emscripten_fetch(&attr, request.url.c_str()));
    if (!fetch) {
        response.error = "cannot start a transfer";
        return response;
    }
    response.status = fetch->status;
    if (fetch->numBytes > request.maxResponseBytes) {
        response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (fetch->status == 0) {
        response.error = "no answer (the browser refused the transfer, or it timed out)";
    } else if (fetch->status < 200 || fetch->status > 299) {
        response.error = "the server answered with status " + std::to_string(fetch->status);
    } else {
        response.ok = true;
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    return response;
}

} // namespace engine
