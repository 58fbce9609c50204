#pragma once
// WebRequestSystem: the world's HTTP client (libcurl). Get() hands a request to one transfer
// thread of its own, which runs every request of the world at once through curl's multi
// interface; finished transfers are delivered in the next Messages phase on the game's thread,
// where the WebRequest gets its outcome. The thread starts with the first request and ends with
// the world; requests still running then end as Cancelled.
//
// Only HTTPS is spoken, with the server's certificate and host name always checked against the
// system's trust store (or `caFile`), redirects are not followed, and every request has a
// connection and a total time limit and a cap on the body it accepts (WebRequestOptions).
#include "engine/core/Subsystem.hpp"
#include "engine/net/PendingRequests.hpp"
#include "engine/net/WebRequest.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WebRequestSystem : public Subsystem {
public:
    explicit WebRequestSystem(World& world);
    ~WebRequestSystem() override;

    /// Starts a GET of `url` (an https:// address); the outcome comes in a later Messages phase.
    std::shared_ptr<WebRequest> Get(std::string url, const WebRequestOptions& options = {});

    /// A PEM file of certificates trusted instead of the system's store for this world's later
    /// requests (tests trust a certificate they made); empty trusts the system's store.
    std::string caFile;

    /// Requests started and not yet delivered.
    size_t inFlight() const { return pending_.size(); }

    void Messages() override;

private:
    struct Job {
        uint64_t id;
        std::string url;
        WebRequestOptions options;
        std::string caFile;
    };
    struct Outcome {
        uint64_t id;
        WebRequest::Result result;
        long responseCode;
        std::string error;
        std::string text;
    };
    struct Transfers;  // the transfer thread's own state (curl handles)

    void StartThread();
    void RunTransfers();
    void Wake();

    PendingRequests pending_;  // game thread only

    std::mutex mutex_;  // guards what the two threads exchange below
    std::vector<Job> starts_;
    std::vector<uint64_t> cancels_;
    std::vector<Outcome> outcomes_;
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*, made before the thread starts, woken from the game thread
    std::thread thread_;
};

}  // namespace engine
