/*
 * Keeps the JSON position of the value being read and records problems against it. Each Step
 * lengthens the shared path_ and its destructor cuts it back, so nested steps must end in reverse
 * order. Error copies the path, so entries outlive the steps.
 */
#include "engine/reflect/LoadContext.hpp"

#include <fmt/format.h>

namespace engine {

std::string LoadError::ToString() const {
    if (path.empty()) return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, path, message);
}

void LoadContext::Error(std::string_view message) { errors->push_back(LoadError{file, path_, std::string(message)}); }

void LoadContext::ErrorAt(std::string_view key, std::string_view message) {
    Step step(*this, key);
    Error(message);
}

// size_ is taken before appending, so the destructor removes the whole escaped key: "a/b" under
// "/x" gives "/x/a~1b", then 2 characters again.
LoadContext::Step::Step(LoadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.path_.size()) {
    // JSON pointer escaping: "~" as "~0", "/" as "~1".
    ctx.path_ += '/';
    for (char c : key) {
        if (c == '~') ctx.path_ += "~0";
        else if (c == '/') ctx.path_ += "~1";
        else ctx.path_ += c;
    }
}

LoadContext::Step::Step(LoadContext& ctx, size_t index) : ctx_(ctx), size_(ctx.path_.size()) {
    ctx.path_ += '/';
    ctx.path_ += std::to_string(index);
}

// Every null return has already reported one error at the current path.
GameObject* LoadContext::ResolveObject(std::string_view reference) {
    if (!reference.starts_with('@')) {
        Error(fmt::format("expected an object reference \"@Path\", got \"{}\"", reference));
        return nullptr;
    }
    if (!scope) {
        Error("object references cannot be used here");
        return nullptr;
    }
    std::string_view path = reference.substr(1);
    GameObject* o = scope->FindObject(path);
    if (!o) Error(fmt::format("dangling reference: no object \"{}\" in {}", path, scope->Describe()));
    return o;
}

std::string LoadContext::Show(const nlohmann::json& value) {
    std::string s = value.dump();
    // Counts bytes: 57 plus the dots makes 60, before any prefix below.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    if (value.is_null()) return "null";
    if (value.is_object()) return "an object " + s;
    if (value.is_array()) return "a list " + s;
    return s;
}

}  // namespace engine
