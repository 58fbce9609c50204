/*
 * Stores a request's whole outcome in one call; any result but InProgress makes isDone() true.
 */
#include "engine/net/WebRequest.hpp"

#include <utility>

namespace engine {

void WebRequest::Finish(Result result, long responseCode, std::string error, std::string text) {
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    text_ = std::move(text);
}

}  // namespace engine
