// Pictures from web addresses as the game's start-up wires them: a texture widget downloads through
// the picture cache from an HTTP server this test runs on the loopback address, keeps what it got,
// and answers with nothing (never waiting for ever) where there is no picture or no server.

#include "FlowFixture.h"

#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/UISprite.h"
#include "flow/AppServices.h"
#include "ui/UIScreenWidgets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qorn::test {
namespace {

using namespace std::chrono_literals;

// A tiny HTTP/1.0 server on 127.0.0.1 and a port of the system's choosing. It answers "/pic.png" with
// a picture, "/text" with words, "/held" with the picture once released, "/silent" never, anything
// else with 404; it stops with the test (every wait in it is bounded).
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 8), 0);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        release = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // A 3 x 2 PNG (its header is what the cache reads; the rest is any bytes).
    static std::string Picture() {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        // The header chunk: its length, "IHDR", width, height, five one-byte fields, and a CRC (left 0).
        png += std::string("\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0\0\0\0\0", 25);
        png += "rest of the picture";
        return png;
    }

    std::atomic<bool> release{false};
    std::atomic<int> requests{0};

private:
    void Serve() {
        std::vector<int> silent;
        while (!stop_) {
            pollfd wait{listener_, POLLIN, 0};
            if (poll(&wait, 1, 20) <= 0)
                continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            ++requests;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd in{client, POLLIN, 0};
                if (poll(&in, 1, 1000) <= 0)
                    break;
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string path = request.substr(4, request.find(' ', 4) - 4);
            if (path == "/silent") {
                silent.push_back(client); // left unanswered until the server stops
                continue;
            }
            if (path == "/held")
                for (int i = 0; i < 500 && !release; ++i)
                    std::this_thread::sleep_for(10ms);
            std::string status = "200 OK", body;
            if (path == "/pic.png" || path == "/held")
                body = Picture();
            else if (path == "/text")
                body = "hello, no picture here";
            else
                status = "404 Not Found";
            const std::string answer = "HTTP/1.0 " + status +
                                       "\r\nContent-Length: " + std::to_string(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
        for (int client : silent)
            close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class WebPictureTest : public FlowTest {
protected:
    WebPictureTest() {
        char folder[] = "/tmp/qorn-web-picture-XXXXXX";
        saves_ = mkdtemp(folder);
        before_ = engine::SaveDir();
        engine::SetSaveDir(saves_);
        engine::GameObject& object = engine::GameObject::Create("Banner");
        object.AddComponent<engine::UITexture>();
        widget = &object.AddComponent<UIDownloadTexture>();
    }
    ~WebPictureTest() override {
        engine::SetSaveDir(before_);
        std::error_code ec;
        std::filesystem::remove_all(saves_, ec);
    }

    // Asks for the address and steps frames until the callback runs, at most five seconds.
    std::optional<std::shared_ptr<const engine::Texture>> Fetch(const std::string& url) {
        std::optional<std::shared_ptr<const engine::Texture>> got;
        widget->UpdateTexture(url, [&](std::shared_ptr<const engine::Texture> texture) { got = texture; });
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!got && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return got;
    }
    const engine::Texture* Shown() const {
        return widget->GetComponent<engine::UITexture>()->mainTexture().get();
    }

    UIDownloadTexture* widget = nullptr;
    std::filesystem::path saves_, before_;
};

TEST_F(WebPictureTest, APictureIsDownloadedShownAndKeptForTheNextAsk) {
    ASSERT_EQ(UIDownloadTexture::pictureCache, &CachingTexture::instance())
        << "the start-up installs the cache";
    LoopbackServer server;
    const std::string url = server.Url("/pic.png");
    const auto got = Fetch(url);
    ASSERT_TRUE(got.has_value()) << "no answer within five seconds";
    ASSERT_NE(*got, nullptr);
    EXPECT_EQ((*got)->width(), 3);
    EXPECT_EQ((*got)->height(), 2);
    EXPECT_EQ(Shown(), got->get());
    // The file holds the downloaded bytes themselves.
    std::ifstream file(CachingTexture::directoryPath() / CachingTexture::GetHash(url), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), LoopbackServer::Picture());

    // Asked again, the kept picture answers at once, without a request.
    const int requests = server.requests;
    std::shared_ptr<const engine::Texture> again;
    bool answered = false;
    widget->UpdateTexture(url, [&](std::shared_ptr<const engine::Texture> t) {
        again = t;
        answered = true;
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(again, *got);
    EXPECT_EQ(server.requests, requests);
}

TEST_F(WebPictureTest, TheFrameGoesOnWhileTheServerIsSlow) {
    LoopbackServer server;
    bool answered = false;
    std::shared_ptr<const engine::Texture> got;
    widget->UpdateTexture(server.Url("/held"), [&](std::shared_ptr<const engine::Texture> t) {
        got = t;
        answered = true;
    });
    Frames(30);
    EXPECT_FALSE(answered) << "the server has not answered yet";
    EXPECT_TRUE(widget->downloading());
    server.release = true;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!answered && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(answered);
    EXPECT_NE(got, nullptr);
}

TEST_F(WebPictureTest, WithoutAPictureOrAServerTheCallbackGetsNothing) {
    LoopbackServer server;
    // A port nobody listens on: the server's own, once it is gone.
    std::string unreachable;
    {
        LoopbackServer gone;
        unreachable = gone.Url("/pic.png");
    }
    const std::string cases[] = {server.Url("/text"), server.Url("/missing"), unreachable,
                                 "file:///etc/hostname"};
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        const auto got = Fetch(url);
        ASSERT_TRUE(got.has_value()) << "no answer within five seconds";
        EXPECT_EQ(*got, nullptr);
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_FALSE(widget->downloading());
    }
    // An empty address, or a widget out of the scene, answers at once.
    bool answered = false;
    widget->UpdateTexture("", [&](std::shared_ptr<const engine::Texture> t) { answered = t == nullptr; });
    EXPECT_TRUE(answered);
    answered = false;
    widget->gameObject().SetActive(false);
    widget->UpdateTexture(server.Url("/pic.png"),
                          [&](std::shared_ptr<const engine::Texture> t) { answered = t == nullptr; });
    EXPECT_TRUE(answered);
}

TEST_F(WebPictureTest, AServerThatNeverAnswersIsGivenUpAtTheTimeOut) {
    LoopbackServer server;
    engine::WebRequest::Limits limits;
    limits.totalMs = 300;
    const auto request = engine::WebRequest::Get(server.Url("/silent"), limits);
    ASSERT_NE(request, nullptr);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!request->done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_FALSE(request->error().empty());
}

} // namespace
} // namespace qorn::test
