/*
 * Turns trace calls into JSON lines and hands them to the thread's sink. Begin opens the object
 * with the clock and the kind, the fields are appended to the same buffer, and End closes the
 * object and passes it on. Both sinks here add the line end themselves, and the file one stops at
 * its first failure.
 */
#include "engine/core/Trace.hpp"

#include "engine/core/Time.hpp"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Reused by every record of the thread; it grows to the longest record once and stays.
thread_local fmt::memory_buffer t_record;
}  // namespace

fmt::memory_buffer& Trace::Begin(std::string_view kind) {
    // The clock to a tenth of a millisecond: enough to read, and the same in every replay.
    t_record.clear();
    fmt::format_to(fmt::appender(t_record), "{{\"frame\":{},\"time\":{:.4f},\"real\":{:.4f},\"kind\":", Time::frameCount(),
                   Time::time(), Time::realtimeSinceStartup());
    AppendString(t_record, kind);
    return t_record;
}

void Trace::End(fmt::memory_buffer& out) {
    out.push_back('}');
    // The view points into the thread's reused buffer, so a sink must copy what it keeps: the next
    // Begin clears it.
    if (TraceSink* sink = Trace::sink()) sink->Write(std::string_view(out.data(), out.size()));
}

void Trace::AppendString(fmt::memory_buffer& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"': out.append(std::string_view("\\\"")); break;
            case '\\': out.append(std::string_view("\\\\")); break;
            case '\n': out.append(std::string_view("\\n")); break;
            case '\r': out.append(std::string_view("\\r")); break;
            case '\t': out.append(std::string_view("\\t")); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) fmt::format_to(fmt::appender(out), "\\u{:04x}", static_cast<unsigned>(c));
                else out.push_back(c);  // UTF-8 passes as written
        }
    }
    out.push_back('"');
}

TraceFile::TraceFile(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) error_ = fmt::format("{}: cannot write the trace: {}", path, std::strerror(errno));
}

TraceFile::~TraceFile() { Close(); }

bool TraceFile::Close() {
    // fclose comes before the error_ test, so the file is closed even after a failed write, whose
    // message is kept.
    if (file_ && std::fclose(file_) != 0 && error_.empty())
        error_ = fmt::format("{}: writing the trace failed: {}", path_, std::strerror(errno));
    file_ = nullptr;
    return error_.empty();
}

void TraceFile::Write(std::string_view record) {
    if (!file_ || !error_.empty()) return;
    if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() || std::fputc('\n', file_) == EOF)
        error_ = fmt::format("{}: writing the trace failed: {}", path_, std::strerror(errno));
}

void TraceBuffer::Write(std::string_view record) {
    text.append(record);
    text.push_back('\n');
}

}  // namespace engine
