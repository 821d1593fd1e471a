#include "src/framework/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>

// Where a transfer's body goes (a member of HttpClient::Transfer, so not of this file alone).
struct HttpClientBodySink {
    std::vector<uint8_t>* bytes;
    bool* full;
};

namespace {

std::atomic<bool> curlStarted{false};

void CurlCleanupAtExit() { curl_global_cleanup(); }

// libcurl's global state (TLS library, resolver) costs memory and time that a
// run without a request never needs: started by the first request only.
void CurlGlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return;
        std::atexit(CurlCleanupAtExit);
        curlStarted = true;
    });
}

// Keeps at most HttpClient::kMaxBodyBytes; past them the transfer is stopped
// (curl then ends it with CURLE_WRITE_ERROR, which Poll takes as answered).
size_t CurlAppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<HttpClientBodySink*>(user);
    const size_t n = size * count;
    const size_t room = HttpClient::kMaxBodyBytes - body->bytes->size();
    const size_t take = std::min(n, room);
    body->bytes->insert(body->bytes->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + take);
    if (take < n) {
        *body->full = true;
        return 0;
    }
    return n;
}

// The environment's no-proxy list with the loopback names added: a request to
// this machine must never leave it through a proxy.
std::string CurlNoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // Setting CURLOPT_NOPROXY overrides these variables, so their value has to be merged in here.
    // The first non-empty one wins, lower case before upper case.
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    return list;
}

// The scheme of an absolute URL, in lower case; empty when it has none (or
// one of other characters than a scheme's: a letter, then letters, digits, +, - and .).
std::string CurlScheme(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !(std::isalnum(u) || c == '+' || c == '-' || c == '.')) return {};
        c = static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::string url;  // the address asked now (the last redirect's)
    int redirects = 0;
    std::vector<uint8_t> body;
    bool full = false;  // kMaxBodyBytes were read
    HttpClientBodySink sink{&body, &full};
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    // The multi handle goes last, after its easy handles have been detached.
    if (multi) curl_multi_cleanup(multi);
}

std::string HttpClient::UserAgent() { return std::string("hexpop/") + HEXPOP_VERSION; }

bool HttpClient::LibraryStarted() { return curlStarted; }

bool HttpClient::RedirectAllowed(const std::string& from, const std::string& to) {
    const std::string target = CurlScheme(to);
    if (target == "https") return true;
    return target == "http" && CurlScheme(from) != "https";
}

int HttpClient::Get(const std::string& url) {
    const int id = nextSerial_++;
    CurlGlobalInitOnce();
    if (!multi_ && curlStarted) multi_ = curl_multi_init();
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->easy = curlStarted ? curl_easy_init() : nullptr;
    auto* multi = static_cast<CURLM*>(multi_);
    if (!t->easy || !multi) {
        rejected_.push_back({id, false, 0, {}, "the HTTP client could not be started"});
        if (t->easy) curl_easy_cleanup(t->easy);
        return id;
    }
    static const std::string noProxy = CurlNoProxyList();
    static const std::string agent = UserAgent();
    CURL* e = t->easy;
    CURLcode set = curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by Poll, which checks every step (RedirectAllowed).
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Cancelling a transfer whose host name is still being resolved must not
    // wait for the resolver thread (seconds with a silent name server).
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // No compressed encodings are asked for, and a body is passed on as it came.
    curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CurlAppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    if (set != CURLE_OK) {
        rejected_.push_back({id, false, 0, {}, curl_easy_strerror(set)});
        curl_easy_cleanup(e);
        return id;
    }
    if (CURLMcode m = curl_multi_add_handle(multi, e); m != CURLM_OK) {
        rejected_.push_back({id, false, 0, {}, curl_multi_strerror(m)});
        curl_easy_cleanup(e);
        return id;
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

bool HttpClient::Cancel(int serialId) {
    auto it = transfers_.find(serialId);
    if (it == transfers_.end()) {
        // The id may belong to a rejected request still waiting for Poll; erasing it keeps it from
        // being reported.
        return std::erase_if(rejected_, [serialId](const Result& r) { return r.serialId == serialId; }) > 0;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
    return true;
}

void HttpClient::Poll(std::vector<Result>& finished) {
    for (auto& r : rejected_) finished.push_back(std::move(r));
    rejected_.clear();
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        void* priv = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &priv);
        const int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
        auto it = transfers_.find(id);
        Transfer* t = it != transfers_.end() ? it->second.get() : nullptr;
        // A body cut at kMaxBodyBytes is an answer.
        const CURLcode code = msg->data.result == CURLE_WRITE_ERROR && t && t->full ? CURLE_OK : msg->data.result;
        Result r;
        r.serialId = id;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        char* location = nullptr;
        if (code == CURLE_OK && r.status >= 300 && r.status < 400 && t &&
            curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            const std::string target = location;
            if (!RedirectAllowed(t->url, target)) {
                r.error = "Redirect refused: " + CurlScheme(t->url) + " to " +
                          (CurlScheme(target).empty() ? "an address without a scheme" : CurlScheme(target));
            } else if (++t->redirects > kMaxRedirects) {
                r.error = curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS);
            } else {
                curl_multi_remove_handle(multi, e);
                t->url = target;
                t->body.clear();
                t->full = false;
                curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
                const CURLMcode m = curl_multi_add_handle(multi, e);
                if (m == CURLM_OK) continue;
                r.error = curl_multi_strerror(m);
            }
        } else if (code != CURLE_OK) {
            r.error = curl_easy_strerror(code);
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            if (t) r.bytes = std::move(t->body);
        }
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        if (it != transfers_.end()) transfers_.erase(it);
        finished.push_back(std::move(r));
    }
}

void HttpClient::Wait(int timeoutMs) {
    if (transfers_.empty() || !multi_) return;
    int fds = 0;
    curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &fds);
}
