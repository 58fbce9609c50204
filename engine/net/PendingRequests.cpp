/*
 * Keeps each started request under its own number until it is delivered, cancelled or ended with
 * the world. The map and the caller share one WebRequest, so finishing it here is what the caller
 * sees. An ended request leaves the map, so a late result for its number finds nothing and is
 * dropped.
 */
#include "engine/net/PendingRequests.hpp"

#include "engine/core/Trace.hpp"

namespace engine {

namespace {

const char* ResultName(WebRequest::Result r) {
    switch (r) {
        case WebRequest::Result::InProgress: return "in_progress";
        case WebRequest::Result::Success: return "success";
        case WebRequest::Result::ConnectionError: return "connection_error";
        case WebRequest::Result::ProtocolError: return "protocol_error";
        case WebRequest::Result::DataProcessingError: return "data_error";
        case WebRequest::Result::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace

std::pair<uint64_t, std::shared_ptr<WebRequest>> PendingRequests::Start(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    const uint64_t id = nextId_++;
    waiting_[id] = request;
    RIPOSTE_TRACE("web.request", "url", url);
    return {id, std::move(request)};
}

bool PendingRequests::Deliver(uint64_t id, WebRequest::Result result, long status, std::string error,
                              std::string text) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return false;
    RIPOSTE_TRACE("web.done", "url", it->second->url(), "result", ResultName(result), "status", status);
    it->second->Finish(result, status, std::move(error), std::move(text));
    waiting_.erase(it);
    return true;
}

std::vector<uint64_t> PendingRequests::CancelAbandoned() {
    std::vector<uint64_t> cancelled;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // A use count of 1 means the map holds the last reference, so nobody is left to read the
        // outcome.
        if (it->second->abortRequested() || it->second.use_count() == 1) {
            RIPOSTE_TRACE("web.done", "url", it->second->url(), "result", "cancelled", "status", 0);
            it->second->Finish(WebRequest::Result::Cancelled, 0, "cancelled", {});
            cancelled.push_back(it->first);
            // erase already yields the next entry, so the loop steps forward itself only when it
            // keeps one.
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    return cancelled;
}

void PendingRequests::EndAll() {
    // Callers may still hold these requests, so each is finished before the map lets go, and
    // isDone() turns true for them.
    for (auto& [id, request] : waiting_) request->Finish(WebRequest::Result::Cancelled, 0, "the game ended", {});
    waiting_.clear();
}

}  // namespace engine
