/*
 * Runs a single libcurl transfer on a detached thread and publishes its result through a state
 * object shared with the owner. Get fills in the address and limits and starts the thread; Run
 * performs the transfer, stores the outcome and sets `finished` last. The owner polls done, and
 * the other getters return empty values until it is true. Destroying the request only raises
 * `abandoned`, which the two libcurl callbacks check to end the transfer.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The address and limits are set before the thread starts and only read afterwards. `abandoned`
// carries a message from owner to thread, `finished` one from thread to owner.
struct WebRequest::State {
    std::string url;
    Limits limits;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> finished{false};
    // Written by the transfer's thread before `finished`; read by the owner after it.
    std::string body;
    std::string error;
    long status = 0;
    bool whole = false;
};

namespace {

// libcurl treats a return value other than the byte count as a write error and stops. The size
// test comes before the append, so the body never grows past maxBytes: with the default of
// 8388608, a body of 8388000 bytes refuses a further 1000, while one that lands exactly on the
// limit is accepted.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    const std::size_t n = size * count;
    if (state->abandoned.load(std::memory_order_relaxed) || state->body.size() + n > state->limits.maxBytes)
        return 0; // ends the transfer
    state->body.append(data, n);
    return n;
}

// libcurl calls this even while no data arrives, so an abandoned request can end during a stall,
// when Write is not being called. A nonzero result aborts the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebRequest::State*>(user)->abandoned.load(std::memory_order_relaxed) ? 1 : 0;
}

void Run(const std::shared_ptr<WebRequest::State>& state) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        state->error = "the HTTP client could not start";
        state->finished.store(true, std::memory_order_release);
        return;
    }
    // libcurl keeps the pointer to this buffer, so it has to outlive the handle; the cleanup below
    // comes before it leaves scope.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, state->limits.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, state->limits.totalMs);
    // Refuses early when the server announces a size above the limit. An answer without an
    // announced size is caught by the count in Write.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state->limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, state.get());
    // Progress callbacks are off by default in libcurl; without this line Progress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, state.get());
    const CURLcode code = curl_easy_perform(curl);
    // Has to come before the cleanup, which frees the handle. The status may be set even when the
    // transfer failed, for instance when a 200 answer broke off midway.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &state->status);
    curl_easy_cleanup(curl);
    // An HTTP error such as 404 still counts as CURLE_OK here, since CURLOPT_FAILONERROR is not
    // set: the body is kept and error stays empty, but ok() is false because of the status.
    if (code == CURLE_OK) {
        state->whole = true;
    } else {
        // libcurl may leave the buffer empty, in which case the general text for the code is used.
        // The partial body is dropped so nobody reads half an answer.
        state->error = message[0] != '\0' ? message : curl_easy_strerror(code);
        state->body.clear();
    }
    // The release store pairs with the acquire load in done(): whoever sees true also sees the
    // body, error, status and `whole` written before it. Nothing may be written to those after
    // this line.
    state->finished.store(true, std::memory_order_release);
}

} // namespace

WebRequest::WebRequest(std::shared_ptr<State> state)
    : state_(std::move(state)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, Limits limits) {
    if (url.empty())
        return nullptr;
    // Once, before the first transfer's thread: libcurl's global set-up is not for two threads at once.
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->limits = limits;
    // The thread keeps the state alive; nobody joins it, so an abandoned transfer costs no frame.
    std::thread([state] { Run(state); }).detach();
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(state)));
}

WebRequest::~WebRequest() {
    state_->abandoned.store(true, std::memory_order_relaxed);
}

bool WebRequest::done() const {
    return state_->finished.load(std::memory_order_acquire);
}

bool WebRequest::ok() const {
    return done() && state_->whole && state_->status >= 200 && state_->status < 300;
}

long WebRequest::status() const {
    return done() ? state_->status : 0;
}

// Before the end this returns a shared empty string, so call it again after done() rather than
// keeping the early reference. The later one refers into the state and is valid while the request
// object lives.
const std::string& WebRequest::body() const {
    static const std::string none;
    return done() ? state_->body : none;
}

const std::string& WebRequest::error() const {
    static const std::string none;
    return done() ? state_->error : none;
}

} // namespace engine
