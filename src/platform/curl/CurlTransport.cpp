#include "platform/curl/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>
#include <system_error>
#include <utility>

#include "platform/curl/CurlExchange.h"

namespace engine::net {
namespace {

// libcurl's global state is not thread-safe to set up; transports are made on the main
// thread before any of their workers exists, so doing it there once is enough. Never
// torn down: a worker of another transport may still be finishing while the process exits.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::unique_ptr<HttpTransport> CreatePlatformHttpTransport() { return std::make_unique<CurlTransport>(); }

CurlTransport::CurlTransport() { EnsureCurlReady(); }

CurlTransport::~CurlTransport() {
    for (Job& job : jobs_) job.exchange->Cancel();
    for (Job& job : jobs_)
        if (job.worker.joinable()) job.worker.join();
}

void CurlTransport::Start(RequestId id, HttpRequest request) {
    Job job;
    job.id = id;
    job.exchange = std::make_unique<CurlExchange>(std::move(request));
    CurlExchange* exchange = job.exchange.get();
    try {
        job.worker = std::thread([exchange] { exchange->Run(); });
    } catch (const std::system_error&) {
        exchange->Abandon("Could not start the request");  // handed back like any failure
    }
    jobs_.push_back(std::move(job));
}

void CurlTransport::Cancel(RequestId id) {
    for (Job& job : jobs_)
        if (job.id == id) job.exchange->Cancel();
}

bool CurlTransport::Poll(RequestId& id, HttpResult& result) {
    std::size_t i = 0;
    while (i < jobs_.size()) {
        if (!jobs_[i].exchange->finished()) {
            ++i;
            continue;
        }
        Job job = std::move(jobs_[i]);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        if (job.worker.joinable()) job.worker.join();  // it has published its outcome; only its exit is left
        if (job.exchange->cancelled()) continue;
        id = job.id;
        result = std::move(job.exchange->result());
        return true;
    }
    return false;
}

}  // namespace engine::net
