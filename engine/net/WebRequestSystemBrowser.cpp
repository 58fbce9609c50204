// WebRequestSystem in the browser build: the page's own fetch (emscripten_fetch) instead of
// libcurl on a thread. The browser calls back on the game's thread between frames; the outcomes
// wait there and are delivered in the next Messages phase, as on the desktop. The browser checks
// certificates and host names itself (`caFile` has no say), and follows redirects itself.
#include "engine/net/WebRequestSystem.hpp"


#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// One fetch of one world, from Get until it is delivered or cancelled.
struct Fetch {
    const WebRequestSystem* system;
    uint64_t id;
    size_t cap;
    emscripten_fetch_t* handle = nullptr;  // null once the browser is done with it
    bool done = false;
    bool cancelling = false;
    WebRequest::Result result = WebRequest::Result::InProgress;
    long status = 0;
    std::string error;
    std::string text;
};

std::vector<std::unique_ptr<Fetch>> fetches;  // the page has one thread

void Answered(emscripten_fetch_t* f) {
    auto* x = static_cast<Fetch*>(f->userData);
    if (x->cancelling) return;  // emscripten_fetch_close of a running fetch lands here
    x->done = true;
    x->status = f->status;
    const size_t bytes = static_cast<size_t>(f->numBytes);
    if (f->status == 0) {
        x->result = WebRequest::Result::ConnectionError;
        x->error = f->statusText[0] ? f->statusText : "no answer (unreachable, refused or timed out)";
    } else if (bytes > x->cap) {
        x->result = WebRequest::Result::DataProcessingError;
        x->error = fmt::format("response larger than {} bytes", x->cap);
    } else {
        x->result = f->status >= 300 ? WebRequest::Result::ProtocolError : WebRequest::Result::Success;
        if (f->status >= 300) x->error = fmt::format("HTTP/1.1 {}", f->status);
        x->text.assign(f->data, bytes);
    }
    x->handle = nullptr;
    emscripten_fetch_close(f);
}

void Close(Fetch& x) {
    if (!x.handle) return;
    x.cancelling = true;
    emscripten_fetch_close(x.handle);
    x.handle = nullptr;
}

void Forget(uint64_t id, const WebRequestSystem* system) {
    std::erase_if(fetches, [&](const std::unique_ptr<Fetch>& x) { return x->system == system && x->id == id; });
}

}  // namespace

WebRequestSystem::WebRequestSystem(World& world) : Subsystem(world) {}

WebRequestSystem::~WebRequestSystem() {
    for (auto& x : fetches)
        if (x->system == this) Close(*x);
    std::erase_if(fetches, [&](const std::unique_ptr<Fetch>& x) { return x->system == this; });
    pending_.EndAll();
}

std::shared_ptr<WebRequest> WebRequestSystem::Get(std::string url, const WebRequestOptions& options) {
    auto [id, request] = pending_.Start(url);
    auto x = std::make_unique<Fetch>();
    x->system = this;
    x->id = id;
    x->cap = options.maxResponseBytes;
    if (url.rfind("https://", 0) != 0) {
        // Only HTTPS is spoken, as on the desktop.
        x->done = true;
        x->result = WebRequest::Result::ConnectionError;
        x->error = "only https:// addresses are fetched";
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0, options.timeoutSeconds * 1000.0));
        attr.onsuccess = Answered;
        attr.onerror = Answered;
        attr.userData = x.get();
        x->handle = emscripten_fetch(&attr, url.c_str());
    }
    fetches.push_back(std::move(x));
    return request;
}

void WebRequestSystem::Messages() {
    if (pending_.empty()) return;
    std::vector<uint64_t> delivered;
    for (auto& x : fetches) {
        if (x->system != this || !x->done) continue;
        pending_.Deliver(x->id, x->result, x->status, std::move(x->error), std::move(x->text));
        delivered.push_back(x->id);
    }
    for (uint64_t id : delivered) Forget(id, this);
    for (uint64_t id : pending_.CancelAbandoned()) {
        for (auto& x : fetches)
            if (x->system == this && x->id == id) Close(*x);
        Forget(id, this);
    }
}

}  // namespace engine
