#pragma once
// Post: an HTTP POST of a UTF-8 text body with custom headers, as a NetworkOperation of
// the response body text.
//
// Process() starts the request on the current engine's NetworkDispatcher and returns at
// once. The outcome arrives on the main thread in a later frame: the body through
// RaiseOnNext (one value, no completion), or a failure (network error, timeout, or an
// HTTP status of 400 and up) as the stream's error; with no engine running there is no
// later frame, and Process() fails at once. A Post disposed or destroyed while
// its request runs cancels it and delivers nothing. Nothing is logged, ever: bodies and
// header values may carry secrets.
#include <map>
#include <memory>
#include <string>

#include "game/publisher/NetworkOperation.h"

namespace CorvelFramework::Network {

class HttpExchange;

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

    // Limits of the next Process(), in milliseconds (defaults 10 000 and 30 000).
    void SetTimeouts(long connectMs, long totalMs);

    const std::string& url() const { return url_; }
    const std::string& postData() const { return postData_; }
    const Headers& headers() const { return headers_; }
    // HTTP status of the last response (also of a failed one); 0 before any, or when the
    // request never got an answer.
    long responseCode() const { return responseCode_; }

private:
    void Cancel();

    std::string url_;
    std::string postData_;
    Headers headers_;
    long connectTimeoutMs_ = 10000;
    long totalTimeoutMs_ = 30000;
    long responseCode_ = 0;
    std::shared_ptr<HttpExchange> running_;
};

}  // namespace CorvelFramework::Network
