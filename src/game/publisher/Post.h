#pragma once
// Post: an HTTP POST of a UTF-8 text body with custom headers, as a NetworkOperation of
// the response body text.
//
// Process() sends the request through the current engine's HTTP service and returns at
// once. The outcome arrives on the main thread in a later frame: the body through
// RaiseOnNext (one value, no completion), or a failure (network error, timeout, a body
// over the size limit, a refused header or URL, or an HTTP status of 400 and up) as the
// stream's error; with no engine running there is no later frame, and Process() fails
// at once. A redirect to another origin is not followed: it arrives as the response it
// is (its body, and its status in responseCode()). A Post disposed or destroyed while
// its request runs cancels it and delivers nothing. Nothing is logged, ever: bodies and
// header values may carry secrets.
#include <cstddef>
#include <map>
#include <string>

#include "engine/platform/HttpBody.h"
#include "engine/net/HttpCall.h"
#include "game/publisher/NetworkOperation.h"

namespace CorvelFramework::Network {

class Post : public NetworkOperation<std::string> {
public:
    using Headers = std::map<std::string, std::string>;

    Post(std::string url, std::string postData, Headers headers);
    // Body "0", no headers of its own.
    explicit Post(std::string url);
    ~Post() override;

    // One request at a time: a second call while one runs replaces it. Does nothing once
    // disposed or after the stream has ended.
    void Process() override;
    void Dispose() override;

    // "HttpRequest: CorvelFramework.Network.Post - url: {url}"
    std::string ToString() const;

    // Limits of the next Process(), in milliseconds (defaults
    // engine::kDefaultConnectTimeoutMs and engine::kDefaultTotalTimeoutMs); 0 or less
    // keeps the default, never "wait for ever".
    void SetTimeouts(long connectMs, long totalMs);
    // Largest response body accepted, in bytes (default
    // engine::kDefaultMaxResponseBytes); a larger one is a failure. 0 keeps the default.
    void SetMaxResponseBytes(std::size_t bytes);

    const std::string& url() const { return url_; }
    const std::string& postData() const { return postData_.text(); }
    const Headers& headers() const { return headers_; }
    // HTTP status of the last response (also of a failed one); 0 before any, or when the
    // request never got an answer.
    long responseCode() const { return responseCode_; }

private:
    std::string url_;
    // Shared with every request sent: a large body is never copied on the main thread.
    engine::net::HttpBody postData_;
    Headers headers_;
    long connectTimeoutMs_ = 0;
    long totalTimeoutMs_ = 0;
    std::size_t maxResponseBytes_ = 0;
    long responseCode_ = 0;
    engine::net::HttpCall running_;
};

}  // namespace CorvelFramework::Network
