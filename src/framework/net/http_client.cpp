/*
 * Runs GET transfers on one libcurl multi handle. Get sets up an easy handle and files it in
 * transfers_ under a new id; Poll drives curl, maps each finished handle back to its id and turns
 * the outcome into a Result. Requests that cannot be started go to rejected_ instead, so the
 * caller learns of them through the same Poll. An easy handle that has joined the multi handle is
 * removed from it before being cleaned up, as libcurl requires.
 */
#include "src/framework/net/http_client.hpp"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

namespace {

void CurlGlobalInitOnce() {
    static std::once_flag once;
    // libcurl's global setup must come before other use of the library; the once flag shares one
    // setup among all clients.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t CurlAppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    body->insert(body->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + size * count);
    // Returning any other count would make curl abort the transfer with a write error.
    return size * count;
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

}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
};

HttpClient::HttpClient() {
    CurlGlobalInitOnce();
    multi_ = curl_multi_init();
}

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

int HttpClient::Get(const std::string& url) {
    // The id is used up even when the request is rejected below, so the failure can be reported
    // under it.
    const int id = nextSerial_++;
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    auto* multi = static_cast<CURLM*>(multi_);
    if (!t->easy || !multi) {
        rejected_.push_back({id, false, 0, {}, "the HTTP client could not be started"});
        if (t->easy) curl_easy_cleanup(t->easy);
        return id;
    }
    // Both strings are built once per process; later changes to the environment have no effect.
    static const std::string noProxy = CurlNoProxyList();
    static const std::string agent = UserAgent();
    CURL* e = t->easy;
    CURLcode set = curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets have their own protocol list, separate from that of the first URL.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    // Keeps libcurl from using signals for name-lookup timeouts, which do not mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever this curl can decode
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CurlAppendBody);
    // curl keeps this pointer for the whole transfer. The Transfer lives on the heap, so moving
    // its unique_ptr into the map leaves the address unchanged.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    // The id travels inside the pointer value itself, so Poll can find the map entry from the
    // handle alone.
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
    // Rejections are handed over before the early return below, so they arrive even when no
    // transfer is running.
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
        Result r;
        r.serialId = id;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        auto it = transfers_.find(id);
        // The transport result is judged before the status: a connection that broke halfway may
        // already carry status 200 and must not pass as a success.
        if (msg->data.result != CURLE_OK) {
            r.error = curl_easy_strerror(msg->data.result);
        } else if (r.status >= 400) {
            r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            if (it != transfers_.end()) r.bytes = std::move(it->second->body);
        }
        // curl's message is no longer valid once the handle is removed, so everything needed from
        // it has been read above.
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
