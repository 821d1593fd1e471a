// The HTTP client against hostile networks: a name server that never
// answers, answers that never end or inflate to gigabytes, and redirects.
#include "src/framework/net/http_client.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "tests/support/gzip_bomb.hpp"
#include "tests/support/loopback_http_server.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Host names under this domain resolve as behind a name server that reads
// and never replies: getaddrinfo (in libcurl's resolver thread) blocks until
// the test lets it go, or kSilentResolverMaxWait at the most.
constexpr const char* kSilentDomain = ".silent.test";
// Far longer than the 100 ms limits below, so a client that waited for its resolver thread would
// clearly miss them. It still ends, so a test that stops before Release does not leave a lookup
// blocked for good.
constexpr auto kSilentResolverMaxWait = std::chrono::seconds(3);

// Shared between the test's thread and the threads that call getaddrinfo. The mutex guards open,
// while blocked is atomic because the test polls it without the lock. Nothing sets open back to
// false, so lookups after Release are still counted but return at once.
struct SilentResolver {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> blocked{0};

    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        released.notify_all();
    }
};
// A function-local static is built on first use, and by one thread only, so a lookup from another
// thread or during static initialization finds it ready.
SilentResolver& Silent() {
    static SilentResolver s;
    return s;
}

// The size test comes first because the subtraction would wrap around for a name shorter than the
// tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Drives the client until a result for id arrives or ten seconds pass. Results of other requests
// are collected too, and on a timeout the list comes back without id, so callers assert the size
// before reading an element.
std::vector<HttpClient::Result> Finish(HttpClient& client, int id) {
    std::vector<HttpClient::Result> out;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        client.Poll(out);
        if (std::any_of(out.begin(), out.end(), [id](const auto& r) { return r.serialId == id; })) break;
        client.Wait(10);
    }
    return out;
}

double MillisSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

TEST(HttpClientTest, CancellingOrDroppingTransfersWhoseNameIsResolvingDoesNotWait) {
    auto client = std::make_unique<HttpClient>();
    const int first = client->Get("http://check-a.silent.test/");
    client->Get("http://check-b.silent.test/");
    std::vector<HttpClient::Result> out;
    // Both lookups must be blocked before anything is timed; otherwise cancelling would only prove
    // that idle transfers are quick to drop. With Wait(5) this gives up after about a second.
    for (int i = 0; i < 200 && Silent().blocked < 2; ++i) {
        client->Poll(out);
        client->Wait(5);
    }
    ASSERT_EQ(Silent().blocked, 2) << "libcurl's resolver never asked for the names";
    EXPECT_TRUE(out.empty());

    const auto cancel = Clock::now();
    // One transfer is ended by Cancel and the other is left for the destructor, so both ways out
    // are timed while a lookup hangs.
    EXPECT_TRUE(client->Cancel(first));
    EXPECT_LT(MillisSince(cancel), 100.0);
    const auto drop = Clock::now();
    client.reset();
    EXPECT_LT(MillisSince(drop), 100.0);
    // Must follow both measurements: released earlier, the lookups would end by themselves and the
    // timings would show nothing.
    Silent().Release();
}

TEST(HttpClientTest, AnswersAreCutAtTheLimitAndNeverDecoded) {
    LoopbackHttpServer bomb(LoopbackHttpServer::Mode::Answer);
    bomb.SetAnswer("200 OK", "Content-Encoding: gzip\r\n", GzipBomb());
    LoopbackHttpServer endless(LoopbackHttpServer::Mode::EndlessBody);
    for (LoopbackHttpServer* server : {&bomb, &endless}) {
        HttpClient client;
        const int id = client.Get(server->Url());
        std::vector<HttpClient::Result> out = Finish(client, id);
        ASSERT_EQ(out.size(), 1u) << server->Url();
        const HttpClient::Result& r = out[0];
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
        // Reaching the limit is a success, not an error: ok stays true and the body is cut to
        // exactly kMaxBodyBytes.
        ASSERT_EQ(r.bytes.size(), HttpClient::kMaxBodyBytes);
        if (server == &bomb) {
            EXPECT_EQ(r.bytes[0], 0x1f);  // the gzip stream itself
            EXPECT_EQ(r.bytes[1], 0x8b);
        } else {
            EXPECT_EQ(r.bytes.back(), 'x');
        }
        std::string head = server->lastHead();
        // Header names are case-insensitive, so the head is lowered before the search. The cast to
        // unsigned char is needed because std::tolower is undefined for negative char values.
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(head.find("accept-encoding"), std::string::npos) << head;
    }
}

TEST(HttpClientTest, RedirectsStayOnHttpAndNeverLeaveHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Schemes compare without regard to case, moving up from http to https is allowed, and a
    // target without a scheme, such as b/c, is refused.
    for (const Case& c : {Case{"http://a/", "http://b/", true}, Case{"http://a/", "https://b/", true},
                          Case{"https://a/", "https://b/", true}, Case{"HTTPS://a/", "http://b/", false},
                          Case{"https://a/", "HTTP://b/", false}, Case{"http://a/", "ftp://b/", false},
                          Case{"https://a/", "file:///etc/passwd", false}, Case{"http://a/", "b/c", false}})
        EXPECT_EQ(HttpClient::RedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;

    // The rule is now checked through real transfers. The target is created first because its
    // address goes into the Location header of the next server.
    LoopbackHttpServer target(LoopbackHttpServer::Mode::Answer, "landed");
    LoopbackHttpServer toTarget(LoopbackHttpServer::Mode::Answer);
    toTarget.SetAnswer("302 Found", "Location: " + target.Url() + "\r\n", "");
    LoopbackHttpServer toFtp(LoopbackHttpServer::Mode::Answer);
    toFtp.SetAnswer("301 Moved Permanently", "Location: ftp://127.0.0.1/file\r\n", "");
    HttpClient client;
    const int followed = client.Get(toTarget.Url());
    std::vector<HttpClient::Result> out = Finish(client, followed);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].ok) << out[0].error;
    EXPECT_EQ(std::string(out[0].bytes.begin(), out[0].bytes.end()), "landed");
    const int refused = client.Get(toFtp.Url());
    out = Finish(client, refused);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].ok);
    // A refused redirect ends as a failure that keeps the status of the redirect answer itself.
    EXPECT_EQ(out[0].status, 301);
    EXPECT_EQ(out[0].error, "Redirect refused: http to ftp");
}

TEST(HttpClientTest, LibcurlStartsWithTheFirstRequestOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whatever ran before
    LoopbackHttpServer server(LoopbackHttpServer::Mode::Answer);
    const std::string url = server.Url();
    // The exit code tells the cases apart: 1 means that constructing, polling or waiting already
    // started the library, 2 that Get did not start it, 0 that both held. std::_Exit leaves
    // without running destructors or exit handlers, so these cannot change the code.
    EXPECT_EXIT(
        {
            HttpClient client;
            std::vector<HttpClient::Result> out;
            client.Poll(out);
            client.Wait(1);
            if (HttpClient::LibraryStarted()) std::_Exit(1);
            client.Get(url);
            std::_Exit(HttpClient::LibraryStarted() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

// Stands in for the C library's getaddrinfo in this program: names under
// kSilentDomain never resolve, every other name goes to the real one.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the next definition after this one; calling getaddrinfo by name here would
    // recurse without end.
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    // A null node is legal when only a service is looked up, and it must not reach the std::string
    // conversion in EndsWith.
    if (node && EndsWith(node, kSilentDomain)) {
        SilentResolver& s = Silent();
        // Counted before the wait, so the test can see a lookup that is still blocked.
        ++s.blocked;
        std::unique_lock<std::mutex> lock(s.mutex);
        // The predicate ignores spurious wakeups and lets a lookup that arrives after Release pass
        // without waiting.
        s.released.wait_for(lock, kSilentResolverMaxWait, [&s] { return s.open; });
        // Returned on release and on timeout alike, so these names fail in either case and res is
        // left untouched.
        return EAI_AGAIN;
    }
    return real(node, service, hints, res);
}
