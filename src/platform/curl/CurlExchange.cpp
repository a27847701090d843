#include "platform/curl/CurlExchange.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::net {
namespace {

// Same-origin redirects followed before giving up.
constexpr int kMaxRedirects = 5;

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// On failure libcurl leaves the list as it was.
bool AppendLine(HeaderList& list, const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
    if (!head) return false;
    (void)list.release();
    list.reset(head);
    return true;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    // A short count makes libcurl stop the transfer with a write error.
    return static_cast<CurlExchange*>(user)->Append(data, size * count) ? size * count : 0;
}

// Called between polls and during long reads: a non-zero answer aborts the transfer.
int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const CurlExchange*>(user)->cancelled() ? 1 : 0;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Scheme, host and port (the default one filled in), lower case; nothing for a URL
// libcurl cannot parse.
std::optional<std::string> OriginOf(const char* url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return std::nullopt;
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK || !text) return std::nullopt;
        origin += Lower(text);
        origin += '|';
        curl_free(text);
    }
    return origin;
}

bool SameOrigin(const std::string& from, const char* to) {
    std::optional<std::string> a = OriginOf(from.c_str());
    std::optional<std::string> b = OriginOf(to);
    return a && b && *a == *b;
}

// Runs one transfer of `h` on `multi` to its end or a cancel.
CURLcode Perform(CURLM* multi, CURL* h, const CurlExchange& exchange) {
    if (curl_multi_add_handle(multi, h) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    bool done = false;
    // Poll at most 200 ms at a time: timeouts are libcurl's, the wake-up is Cancel's.
    while (!done && !exchange.cancelled()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                done = true;
            }
        }
        if (!done && running == 0) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!done) curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    curl_multi_remove_handle(multi, h);
    return result;
}

}  // namespace

CurlExchange::CurlExchange(HttpRequest request)
    : request_(std::move(request)), handedOver_(std::chrono::steady_clock::now()) {}

long CurlExchange::RemainingMs() const {
    // Counted down from the limit, not up to a deadline: any limit fits in a long.
    using std::chrono::milliseconds;
    const auto elapsed = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - handedOver_);
    return request_.totalTimeoutMs - static_cast<long>(elapsed.count());
}

void CurlExchange::Cancel() {
    cancelled_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(wakeMutex_);
    if (wake_) curl_multi_wakeup(static_cast<CURLM*>(wake_));
}

void CurlExchange::Fail(std::string message) {
    result_.succeeded = false;
    result_.error = std::move(message);
}

void CurlExchange::Abandon(std::string message) {
    Fail(std::move(message));
    finished_.store(true, std::memory_order_release);
}

bool CurlExchange::Append(const char* data, std::size_t size) {
    if (size > request_.maxResponseBytes - result_.body.size()) {
        tooLarge_ = true;
        return false;
    }
    result_.body.append(data, size);
    return true;
}

void CurlExchange::Run() {
    // Every exit goes through the end of this function, which publishes the outcome.
    // The headers have passed the request rules: none of them frames the message.
    HeaderList lines;
    bool headersOk = true;
    for (const auto& [name, value] : request_.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        if (!AppendLine(lines, value.empty() ? name + ";" : name + ": " + value)) {
            headersOk = false;
            break;
        }
    }
    // A small body gains nothing from a 100-continue round trip; some servers never answer it.
    if (headersOk) headersOk = AppendLine(lines, "Expect:");

    std::unique_ptr<CURL, EasyDeleter> easy(headersOk ? curl_easy_init() : nullptr);
    std::unique_ptr<CURLM, MultiDeleter> multi(easy ? curl_multi_init() : nullptr);
    char errorText[CURL_ERROR_SIZE] = {};

    if (!easy || !multi) {
        Fail("Could not start the request");
    } else {
        CURL* h = easy.get();
        std::string url = request_.url;
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request_.body.data());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, lines.get());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
        // A declared length over the cap fails before any of the body is read.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxResponseBytes));
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckCancelled);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals would hit an arbitrary thread
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request_.connectTimeoutMs);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            wake_ = multi.get();
        }

        for (int redirects = 0;; ++redirects) {
            result_.body.clear();
            result_.statusCode = 0;
            tooLarge_ = false;
            errorText[0] = '\0';
            // One deadline for the whole exchange: each hop gets what the earlier ones left.
            const long remainingMs = RemainingMs();
            if (remainingMs <= 0) {
                Fail(std::string(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)) + ": the request took longer than " +
                     std::to_string(request_.totalTimeoutMs) + " ms");
                break;
            }
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, remainingMs);
            const CURLcode code = Perform(multi.get(), h, *this);
            if (cancelled()) {
                Fail("Request cancelled");
                break;
            }
            if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
                result_.body.clear();
                result_.body.shrink_to_fit();
                Fail("Response body larger than " + std::to_string(request_.maxResponseBytes) + " bytes");
                break;
            }
            if (code != CURLE_OK) {
                std::string message = curl_easy_strerror(code);
                if (errorText[0] != '\0') message += std::string(": ") + errorText;
                Fail(std::move(message));
                break;
            }
            curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result_.statusCode);
            char* location = nullptr;
            const bool keepsMethod = result_.statusCode == 307 || result_.statusCode == 308;
            if (keepsMethod && curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location &&
                SameOrigin(url, location)) {
                if (redirects == kMaxRedirects) {
                    Fail("Too many redirects");
                    break;
                }
                url = location;  // copied before the handle's next transfer frees it
                curl_easy_setopt(h, CURLOPT_URL, url.c_str());
                continue;
            }
            if (result_.statusCode >= 400) {
                Fail("HTTP error " + std::to_string(result_.statusCode));
            } else {
                result_.succeeded = true;
            }
            break;
        }

        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            wake_ = nullptr;
        }
    }

    multi.reset();
    easy.reset();
    // When the caller has let go of the body already, its memory is freed here, not on the
    // main thread.
    request_.body = HttpBody();
    finished_.store(true, std::memory_order_release);
}

}  // namespace engine::net
