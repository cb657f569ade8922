#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <set>

#include "online/HttpTransport.h"

namespace jw {

namespace {

// The browser build's transport: the browser's own requests (emscripten's fetch, an XMLHttpRequest
// underneath), so the browser makes the secure connection and checks the server's certificate. Its
// handlers run on the main thread between frames; the replies still wait for DeliverReplies, so an answer
// never arrives in the middle of a component's work. The browser has one time limit for the whole request.
class FetchTransport : public HttpTransport {
  public:
    explicit FetchTransport(const HttpBackendConfig& config) : requestTimeout_(config.requestTimeout) {}

    ~FetchTransport() override {
        // Closing a request under way calls its error handler at once; without its transfer it does nothing.
        for (emscripten_fetch_t* fetch : running_) {
            delete static_cast<Transfer*>(fetch->userData);
            fetch->userData = nullptr;
            emscripten_fetch_close(fetch);
        }
    }

    void Start(HttpRequest request, ReplyHandler onReply) override {
        auto transfer =
            std::make_unique<Transfer>(Transfer{this, std::move(request), std::move(onReply), {}});
        for (const auto& [name, value] : transfer->request.headers) {
            transfer->headerFields.push_back(name.c_str());
            transfer->headerFields.push_back(value.c_str());
        }
        transfer->headerFields.push_back(nullptr);

        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, transfer->request.method.c_str(),
                     sizeof(attributes.requestMethod) - 1);
        // Without REPLACE the browser first looks the address up in emscripten's IndexedDB file cache and
        // would answer from there; every answer of the server is fresh.
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attributes.timeoutMSecs = static_cast<unsigned long>(requestTimeout_.count());
        attributes.requestHeaders = transfer->headerFields.data();
        if (!transfer->request.body.empty()) {
            attributes.requestData = transfer->request.body.data();
            attributes.requestDataSize = transfer->request.body.size();
        }
        attributes.userData = transfer.get();
        attributes.onsuccess = Finished;
        attributes.onerror = Finished;
        if (emscripten_fetch_t* fetch = emscripten_fetch(&attributes, transfer->request.url.c_str())) {
            running_.insert(fetch);
            transfer.release();  // the request's handler owns it now
        } else {
            Arrive(std::move(transfer), {false, "the browser could not start the request", 0, ""});
        }
    }

    void DeliverReplies() override {
        std::deque<std::pair<ReplyHandler, HttpReply>> arrived;
        arrived.swap(finished_);
        for (auto& [onReply, reply] : arrived) onReply(reply);
    }

  private:
    struct Transfer {
        FetchTransport* owner;
        HttpRequest request;
        ReplyHandler onReply;
        std::vector<const char*> headerFields;  // name, value, ..., null: the form the browser call takes
    };

    static void Finished(emscripten_fetch_t* fetch) {
        std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
        if (!transfer) return;
        transfer->owner->running_.erase(fetch);
        HttpReply reply;
        // A request that reached no server, was refused by the browser (another site without its
        // permission) or ran out of time ends without a status; the browser keeps the reason to its
        // console, away from the page.
        reply.reached = fetch->status != 0;
        reply.status = fetch->status;
        if (reply.reached)
            reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        else
            reply.failure =
                "the browser's request got no answer (no connection, refused by the browser, or "
                "out of time; the browser's console says which)";
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        FetchTransport* owner = transfer->owner;
        owner->Arrive(std::move(transfer), std::move(reply));
    }

    void Arrive(std::unique_ptr<Transfer> transfer, HttpReply reply) {
        finished_.emplace_back(std::move(transfer->onReply), std::move(reply));
    }

    std::chrono::milliseconds requestTimeout_;
    std::set<emscripten_fetch_t*> running_;
    std::deque<std::pair<ReplyHandler, HttpReply>> finished_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpBackendConfig& config) {
    return std::make_unique<FetchTransport>(config);
}

}  // namespace jw
