/*
 * Runs a test's handler against real sockets. The constructor opens the listening socket and
 * starts a thread that accepts a connection, reads and parses the request, stores it, and then
 * calls the handler with a Reply bound to that connection. The test's thread and the server's
 * share the stored requests under a mutex and an atomic stop flag, which the waiting loops poll so
 * that destruction can join the thread. Handlers run on the server's thread, so what they capture
 * must outlive the server.
 */
#pragma once
// LocalHttpServer: a small HTTP/1.1 server on 127.0.0.1 (a free port) for transport
// tests, on a thread of its own, one connection at a time and one request per
// connection. It records each request and lets the test's handler write the answer
// (or hold it until the server stops).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nettest {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class LocalHttpServer {
public:
    // The answer channel a handler writes to.
    class Reply {
    public:
        // Borrows both arguments: Serve closes the descriptor after the handler returns, so a
        // Reply must not be kept beyond that call.
        explicit Reply(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
        // False once the client has gone.
        bool Send(std::string_view bytes) {
            // send may accept only part of the bytes, so the loop goes on with the rest.
            // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that
            // would end the test process.
            while (!bytes.empty()) {
                ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        }
        // A complete response with a Content-Length.
        bool Respond(int status, std::string_view body, std::string_view extraHeaders = {}) {
            // Each extra header must bring its own line break, as in "Location: /next\r\n",
            // because the blank line that ends the head follows directly.
            return Send("HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n" + std::string(extraHeaders) +
                        "\r\n" + std::string(body));
        }
        // Keeps the client waiting until the server stops.
        void Hold() {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }

    private:
        int fd_;
        const std::atomic<bool>& stop_;
    };
    using Handler = std::function<void(const ReceivedRequest&, Reply&)>;

    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays zero, which lets the system pick a free one; getsockname reads the choice
        // back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket is listening and the port is known. A client can connect
        // as soon as the constructor returns.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the flag ends the loops, the join waits for a handler still running,
        // and only then is the socket closed.
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(std::string_view path) const { return origin() + std::string(path); }

    std::vector<ReceivedRequest> requests() const {
        // The copy is made under the lock because the server's thread may be appending.
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    std::size_t requestCount() const { return requests().size(); }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit brings an idle server back to the stop check.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    bool ReadMore(int fd, std::string& into) {
        // Gives up after 100 waits of 20 ms, about two seconds without data. False also means a
        // stop, an error or a closed connection.
        for (int waited = 0; waited < 2000 && !stop_; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            int ready = ::poll(&p, 1, 20);
            if (ready < 0) return false;
            if (ready == 0) continue;
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            into.append(buf, static_cast<std::size_t>(n));
            return true;
        }
        return false;
    }

    void Handle(int fd) {
        std::string data;
        std::size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data)) return;
        ReceivedRequest req;
        std::size_t lineEnd = data.find("\r\n");
        std::string line = data.substr(0, lineEnd);
        // For "POST /submit HTTP/1.1" the spaces are at 4 and 12, so the path is the 7 characters
        // from 5.
        std::size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
        req.method = line.substr(0, sp1);
        req.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
        for (std::size_t pos = lineEnd + 2; pos < end;) {
            std::size_t next = data.find("\r\n", pos);
            std::string header = data.substr(pos, next - pos);
            std::size_t colon = header.find(':');
            std::string name = header.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // An empty value is still stored, so a test can tell an empty header from an absent
            // one. A repeated name keeps the last value.
            std::size_t v = header.find_first_not_of(' ', colon + 1);
            req.headers[name] = v == std::string::npos ? "" : header.substr(v);
            pos = next + 2;
        }
        std::size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        // The reads for the head may already have brought in part of the body. Only Content-Length
        // asks for more; a body cut short is still recorded.
        req.body = data.substr(end + 4);
        while (req.body.size() < length)
            if (!ReadMore(fd, req.body)) break;
        {
            // Stored before the handler answers, so a client that has its response finds the
            // request counted. The lock is released first, so a slow handler does not block
            // requests().
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        Reply reply(fd, stop_);
        handler_(req, reply);
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
    std::thread thread_;
};

}  // namespace nettest
