#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the release listing: it answers every request with the
// response its handler gives for the request target and remembers the targets asked for.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvo_deploy::fakes {

class HttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Without it the body ends where the connection ends, so the client learns its size only by reading it.
        bool announce_length = true;
    };
    using Handler = std::function<Response(const std::string& target)>;

    explicit HttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~HttpServer() {
        // Wakes the blocked accept, which then fails and ends the loop.
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    unsigned port() const { return port_; }

    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    void serve() {
        for (;;) {
            const int conn = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (conn < 0) return;
            answer(conn);
            ::close(conn);
        }
    }

    void answer(int conn) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /?ls=t HTTP/1.1"
        const size_t first = request.find(' ');
        const size_t second = request.find(' ', first + 1);
        const std::string target = request.substr(first + 1, second - first - 1);
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
        }
        const Response response = handler_(target);
        const std::string length =
            response.announce_length ? "Content-Length: " + std::to_string(response.body.size()) + "\r\n" : "";
        const std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                                 " Status\r\nContent-Type: text/plain\r\n" + length + "Connection: close\r\n\r\n";
        const std::string whole = head + response.body;
        size_t sent = 0;
        while (sent < whole.size()) {
            const ssize_t n = ::send(conn, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int listener_ = -1;
    unsigned port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

}  // namespace orvo_deploy::fakes
