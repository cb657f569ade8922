/*
 * Carries HTTP requests on a worker thread and runs the reply handlers on the thread that calls
 * DeliverReplies. A request goes from Start through incoming_ to the worker, which wraps it in a
 * Transfer, drives it with libcurl and puts handler and reply into finished_. Both queues and
 * stopping_ are shared between the threads and need mutex_; the running transfers belong to the
 * worker alone. Destroying the transport drops undelivered requests and replies without calling
 * their handlers.
 */
#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <thread>

#include "online/HttpTransport.h"

namespace jw {

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    // The global set-up is wanted once per process, however many transports are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    // A body can arrive in several pieces, so each is appended. Returning less than the size given
    // would make libcurl abort the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct Exchange {
    HttpRequest request;
    HttpTransport::ReplyHandler onReply;
};

// The desktop's transport: libcurl's multi interface on one worker thread, woken for every new request.
class CurlTransport : public HttpTransport {
  public:
    explicit CurlTransport(const HttpBackendConfig& config)
        : connectTimeout_(config.connectTimeout),
          requestTimeout_(config.requestTimeout),
          caFile_(config.caFile) {
        InitialiseCurlOnce();
        multi_ = curl_multi_init();
        // Started in the body, not in the initialiser list: worker_ is declared before mutex_ and
        // the queues, which the thread uses at once.
        worker_ = std::thread([this] { RunTransfers(); });
    }

    ~CurlTransport() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Without this a worker asleep in curl_multi_poll could take up to a second to notice
        // stopping_.
        curl_multi_wakeup(multi_);
        worker_.join();
        // Has to follow the join, when the worker has removed its easy handles and no longer uses
        // multi_.
        curl_multi_cleanup(multi_);
    }

    void Start(HttpRequest request, ReplyHandler onReply) override {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(request), std::move(onReply)});
        }
        // libcurl allows this call from another thread. If the worker has not reached
        // curl_multi_poll yet, its next poll returns at once, so the request is not delayed.
        curl_multi_wakeup(multi_);
    }

    void DeliverReplies() override {
        std::deque<std::pair<ReplyHandler, HttpReply>> arrived;
        {
            std::lock_guard lock(mutex_);
            // Handlers run from a local queue without the lock, because a handler may call Start,
            // which locks the same mutex and would deadlock. Replies that finish meanwhile wait
            // for the next call.
            arrived.swap(finished_);
        }
        for (auto& [onReply, reply] : arrived) onReply(reply);
    }

  private:
    // libcurl holds pointers to the body, the error buffer and the struct itself, so a Transfer
    // must keep its address until its easy handle is gone. That is why the worker keeps them
    // behind unique_ptr.
    struct Transfer {
        Exchange exchange;
        HttpReply reply;
        curl_slist* headers = nullptr;
        CURL* easy = nullptr;
        char error[CURL_ERROR_SIZE] = {};
    };

    CURL* StartTransfer(Transfer& transfer) {
        CURL* easy = curl_easy_init();
        const HttpRequest& request = transfer.exchange.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST") {
            // libcurl does not copy the body, it reads it from the Transfer while sending. The
            // explicit size keeps a body with null bytes whole.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        for (const auto& [name, value] : request.headers)
            transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.reply.body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        // Keeps libcurl from using signals for its timeouts, which do not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout_.count()));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // An empty path leaves libcurl's default certificate store in use.
        if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        return easy;
    }

    void RunTransfers() {
        std::vector<std::unique_ptr<Transfer>> running;
        while (true) {
            std::deque<Exchange> started;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                started.swap(incoming_);
            }
            for (Exchange& exchange : started) {
                auto transfer = std::make_unique<Transfer>();
                transfer->exchange = std::move(exchange);
                transfer->easy = StartTransfer(*transfer);
                curl_multi_add_handle(multi_, transfer->easy);
                running.push_back(std::move(transfer));
            }
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            while (CURLMsg* message = curl_multi_info_read(multi_, &stillRunning)) {
                if (message->msg != CURLMSG_DONE) continue;
                // The handle and result are passed by value, because removing the handle inside
                // Finish invalidates message.
                Finish(message->easy_handle, message->data.result, running);
            }
            // Sleeps until there is network activity, a wake-up or one second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers cut off by the stop only release their libcurl resources; no reply is queued
        // for them.
        for (auto& transfer : running) {
            curl_multi_remove_handle(multi_, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            curl_slist_free_all(transfer->headers);
        }
    }

    void Finish(CURL* easy, CURLcode result, std::vector<std::unique_ptr<Transfer>>& running) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        // Reached means that the exchange completed, not that the server agreed: a 404 answer is
        // reached with status 404, while a timeout is not reached and carries a failure text.
        transfer->reply.reached = result == CURLE_OK;
        if (!transfer->reply.reached)
            transfer->reply.failure = std::string(curl_easy_strerror(result)) +
                                      (transfer->error[0] ? std::string(" (") + transfer->error + ")" : "");
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->reply.status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        {
            std::lock_guard lock(mutex_);
            finished_.emplace_back(std::move(transfer->exchange.onReply), std::move(transfer->reply));
        }
        // Destroys the Transfer, so it comes last, after the reply has been moved out and the easy
        // handle pointing into it has been cleaned up.
        std::erase_if(running, [transfer](const auto& entry) { return entry.get() == transfer; });
    }

    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds requestTimeout_;
    std::string caFile_;

    CURLM* multi_ = nullptr;
    std::thread worker_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<Exchange> incoming_;
    std::deque<std::pair<ReplyHandler, HttpReply>> finished_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const HttpBackendConfig& config) {
    return std::make_unique<CurlTransport>(config);
}

}  // namespace jw
