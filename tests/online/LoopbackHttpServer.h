#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for the tests of the online
// services: one connection at a time, each request answered by the test's handler.
// It stops, and lets go of a hanging client, when it is destroyed.
class LoopbackHttpServer {
public:
    struct Request {
        // Cut from the first line: "POST /collect HTTP/1.1" gives "POST" here and "/collect" as
        // the path.
        std::string method;
        std::string path;
        // The whole head as received, request line included and letter case kept.
        std::string headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string extraHeaders;
        // Keep the connection open and never answer.
        bool hang = false;
        // Sent as it stands instead of an HTTP answer.
        std::string raw;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler) : _handler(std::move(handler))
    {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the system pick a free one, which getsockname then reads back. Tests can so
        // run side by side.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 8) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server not started");
        _port = ntohs(address.sin_port);
        // Started last, once the socket listens and the port is known; the mutex and the list were
        // already built before this body ran.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        // The flag ends the loops, and the join comes before the close because the thread still
        // polls the listener until then.
        _stop = true;
        _thread.join();
        ::close(_listener);
    }

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    std::vector<Request> Requests() const
    {
        // Hands out a copy, so a test can walk through it while new requests come in.
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Waits until `count` requests have come; false if they do not within the bound.
    bool WaitForRequests(size_t count, std::chrono::seconds bound = std::chrono::seconds(20))
    {
        std::unique_lock lock(_mutex);
        // The condition is checked before waiting, so requests that came earlier count.
        return _arrived.wait_for(lock, bound, [&] { return _requests.size() >= count; });
    }

private:
    // True once `fd` can be read; false when the server stops first.
    bool Readable(int fd)
    {
        // Waits in slices of 20 ms, so a stop is noticed soon. A closed connection also counts as
        // readable; the recv that follows then reports it.
        pollfd p{fd, POLLIN, 0};
        while (!_stop)
            if (::poll(&p, 1, 20) > 0) return true;
        return false;
    }

    void Serve()
    {
        while (Readable(_listener)) {
            const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            // A client that gave up before being accepted is no reason to stop serving.
            if (client < 0) continue;
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client)
    {
        std::string data;
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        char buffer[4096];
        while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + contentLength) {
            if (!Readable(client)) return;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<size_t>(got));
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = Lower(data.substr(0, headerEnd)).find("content-length:");
                if (at != std::string::npos) contentLength = std::stoul(data.substr(at + 15));
            }
        }
        Request request;
        const std::string head = data.substr(0, headerEnd);
        const size_t space = head.find(' ');
        request.method = head.substr(0, space);
        request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        request.headers = head;
        request.body = data.substr(headerEnd + 4, contentLength);
        const Reply reply = _handler(request);
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
        }
        _arrived.notify_all();
        if (reply.hang) {
            while (!_stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        if (!reply.raw.empty()) {
            ::send(client, reply.raw.data(), reply.raw.size(), MSG_NOSIGNAL);
            return;
        }
        const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
            std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n" + reply.body;
        ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
    }

    static std::string Lower(std::string text)
    {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // may hold.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    // Runs on the server's thread, so state that it shares with the test needs a lock or an
    // atomic.
    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop = false;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<Request> _requests;
};
