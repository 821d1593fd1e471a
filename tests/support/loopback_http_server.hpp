#pragma once
// HTTP servers on 127.0.0.1 for the network tests, each on its own port and
// thread, so no test reaches outside the machine. A server reads a request's
// head and then, by its mode: answers 200 with a body (or the status, header
// lines and body of SetAnswer), answers 200 with an empty body, answers with
// an error status, holds the request until Release() (a late answer), never
// answers, or sends a body that never ends; SetDelay holds every answer that
// long after its request (a distant server). Refusing() gives an address where
// a socket is bound but nothing listens: connections are refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    enum class Mode { Answer, EmptyBody, ErrorStatus, Hold, NeverAnswer, EndlessBody };

    explicit LoopbackHttpServer(Mode mode, std::string body = "<html><body>hexpop check</body></html>")
        : mode_(mode), body_(std::move(body)) {
        listen_ = BindLoopback(&port_);
        if (::listen(listen_, 16) != 0) throw std::runtime_error("listen failed");
        if (::pipe(wake_) != 0) throw std::runtime_error("pipe failed");
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        Wake();
        thread_.join();
        for (int fd : {listen_, wake_[0], wake_[1]}) ::close(fd);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_; }  // request heads fully received
    std::string lastHead() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastHead_;
    }
    // What Mode::Answer sends from now on: "302 Found", header lines each
    // ending in \r\n ("Location: ...\r\n"), the body (sent with its length).
    void SetAnswer(std::string status, std::string headers, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = std::move(status);
        headers_ = std::move(headers);
        body_ = std::move(body);
    }
    // Switches what later requests get (held ones are answered with the new mode on Release).
    void SetMode(Mode mode) {
        mode_ = mode;
        Wake();
    }
    void SetDelay(std::chrono::milliseconds delay) { delayMs_ = static_cast<int>(delay.count()); }
    // Answers every held request now; later ones are answered at once.
    void Release() {
        released_ = true;
        Wake();
    }

    // A bound socket that never listens: connecting to it is refused.
    class Refusing {
    public:
        Refusing() { fd_ = BindLoopback(&port_); }
        ~Refusing() { ::close(fd_); }
        Refusing(const Refusing&) = delete;
        Refusing& operator=(const Refusing&) = delete;
        std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    private:
        int fd_ = -1;
        int port_ = 0;
    };

private:
    struct Client {
        int fd;
        std::string head;
        bool complete = false;
        std::chrono::steady_clock::time_point due;  // the answer's earliest time
    };

    static int BindLoopback(int* port) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("cannot bind a loopback socket");
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        *port = ntohs(a.sin_port);
        return fd;
    }

    void Wake() {
        char c = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }

    static bool SendAll(int fd, const std::string& out) {
        size_t sent = 0;
        while (sent < out.size()) {
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // True when the client is done with (answered and closed).
    bool Respond(Client& c) {
        Mode mode = mode_;
        if (mode == Mode::NeverAnswer || (mode == Mode::Hold && !released_)) return false;
        if (std::chrono::steady_clock::now() < c.due) return false;
        if (mode == Mode::Hold) mode = Mode::Answer;
        if (mode == Mode::EndlessBody) {
            // Until the client goes away or the server stops.
            const std::string chunk(16384, 'x');
            if (!SendAll(c.fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n")) return true;
            while (!stop_ && SendAll(c.fd, chunk)) {}
            return true;
        }
        std::string status = mode == Mode::ErrorStatus ? "503 Service Unavailable" : "200 OK";
        std::string headers, body = mode == Mode::ErrorStatus ? "busy" : "";
        if (mode == Mode::Answer) {
            std::lock_guard<std::mutex> lock(mutex_);
            status = status_;
            headers = headers_;
            body = body_;
        }
        SendAll(c.fd, "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\n" + headers +
                          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return true;
    }

    void Run() {
        std::vector<Client> clients;
        while (!stop_) {
            std::vector<pollfd> fds{{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            for (auto& c : clients) fds.push_back({c.fd, POLLIN, 0});
            int timeoutMs = 200;
            for (const auto& c : clients)
                if (c.complete)
                    timeoutMs = std::min<int>(timeoutMs, static_cast<int>(std::max<int64_t>(
                                                             1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                    c.due - std::chrono::steady_clock::now())
                                                                    .count())));
            if (::poll(fds.data(), fds.size(), timeoutMs) < 0) continue;
            if (fds[1].revents & POLLIN) {
                char buf[64];
                [[maybe_unused]] ssize_t n = ::read(wake_[0], buf, sizeof buf);
            }
            if (fds[0].revents & POLLIN) {
                int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) clients.push_back({fd, {}, false, {}});
            }
            for (size_t i = 0; i < clients.size(); ++i) {
                Client& c = clients[i];
                pollfd* p = i + 2 < fds.size() && fds[i + 2].fd == c.fd ? &fds[i + 2] : nullptr;
                if (p && (p->revents & (POLLIN | POLLHUP | POLLERR))) {
                    char buf[2048];
                    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                    if (n <= 0) {  // the client went away
                        ::close(c.fd);
                        c.fd = -1;
                        continue;
                    }
                    if (!c.complete) {
                        c.head.append(buf, static_cast<size_t>(n));
                        if (c.head.find("\r\n\r\n") != std::string::npos) {
                            c.complete = true;
                            c.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs_.load());
                            {
                                std::lock_guard<std::mutex> lock(mutex_);
                                lastHead_ = c.head;
                            }
                            ++requests_;
                        }
                    }
                }
                if (c.complete && c.fd >= 0 && Respond(c)) {
                    ::close(c.fd);
                    c.fd = -1;
                }
            }
            std::erase_if(clients, [](const Client& c) { return c.fd < 0; });
        }
        for (auto& c : clients) ::close(c.fd);
    }

    std::atomic<Mode> mode_;
    mutable std::mutex mutex_;
    std::string status_ = "200 OK", headers_, body_, lastHead_;
    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false}, released_{false};
    std::atomic<int> requests_{0}, delayMs_{0};
    std::thread thread_;
};
