/*
 * Runs HTTPS GETs on one worker thread through a curl multi handle, while the WebRequest objects
 * stay with the game thread. Get queues a Job, RunTransfers turns it into a Transfer and later an
 * Outcome, and Messages hands that outcome to pending_. Jobs, cancels, outcomes and the stop flag
 * cross between the threads under mutex_. The worker starts with the first Get and is joined in
 * the destructor.
 */
#include "engine/net/WebRequestSystem.hpp"

#include "engine/core/Log.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

namespace {

// curl's global setup belongs to the process, so all systems share this flag.
std::once_flag curlReady;

// Never gives 0, which curl takes as no limit or its own default: 0.0004 s becomes 1, 2.5 s
// becomes 2500.
long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

// One transfer: its curl handle and the body received so far.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    size_t cap = 0;
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};
};

// The worker's table of live transfers, local to RunTransfers and so used without a lock.
struct WebRequestSystem::Transfers {
    std::map<uint64_t, std::unique_ptr<Transfer>> running;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before appending: with a cap of 100 and 90 bytes held, 10 more fit and 11 end
        // the transfer.
        if (t->body.size() + n > t->cap) {
            t->overCap = true;
            return 0;  // curl stops the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

    void Start(CURLM* multi, const Job& job) {
        auto t = std::make_unique<Transfer>();
        t->id = job.id;
        t->cap = job.options.maxResponseBytes;
        CURL* e = curl_easy_init();
        t->easy = e;
        // curl copies string options, so the job need not outlive this call.
        curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // time limits without signals: we run on a thread
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        // A redirect is not followed; a 302 comes back as the answer and ends as ProtocolError.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(job.options.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(job.options.timeoutSeconds));
        // Refuses a body whose announced length is over the cap; Write catches one that announces
        // none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxResponseBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfers::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Riposte");
        // Leads from a finished easy handle back to its Transfer in RunTransfers.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi, e);
        // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl
        // stay valid.
        running[job.id] = std::move(t);
    }

    void Stop(CURLM* multi, uint64_t id) {
        auto it = running.find(id);
        // A cancel may arrive after the transfer has finished and left the table.
        if (it == running.end()) return;
        // The handle leaves multi before its cleanup, and the Transfer goes last because curl
        // holds pointers into it.
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        running.erase(it);
    }

    static Outcome Finished(Transfer& t, CURLcode code) {
        Outcome o{t.id, WebRequest::Result::Success, 0, {}, {}};
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &o.responseCode);
        // CURLE_OK means only that an answer arrived; the status decides the result, so a 404 is a
        // ProtocolError that keeps its body.
        if (code == CURLE_OK) {
            if (o.responseCode >= 300) {
                o.result = WebRequest::Result::ProtocolError;
                o.error = fmt::format("HTTP/1.1 {}", o.responseCode);
            }
            o.text = std::move(t.body);
        } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            o.result = WebRequest::Result::DataProcessingError;
            o.error = fmt::format("response larger than {} bytes", t.cap);
        } else {
            o.result = WebRequest::Result::ConnectionError;
            // curl can leave the buffer empty, and then the general text for the code is used.
            o.error = t.error[0] ? t.error : curl_easy_strerror(code);
        }
        return o;
    }
};

WebRequestSystem::WebRequestSystem(World& world) : Subsystem(world) {}

WebRequestSystem::~WebRequestSystem() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        Wake();
        // The worker uses multi_ until it returns, so the join comes before the cleanup.
        thread_.join();
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    pending_.EndAll();
}

std::shared_ptr<WebRequest> WebRequestSystem::Get(std::string url, const WebRequestOptions& options) {
    auto [id, request] = pending_.Start(url);
    StartThread();
    {
        std::lock_guard lock(mutex_);
        starts_.push_back({id, std::move(url), options, caFile});
    }
    Wake();
    return request;
}

void WebRequestSystem::StartThread() {
    if (thread_.joinable()) return;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Set before the thread starts, because RunTransfers reads it without the lock.
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { RunTransfers(); });
}

void WebRequestSystem::Wake() {
    // A wakeup sent while the worker is not polling makes its next poll return at once, so it is
    // not lost.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebRequestSystem::RunTransfers() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    Transfers transfers;
    std::vector<Job> starts;
    std::vector<uint64_t> cancels;
    std::vector<Outcome> done;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Outcomes still in done are dropped here; EndAll in the destructor ends their
            // requests as Cancelled.
            if (stop_) break;
            starts.swap(starts_);
            cancels.swap(cancels_);
            for (auto& o : done) outcomes_.push_back(std::move(o));
        }
        done.clear();
        // Starts go before cancels, so a request queued and cancelled between two passes is found
        // by Stop.
        for (const Job& job : starts) transfers.Start(multi, job);
        for (uint64_t id : cancels) transfers.Stop(multi, id);
        starts.clear();
        cancels.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            // Read before Stop, since removing the handle from multi invalidates m.
            const CURLcode code = m->data.result;
            done.push_back(Transfers::Finished(*t, code));
            transfers.Stop(multi, t->id);
        }
        if (!done.empty()) continue;  // hand them over before waiting
        // Sleeps until a socket is ready, a timer of curl's is due, or the game thread wakes us.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the stop still have handles in multi, which must be taken out before
    // multi itself is cleaned up.
    for (auto& [id, t] : transfers.running) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
}

void WebRequestSystem::Messages() {
    // Outcomes that arrive with nothing pending belong to requests already cancelled, so they can
    // wait.
    if (pending_.empty()) return;
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        outcomes.swap(outcomes_);
    }
    // Delivery comes before cancelling, so a result already here wins over an Abort() made since
    // the last call.
    for (Outcome& o : outcomes) pending_.Deliver(o.id, o.result, o.responseCode, std::move(o.error), std::move(o.text));
    const std::vector<uint64_t> cancels = pending_.CancelAbandoned();
    if (!cancels.empty()) {
        {
            std::lock_guard lock(mutex_);
            cancels_.insert(cancels_.end(), cancels.begin(), cancels.end());
        }
        Wake();
    }
}

}  // namespace engine
