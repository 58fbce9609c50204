#pragma once
// TraceRecord: reads back one record as Trace writes it (a flat JSON object of strings,
// numbers, booleans, nulls and [x, y] pairs) without building a JSON tree, so a sink that looks
// at every record costs no heap allocation once its buffers have grown to the longest record.
//
//   engine::TraceRecord r;
//   if (r.Read(line) && r.Str("kind") == "hit") damage += r.Int("damage");
//
// Views returned point into the record or into the reader's buffer: valid until the next Read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TraceRecord {
public:
    /// Reads `record`; false (and no fields) when it is not one well-formed JSON object. Values
    /// nested deeper than the top level are checked and skipped; only top-level fields are read.
    bool Read(std::string_view record);

    /// The string field `key` without its escapes; empty when it is missing or not a string.
    std::string_view Str(std::string_view key) const;
    /// The number field `key`; `fallback` when it is missing or not a number.
    double Number(std::string_view key, double fallback = 0.0) const;
    /// The number field `key` cut toward zero; 0 when it is missing or not a number.
    int Int(std::string_view key) const;

private:
    enum class Kind { String, Number, Other };
    struct Field {
        std::string_view key;
        /// A string's text without escapes (into the record or `text_`); a number's digits.
        std::string_view value;
        Kind kind;
    };
    /// The last field named `key` (a repeated key counts as its last value, as JSON readers do).
    const Field* Find(std::string_view key) const;

    std::vector<Field> fields_;
    /// Unescaped strings that held escapes; reserved to the record's length, so views stay put.
    std::string text_;
};

}  // namespace engine
