#pragma once
// A non-blocking HTTP client on libcurl's multi interface. Get() only queues
// a transfer; Poll() does whatever socket work is ready without waiting and
// hands back the transfers that finished since the last call. Nothing here
// blocks, so the frame that polls never waits for the network: not even a
// transfer cancelled while its host name is still being resolved (libcurl
// leaves its resolver thread to finish on its own).
//
// A transfer succeeds when the server answered with a status below 400 (after
// following redirects); the body is returned as it came, never decoded, and
// only its first kMaxBodyBytes: a transfer that reaches them stops reading
// and is answered with those bytes. Any transport error, or an HTTP status of
// 400 and above, is a failure with a short, stable message (curl's text for
// the error code, or "HTTP status N"), so the same sequence of answers gives
// the same messages.
//
// Only http and https are allowed, redirects included, and a redirect from
// https never leads to plain http. Loopback addresses never go through a proxy
// set in the environment. libcurl is started on the first Get of the process
// and cleaned up at its exit. One thread: the owner's.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HttpClient {
public:
    // Bytes of a body kept; the rest is never read.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;
    static constexpr int kMaxRedirects = 32;

    struct Result {
        int serialId = 0;
        bool ok = false;
        long status = 0;             // HTTP status, 0 when none arrived
        std::vector<uint8_t> bytes;  // the response body (success only)
        std::string error;           // failure only
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a plain GET; the serial id is positive and never reused. A URL
    // that cannot be queued finishes as a failure at the next Poll.
    int Get(const std::string& url);
    // Drops a transfer; it is never reported. False for an unknown id.
    bool Cancel(int serialId);
    // Progresses the transfers and appends those that finished, in the order
    // curl completed them.
    void Poll(std::vector<Result>& finished);
    // Waits at most `timeoutMs` for socket activity of the running transfers
    // (returns at once when none runs). For callers that pace themselves.
    void Wait(int timeoutMs);
    size_t running() const { return transfers_.size(); }

    static std::string UserAgent();
    // Whether a redirect from `from` may be followed to `to` (absolute URLs):
    // to http or https only, and from https to https only.
    static bool RedirectAllowed(const std::string& from, const std::string& to);
    // Whether libcurl has been started in this process (by a Get).
    static bool LibraryStarted();

private:
    struct Transfer;
    void* multi_ = nullptr;  // CURLM*, made by the first Get
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    std::vector<Result> rejected_;  // could not be queued; reported at the next Poll
    int nextSerial_ = 1;
};
