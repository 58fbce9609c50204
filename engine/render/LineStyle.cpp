/*
 * Reads a line style from JSON member by member, all or nothing: a failure leaves the caller's
 * style as it was.
 */
#include "engine/render/LineStyle.hpp"

#include "engine/reflect/LoadContext.hpp"

#include <fmt/format.h>

namespace engine {

bool FieldCodec<LineStyle>::Read(const nlohmann::json& j, LineStyle& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(fmt::format("expected {{ \"color\": …, \"width\": …, \"dash\": …, \"gap\": … }}, got {}", LoadContext::Show(j)));
        return false;
    }
    // Starting from the caller's values lets absent members keep them.
    LineStyle read = out;
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        // The read stands before ok in each condition, so later members are still checked, and
        // their errors reported, after one has failed.
        if (key == "color") ok = ctx.Read(j, key, read.color) && ok;
        else if (key == "width") ok = ctx.Read(j, key, read.width, reflect::Between(0.5, 20.0)) && ok;
        else if (key == "dash") ok = ctx.Read(j, key, read.dash, reflect::Between(0.0, 200.0)) && ok;
        else if (key == "gap") ok = ctx.Read(j, key, read.gap, reflect::Between(0.0, 200.0)) && ok;
        else {
            ctx.ErrorAt(key, "unknown member of a line style");
            ok = false;
        }
    }
    if (ok) out = read;
    return ok;
}

}  // namespace engine
