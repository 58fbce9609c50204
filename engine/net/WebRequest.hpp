#pragma once
// WebRequest: one HTTP GET and, once it is over, its outcome. Made by WebRequestSystem::Get,
// which runs the transfer off the game's thread and fills the outcome in the Messages phase of
// a later frame, on the game's thread; until then isDone() is false and nothing else is set.
// A timed routine waits for it with a named lambda:
//
//   std::shared_ptr<engine::WebRequest> request = net.Get(url);
//   auto done = [r = request.get()] { return r->isDone(); };
//   co_await engine::WaitUntil(done);
//
// Dropping every reference to a request that is still running cancels it (a routine stopped
// with its component, a world that ends), so nothing waits on a connection nobody reads.
#include <cstddef>
#include <string>

namespace engine {

/// Limits of one request. Time limits are real seconds, counted on the transfer's own thread.
struct WebRequestOptions {
    double connectTimeoutSeconds = 10.0;  // to set up the connection, TLS included
    double timeoutSeconds = 30.0;         // for the whole request, connection included
    size_t maxResponseBytes = 64 * 1024;  // a longer body fails the request
};

class WebRequest {
public:
    enum class Result {
        InProgress,
        Success,             // a 2xx answer; `text` holds the body
        ConnectionError,     // no answer: refused, unreachable, TLS refused, timed out
        ProtocolError,       // the server answered with a status of 300 or more
        DataProcessingError, // the body was larger than the cap
        Cancelled,           // Abort(), or the world ended
    };

    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    /// What went wrong, for a log line ("HTTP/1.1 500", curl's own message); empty on success.
    const std::string& error() const { return error_; }
    /// The body of a successful answer (of a failed one too, for a protocol error).
    const std::string& text() const { return text_; }
    /// The HTTP status, 0 when no answer came.
    long responseCode() const { return responseCode_; }

    /// Stops the request; it ends as Cancelled on the next Messages phase unless already done.
    void Abort() { abortRequested_ = true; }
    bool abortRequested() const { return abortRequested_; }

    /// Sets the outcome (WebRequestSystem, on the game's thread).
    void Finish(Result result, long responseCode, std::string error, std::string text);

private:
    std::string url_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string text_;
    bool abortRequested_ = false;
};

}  // namespace engine
