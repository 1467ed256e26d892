#pragma once

// One HTTP(S) GET on a thread of its own (libcurl), polled from the main thread: the frame never
// waits for the network. Every request is bounded in time and size, follows only http and https
// (redirects included), and an abandoned request ends by itself without anyone waiting for it.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class WebRequest {
public:
    struct Limits {
        long connectMs = 5000;           // to reach the server
        long totalMs = 20000;            // the whole transfer
        std::size_t maxBytes = 8u << 20; // a larger answer is refused
    };

    // Starts the request; nullptr for an empty address.
    static std::unique_ptr<WebRequest> Get(std::string url, Limits limits);
    static std::unique_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), Limits{}); }
    // Abandons the request: its thread stops at its next chance and its answer is dropped.
    ~WebRequest();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // The transfer has ended (answered, failed, timed out or refused). Any thread.
    bool done() const;
    // After done: a 2xx answer that arrived whole.
    bool ok() const;
    long status() const;
    // After done: the answer's bytes, or why there are none.
    const std::string& body() const;
    const std::string& error() const;

    // What the transfer's thread and the owner share (defined with the transfer).
    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace engine
