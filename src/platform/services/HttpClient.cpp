/*
 * Performs one HTTP transfer with libcurl and turns every way it can end into either a body or an
 * error text. Perform checks the link, sets up a handle and blocks in curl_easy_perform, while
 * libcurl calls Collect for arriving data and Progress for cancelling. Both callbacks work on a
 * Transfer on Perform's stack, whose findings Perform reads once the call returns.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine {

namespace {
constexpr long MAX_REDIRECTS = 3;

// call_once makes threads that start their first transfer together wait until the library is set
// up.
void GlobalInitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// libcurl may call this many times per answer. With a limit of 65536 and 65000 bytes held, a piece
// of 1000 is refused, while one of 536 just fits. The tooLarge flag lets Perform tell this end
// from other write errors.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes libcurl abandon the transfer. It is also called while no data
// arrives, so a stalled transfer can be cancelled too.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Gives an empty string for a part the link does not have. The text belongs to libcurl's
// allocator, so it is copied and released with curl_free.
std::string Part(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return "";
    std::string result(text);
    curl_free(text);
    return result;
}
} // namespace

bool HttpClient::IsAllowedUrl(const std::string& url, std::string& why)
{
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a valid link";
        return false;
    }
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https") return true;
    // Compares the parsed host and not the start of the text, so a link with "localhost" as its
    // user name and another host behind it is refused. An IPv6 host keeps its brackets here.
    const std::string host = Part(parsed.get(), CURLUPART_HOST);
    if (scheme == "http" && (host == "127.0.0.1" || host == "[::1]" || host == "localhost")) return true;
    why = "only https links are fetched";
    return false;
}

std::string HttpClient::ForLog(const std::string& url)
{
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // A link that cannot be parsed is not quoted at all, since the parts to hide cannot be found
    // in it.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "(a link that is not valid)";
    // Setting a part to null removes it; the link is then put together again from what is left.
    for (CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        curl_url_set(parsed.get(), part, nullptr, 0);
    const std::string shown = Part(parsed.get(), CURLUPART_URL);
    return shown.empty() ? "(a link that is not valid)" : shown;
}

HttpResponse HttpClient::Perform(const HttpRequest& request)
{
    HttpResponse response;
    // On refusal the reason is already in response.error, and status stays 0 because no request
    // was made.
    if (!IsAllowedUrl(request.url, response.error)) return response;
    GlobalInitOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxResponseBytes;
    transfer.cancel = request.cancel;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    // curl_slist_append returns the head of the list, so ownership is released to it and taken
    // back with the result.
    for (const std::string& h : request.headers) headers.reset(curl_slist_append(headers.release(), h.c_str()));
    if (!request.body.empty()) {
        headers.reset(curl_slist_append(headers.release(), ("Content-Type: " + request.contentType).c_str()));
        // Send the body at once rather than wait for the server to ask for it.
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
    }

    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // The loopback host is this machine: never ask a proxy for it.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // Applies to loopback links as well: they may start as http, but a redirect from them must
    // lead to https.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    // Stops early when the server announces too large a size; Collect catches answers whose size
    // is not known beforehand.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without this line the cancel flag would have no
    // effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // libcurl does not copy the list, so headers has to live until the transfer has ended.
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (!request.body.empty()) {
        // This option also turns the request into a POST. The body is not copied, so the request
        // must stay unchanged during the call; the explicit size lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode result = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested first, because a transfer stopped by Collect would otherwise be reported as a plain
    // write error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL && response.status >= 300 && response.status <= 399) {
        // The first link was checked above: only where a redirect leads can be refused.
        response.error = "a redirect to a link that is not https was refused";
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_WEIRD_SERVER_REPLY) {
        response.error = std::string("the answer is not HTTP") + (errorText[0] ? std::string(" (") + errorText + ")" : "");
    } else if (result != CURLE_OK) {
        // Timeouts, cancelled transfers and failed certificate checks end here. The buffer has the
        // more exact text but may be empty.
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = "the server answered with status " + std::to_string(response.status);
    } else {
        response.ok = true;
        // The body is handed over only on success, so a failed response never carries part of an
        // answer.
        response.body = std::move(transfer.body);
    }
    return response;
}

} // namespace engine
