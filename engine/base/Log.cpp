/*
 * Builds one text from each message, its level tag and a newline, then gives it to the console and
 * the optional file, and the bare message to the sinks. Info, Warning and Error all end in Write,
 * which holds one mutex throughout, so lines from different threads do not mix. LogCapture
 * registers itself as a sink for its lifetime and gathers lines under a second mutex of its own.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace ec {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Console console = Log::Console::StdErr;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may run during static teardown
    return *state;
}

}  // namespace

const char* Log::LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::string whole = std::string(LevelTag(level)) + line + "\n";
    if (state.console != Console::Off) {
        std::FILE* out = state.console == Console::StdOut ? stdout : stderr;
        std::fwrite(whole.data(), 1, whole.size(), out);
        std::fflush(out);
    }
    if (state.file) {
        std::fwrite(whole.data(), 1, whole.size(), state.file);
        std::fflush(state.file);
    }
    // Sinks run in order of id with the log's mutex held. That mutex is not recursive, so a sink
    // must not log, nor add or remove sinks.
    for (auto& [id, sink] : state.sinks) sink(level, line);
}

void Log::SetConsole(Console console) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = console;
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The old file is closed first, so when the open below fails, file logging is off rather than
    // still going to the old file.
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    if (path.empty()) return true;
    state.file = std::fopen(path.c_str(), "a");
    return state.file != nullptr;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const int id = state.nextSinkId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().sinks.erase(id);
}

// The mutex and the line list are declared before sinkId_, so both exist by the time AddSink makes
// this capture reachable from other threads.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel, const std::string& line) {
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
      })) {}

// RemoveSink waits for the log's mutex, so a Write in progress is done with this capture before
// its members go.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace ec
