#pragma once
// PendingRequests: the web requests of one world that are started and not yet delivered, on the
// game's thread. Both transports (libcurl on a thread on the desktop, the page's fetch in the
// browser) keep their requests here, so a request is numbered, traced, delivered, cancelled when
// abandoned and ended with the world the same way whichever carries it.
#include "engine/net/WebRequest.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class PendingRequests {
public:
    /// Numbers a new request of `url` and keeps it until delivered; traces "web.request".
    std::pair<uint64_t, std::shared_ptr<WebRequest>> Start(const std::string& url);

    /// Gives request `id` its outcome and forgets it; false when it is no longer waiting
    /// (cancelled meanwhile).
    bool Deliver(uint64_t id, WebRequest::Result result, long status, std::string error, std::string text);

    /// Ends as Cancelled every request that was aborted or that nobody holds any more, and
    /// returns their numbers so the transport stops them.
    std::vector<uint64_t> CancelAbandoned();

    /// Ends every request still waiting as Cancelled: the world is going away.
    void EndAll();

    bool empty() const { return waiting_.empty(); }
    size_t size() const { return waiting_.size(); }

private:
    std::unordered_map<uint64_t, std::shared_ptr<WebRequest>> waiting_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
