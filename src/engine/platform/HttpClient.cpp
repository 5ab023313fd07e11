/*
 * Runs HTTP GETs as libcurl easy handles on one multi handle, without a thread of its own. Get
 * pairs a request shared with the caller and a transfer owned by the client, and adds it to the
 * multi handle. Poll drops cancelled transfers, lets libcurl move the others, during which OnBody
 * fills the request's body, and then completes those that ended. Transfers leave the list through
 * Release, which detaches the easy handle before it is freed or handed to the request for its
 * headers.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"

namespace eng {

// One easy handle and what its callbacks write into. Heap-allocated so the error buffer libcurl keeps a
// pointer to never moves.
struct HttpTransfer {
    CURL* easy = nullptr;
    // Shared ownership keeps the body that OnBody writes to alive even if the caller drops its
    // request.
    std::shared_ptr<HttpRequest> request;
    size_t maxBodyBytes = 0;
    // Tells our own abort apart from other failures, since libcurl reports it only as a write
    // error.
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<HttpTransfer*>(user);
        const size_t bytes = size * count;
        std::string& body = transfer->request->body_;
        // The body never exceeds the cap, so the subtraction cannot wrap. With a cap of 1000 and
        // 900 bytes held, 100 more fit and 101 are refused whole.
        if (bytes > transfer->maxBodyBytes - body.size()) {
            transfer->bodyTooLarge = true;
            return 0;  // makes libcurl abort the transfer
        }
        body.append(data, bytes);
        return bytes;
    }
};

void HttpRequest::Cancel() {
    if (done_) return;
    // The request cannot reach the multi handle, so this flag asks ReleaseCancelled to drop the
    // transfer at the next Poll.
    cancelled_ = true;
    Finish(0, "cancelled");
}

// Succeeded() reads an empty error as success, so a failure must bring a text.
void HttpRequest::Finish(int status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    done_ = true;
}

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    // Global set-up is shared by all clients in the process, so only the first one runs it.
    std::call_once(once, [] {
        if (const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            Log::Errorf("Http: curl_global_init failed: {}", curl_easy_strerror(rc));
        }
    });
}

// At least 1 ms: libcurl reads 0 as "no time-out", and a request must never hang for ever.
long TimeoutMilliseconds(double seconds) {
    constexpr double kMaxMs = 24.0 * 3600.0 * 1000.0;
    // Written as a negation so that NaN also lands here and gives 1 ms.
    if (!(seconds > 0.0)) return 1;
    // Rounds up: 0.0004 s becomes 1 ms and 2.5 s becomes 2500. The cap of one day keeps the cast
    // in range, even for infinity.
    return static_cast<long>(std::clamp(std::ceil(seconds * 1000.0), 1.0, kMaxMs));
}

// Returns the first option libcurl refused, or CURLE_OK.
CURLcode ConfigureGet(HttpTransfer& transfer, const std::string& url, long timeoutMs) {
    CURL* easy = transfer.easy;
    CURLcode rc = CURLE_OK;
    // After the first refusal the remaining options are skipped. The value goes into a variadic
    // call with its own type, so numeric options must be passed as long (1L, not 1).
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise SIGALRM in the game
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    set(CURLOPT_USERAGENT, AppIdentity::Get().userAgent.c_str());  // libcurl copies the string
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    return rc;
}

std::string FailureText(const HttpTransfer& transfer, CURLcode result, size_t maxBodyBytes) {
    // Most specific reason first: our own cap, then the detail libcurl left in the buffer, then
    // its general text for the code.
    if (transfer.bodyTooLarge) return fmt::format("response body larger than {} bytes", maxBodyBytes);
    if (transfer.errorBuffer[0] != '\0') return transfer.errorBuffer;
    return curl_easy_strerror(result);
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    size_t maxBodyBytes = 0;
    std::vector<std::unique_ptr<HttpTransfer>> transfers;

    // keepHeaders: the request takes the handle over, so its headers stay readable.
    void Release(size_t index, bool keepHeaders = false) {
        HttpTransfer& transfer = *transfers[index];
        // An easy handle must leave the multi handle before it is cleaned up or kept elsewhere.
        curl_multi_remove_handle(multi, transfer.easy);
        if (keepHeaders) {
            // The error buffer is part of the transfer, which goes now.
            curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, nullptr);
            transfer.request->headers_.Keep(transfer.easy);
        } else {
            curl_easy_cleanup(transfer.easy);
        }
        // The last transfer fills the gap, so order is not kept, and references or iterators to
        // the released entry must not be used afterwards.
        transfers[index] = std::move(transfers.back());
        transfers.pop_back();
    }

    void ReleaseCancelled() {
        // Runs from the back because Release moves the last entry into slot i. With three entries
        // and number 1 cancelled, entry 2 moves there, and it has already been checked.
        for (size_t i = transfers.size(); i-- > 0;) {
            if (transfers[i]->request->cancelled_) Release(i);
        }
    }

    void Complete(CURL* easy, CURLcode result) {
        const auto it = std::find_if(transfers.begin(), transfers.end(),
                                     [easy](const auto& transfer) { return transfer->easy == easy; });
        if (it == transfers.end()) return;
        HttpTransfer& transfer = **it;
        long status = 0;
        // Stays 0 when no response arrived. If the transfer broke off after the status line, the
        // code is reported along with the error.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (result != CURLE_OK) {
            error = FailureText(transfer, result, maxBodyBytes);
        } else if (status < 200 || status > 299) {
            error = fmt::format("HTTP {}", status);
        }
        // Must precede Release, which destroys the transfer. The headers are kept for failures
        // too, so those of a 404 can be read.
        transfer.request->Finish(static_cast<int>(status), std::move(error));
        Release(static_cast<size_t>(it - transfers.begin()), true);
    }
};

HttpClient::HttpClient(size_t maxBodyBytes) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    impl_->maxBodyBytes = maxBodyBytes;
    if (impl_->multi == nullptr) Log::Error("Http: curl_multi_init failed; every request will fail");
}

HttpClient::~HttpClient() {
    // Requests already done, cancelled ones included, keep their result. The others are finished
    // here so that a caller still waiting on one sees it end.
    for (const auto& transfer : impl_->transfers) {
        if (!transfer->request->IsDone())
            transfer->request->Finish(0, "cancelled: the HTTP client shut down");
    }
    while (!impl_->transfers.empty()) impl_->Release(impl_->transfers.size() - 1);
    // Comes last, after the loop above has detached every easy handle.
    if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, double timeoutSeconds) {
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    if (impl_->multi == nullptr) {
        request->Finish(0, "HTTP is unavailable");
        return request;
    }
    auto transfer = std::make_unique<HttpTransfer>();
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        request->Finish(0, "cannot start a transfer");
        return request;
    }
    transfer->request = request;
    transfer->maxBodyBytes = impl_->maxBodyBytes;
    if (const CURLcode rc = ConfigureGet(*transfer, request->Url(), TimeoutMilliseconds(timeoutSeconds));
        rc != CURLE_OK) {
        curl_easy_cleanup(transfer->easy);
        request->Finish(0, curl_easy_strerror(rc));
        return request;
    }
    if (const CURLMcode rc = curl_multi_add_handle(impl_->multi, transfer->easy); rc != CURLM_OK) {
        // The handle never joined the multi handle or the list, so it is freed here and not
        // through Release.
        curl_easy_cleanup(transfer->easy);
        request->Finish(0, curl_multi_strerror(rc));
        return request;
    }
    // Only the pointer moves. The HttpTransfer stays at the address libcurl was given for its
    // callback data and error buffer.
    impl_->transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    // Done before libcurl runs, so a cancelled request's body gets no more data.
    impl_->ReleaseCancelled();
    if (impl_->transfers.empty()) return;
    int running = 0;
    if (const CURLMcode rc = curl_multi_perform(impl_->multi, &running); rc != CURLM_OK) {
        Log::Errorf("Http: curl_multi_perform failed: {}", curl_multi_strerror(rc));
        // The transfers stay in the list, and the next Poll tries again.
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copy out first: releasing the handle invalidates the message.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        impl_->Complete(easy, result);
    }
}

int HttpClient::ActiveCount() const {
    return static_cast<int>(impl_->transfers.size());
}

}  // namespace eng
