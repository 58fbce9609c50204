/*
 * Parses one flat JSON object in a single left-to-right pass, then answers lookups by key. Read
 * drives a Scanner over the record and stores each top-level field as a pair of views: numbers and
 * plain strings look into the record itself, strings with escapes into text_. Str, Number and Int
 * go through Find, so the record's memory has to outlive them. A failed Read leaves no fields, and
 * lookups then give their defaults.
 */
#include "engine/core/TraceRecord.hpp"

#include <cstdlib>

namespace engine {

namespace {

constexpr int kMaxDepth = 16;  // records are flat; deeper nesting is refused, not recursed into

// A cursor over one record; each Take* consumes what it reads or returns false.
struct Scanner {
    std::string_view s;
    size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    // The '\0' given at the end matches no token, so callers can compare without a bounds test of
    // their own.
    char Peek() const { return AtEnd() ? '\0' : s[i]; }
    void SkipSpace() {
        while (!AtEnd() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
    bool Take(char c) {
        SkipSpace();
        if (Peek() != c) return false;
        ++i;
        return true;
    }
    bool TakeDigits() {
        const size_t start = i;
        while (!AtEnd() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    }
    // A leading zero ends the integer part: for 01 this takes the 0 and succeeds, and the caller
    // then fails on the 1, where it needs a comma or a closing bracket.
    bool TakeNumber() {
        if (Peek() == '-') ++i;
        if (Peek() == '0') ++i;
        else if (!TakeDigits()) return false;
        // The comma operator steps over the point before digits are demanded, so 1.5 passes and 1.
        // fails.
        if (Peek() == '.' && (++i, !TakeDigits())) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++i;
            if (Peek() == '+' || Peek() == '-') ++i;
            if (!TakeDigits()) return false;
        }
        return true;
    }
    // What follows the word is not looked at; truex passes here and fails at the caller's next
    // Take.
    bool TakeWord(std::string_view word) {
        if (s.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    }
    // Four hex digits as a number, or -1 when one is missing or invalid: 00e9 gives 14 * 16 + 9 =
    // 233.
    int Hex4() {
        if (s.size() - i < 4) return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s[i++];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    }
    // A string from its opening quote; its text goes to `out`, unescaped into `text` when it
    // holds escapes (`text` has room reserved, so earlier views into it stay valid).
    bool TakeString(std::string_view& out, std::string& text) {
        if (!Take('"')) return false;
        const size_t start = i;
        while (!AtEnd() && s[i] != '"' && s[i] != '\\') {
            // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed
            // and be refused as control characters.
            if (static_cast<unsigned char>(s[i]) < 0x20) return false;
            ++i;
        }
        if (AtEnd()) return false;
        if (s[i] == '"') {
            out = s.substr(start, i++ - start);
            return true;
        }
        // The buffer is shared by all strings of the record, so this one's text begins at its
        // present end.
        const size_t from = text.size();
        text.append(s.substr(start, i - start));
        while (!AtEnd() && s[i] != '"') {
            const char c = s[i++];
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                text.push_back(c);
                continue;
            }
            if (AtEnd()) return false;
            switch (s[i++]) {
                case '"': text.push_back('"'); break;
                case '\\': text.push_back('\\'); break;
                case '/': text.push_back('/'); break;
                case 'b': text.push_back('\b'); break;
                case 'f': text.push_back('\f'); break;
                case 'n': text.push_back('\n'); break;
                case 'r': text.push_back('\r'); break;
                case 't': text.push_back('\t'); break;
                case 'u': {
                    long code = Hex4();
                    // Besides bad hex, this refuses a low surrogate that no high one precedes.
                    if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF) {  // a surrogate pair
                        if (!TakeWord("\\u")) return false;
                        const long low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(text, code);
                    break;
                }
                default: return false;
            }
        }
        if (AtEnd()) return false;
        ++i;
        // The view is taken only after the last append, when the length is final.
        out = std::string_view(text).substr(from);
        return true;
    }
    // The lead byte tells the length and each later byte carries six bits: 0xE9 becomes 0xC3 0xA9.
    static void AppendUtf8(std::string& text, long code) {
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    // Any value below the top level: checked, not kept (its strings unescape into `scratch`).
    bool SkipValue(int depth, std::string& scratch) {
        // Read starts at depth 1, so sixteen nested arrays pass only if the innermost is empty; an
        // element in it would be at depth 17.
        if (depth > kMaxDepth) return false;
        SkipSpace();
        std::string_view ignored;
        switch (Peek()) {
            case '"': {
                // Rolling back to this mark keeps skipped strings from using up the reserved room;
                // shrinking leaves earlier views in place.
                const size_t mark = scratch.size();
                const bool ok = TakeString(ignored, scratch);
                scratch.resize(mark);
                return ok;
            }
            case '[':
                ++i;
                // An empty array has to be caught before the loop, which demands a value; for the
                // same reason [1,] fails.
                if (Take(']')) return true;
                do {
                    if (!SkipValue(depth + 1, scratch)) return false;
                } while (Take(','));
                return Take(']');
            case '{':
                ++i;
                if (Take('}')) return true;
                do {
                    const size_t mark = scratch.size();
                    const bool key = TakeString(ignored, scratch);
                    scratch.resize(mark);
                    if (!key || !Take(':') || !SkipValue(depth + 1, scratch)) return false;
                } while (Take(','));
                return Take('}');
            case 't': return TakeWord("true");
            case 'f': return TakeWord("false");
            case 'n': return TakeWord("null");
            default: return TakeNumber();
        }
    }
};

}  // namespace

bool TraceRecord::Read(std::string_view record) {
    fields_.clear();
    text_.clear();
    text_.reserve(record.size());
    Scanner in{record};
    bool ok = in.Take('{');
    if (ok && !in.Take('}')) {
        do {
            Field f{};
            ok = in.TakeString(f.key, text_) && in.Take(':');
            if (!ok) break;
            in.SkipSpace();
            // Taken after the spaces, so that a number's view begins at its sign or first digit.
            const size_t start = in.i;
            if (in.Peek() == '"') {
                f.kind = Kind::String;
                ok = in.TakeString(f.value, text_);
            } else if (in.Peek() == '-' || (in.Peek() >= '0' && in.Peek() <= '9')) {
                f.kind = Kind::Number;
                ok = in.TakeNumber();
                f.value = record.substr(start, in.i - start);
            } else {
                // The key is kept with an empty value, so a later null hides an earlier number of
                // the same name.
                f.kind = Kind::Other;
                ok = in.SkipValue(1, text_);
            }
            if (ok) fields_.push_back(f);
        } while (ok && in.Take(','));
        ok = ok && in.Take('}');
    }
    in.SkipSpace();
    // Anything but whitespace after the closing brace fails the whole record, dropping fields
    // already read.
    if (!ok || !in.AtEnd()) {
        fields_.clear();
        return false;
    }
    return true;
}

const TraceRecord::Field* TraceRecord::Find(std::string_view key) const {
    // Counts from size down to 1 because an unsigned index could not go below zero to end the
    // loop.
    for (size_t n = fields_.size(); n > 0; --n)
        if (fields_[n - 1].key == key) return &fields_[n - 1];
    return nullptr;
}

std::string_view TraceRecord::Str(std::string_view key) const {
    const Field* f = Find(key);
    return f && f->kind == Kind::String ? f->value : std::string_view();
}

double TraceRecord::Number(std::string_view key, double fallback) const {
    const Field* f = Find(key);
    if (!f || f->kind != Kind::Number) return fallback;
    // The digits end at a delimiter inside the record (a number never ends one), so strtod
    // stops there; the trace writes numbers in the "C" form the process keeps.
    return std::strtod(f->value.data(), nullptr);
}

// -2.9 comes back as -2, and 1e999, which strtod reads as infinity, as 2147483647.
int TraceRecord::Int(std::string_view key) const {
    const double v = Number(key, 0.0);
    // Out of range is no count the trace writes; clamped rather than left to the conversion.
    return v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(v);
}

}  // namespace engine
