#include "game/publisher/HttpExchange.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace CorvelFramework::Network {
namespace {

// libcurl's global state is not thread-safe to set up; the first exchange is made on the
// main thread before any worker exists, so doing it there once is enough. Never torn
// down: a worker may still be finishing while the process exits.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A header line must stay one line: CR, LF or NUL would let a value smuggle in another
// header; a colon in the name would move the split.
bool ValidHeader(std::string_view name, std::string_view value) {
    if (name.empty() || name.find_first_of(":\r\n", 0) != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) return false;
    return value.find_first_of("\r\n") == std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Called between polls and during long reads: a non-zero answer aborts the transfer.
int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const HttpExchange*>(user)->cancelled() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// On failure libcurl leaves the list as it was.
bool Append(HeaderList& list, const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
    if (!head) return false;
    (void)list.release();
    list.reset(head);
    return true;
}

}  // namespace

HttpExchange::HttpExchange(std::string url, std::string body, Headers headers, long connectTimeoutMs,
                           long totalTimeoutMs)
    : url_(std::move(url)),
      body_(std::move(body)),
      headers_(std::move(headers)),
      connectTimeoutMs_(connectTimeoutMs),
      totalTimeoutMs_(totalTimeoutMs) {
    EnsureCurlReady();
}

void HttpExchange::Cancel() {
    cancelled_.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> lock(wakeMutex_);
    if (wake_) curl_multi_wakeup(static_cast<CURLM*>(wake_));
}

void HttpExchange::Fail(std::string message) {
    succeeded_ = false;
    error_ = std::move(message);
}

void HttpExchange::Abandon(std::string message) {
    Fail(std::move(message));
    finished_.store(true, std::memory_order_release);
}

void HttpExchange::Run() {
    // Every exit goes through the end of this function, which publishes the outcome.
    HeaderList lines;
    bool expectGiven = false;
    bool headersOk = true;
    for (const auto& [name, value] : headers_) {
        if (!ValidHeader(name, value)) {
            headersOk = false;
            break;
        }
        if (SameName(name, "Expect")) expectGiven = true;
        // "Name;" is libcurl's way to send a header with an empty value.
        if (!Append(lines, value.empty() ? name + ";" : name + ": " + value)) {
            headersOk = false;
            break;
        }
    }
    // A small body gains nothing from a 100-continue round trip; some servers never answer it.
    if (headersOk && !expectGiven) headersOk = Append(lines, "Expect:");

    std::unique_ptr<CURL, EasyDeleter> easy(headersOk ? curl_easy_init() : nullptr);
    std::unique_ptr<CURLM, MultiDeleter> multi(easy ? curl_multi_init() : nullptr);
    char errorText[CURL_ERROR_SIZE] = {};

    if (!headersOk) {
        Fail("Invalid request header");
    } else if (!easy || !multi) {
        Fail("Could not start the request");
    } else {
        CURL* h = easy.get();
        curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body_.data());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, lines.get());
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &responseBody_);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckCancelled);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals would hit an arbitrary thread
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, totalTimeoutMs_);
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");

        CURLcode result = CURLE_OK;
        bool done = false;
        if (curl_multi_add_handle(multi.get(), h) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            done = true;
        } else {
            {
                std::lock_guard<std::mutex> lock(wakeMutex_);
                wake_ = multi.get();
            }
            // Poll at most 200 ms at a time: timeouts are libcurl's, the wake-up is Cancel's.
            while (!done && !cancelled()) {
                int running = 0;
                if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                    result = CURLE_FAILED_INIT;
                    done = true;
                    break;
                }
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
                    if (msg->msg == CURLMSG_DONE) {
                        result = msg->data.result;
                        done = true;
                    }
                }
                if (!done && running == 0) {
                    result = CURLE_FAILED_INIT;
                    done = true;
                }
                if (!done) curl_multi_poll(multi.get(), nullptr, 0, 200, nullptr);
            }
            {
                std::lock_guard<std::mutex> lock(wakeMutex_);
                wake_ = nullptr;
            }
            curl_multi_remove_handle(multi.get(), h);
        }

        if (cancelled()) {
            Fail("Request cancelled");
        } else if (result != CURLE_OK) {
            std::string message = curl_easy_strerror(result);
            if (errorText[0] != '\0') message += std::string(": ") + errorText;
            Fail(std::move(message));
        } else {
            curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &statusCode_);
            if (statusCode_ >= 400) {
                Fail("HTTP error " + std::to_string(statusCode_));
            } else {
                succeeded_ = true;
            }
        }
    }

    multi.reset();
    easy.reset();
    finished_.store(true, std::memory_order_release);
}

}  // namespace CorvelFramework::Network
