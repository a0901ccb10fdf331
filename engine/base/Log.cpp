/*
 * Writes lines to the console, an optional rotated file and registered callbacks. Info, Warning
 * and Error feed Write, which shortens the text, then holds the one LogState's mutex while it
 * serves console, file and callbacks in that order. Callbacks run under that mutex, which is not
 * recursive, so a callback must not call Log itself. LogCapture is such a callback, registered by
 * its constructor and removed by its destructor.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace ec {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Console console = Log::Console::StdErr;
    std::FILE* file = nullptr;
    std::string path;
    LogFileLimits limits;
    std::size_t fileBytes = 0;  // of the current file, written so far
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may run during static teardown
    return *state;
}

std::string KeptPath(const std::string& path, int age) {
    return age == 0 ? path : path + "." + std::to_string(age);
}

// Moves the file and its older copies one age on (the oldest falls away). Errors are ignored:
// the log must never stop the game, and the worst case is one file growing past its bound.
void ShiftKeptFiles(const LogState& state) {
    std::error_code error;
    // With keptFiles 4, oldest is 3: ".3" is removed, ".2" becomes ".3", ".1" becomes ".2" and the
    // current file becomes ".1". Starting at the old end keeps a rename from landing on a copy not
    // yet moved. With 1 or less, oldest is 0, so the current file itself is removed and no rename
    // follows.
    const int oldest = std::max(state.limits.keptFiles, 1) - 1;
    std::filesystem::remove(KeptPath(state.path, oldest), error);
    for (int age = oldest - 1; age >= 0; --age)
        std::filesystem::rename(KeptPath(state.path, age), KeptPath(state.path, age + 1), error);
}

void OpenFile(LogState& state) {
    std::error_code error;
    const auto size = std::filesystem::file_size(state.path, error);
    // Bytes from earlier runs count towards the bound; a size that cannot be read, as for a file
    // not yet created, counts as 0.
    state.fileBytes = error ? 0 : static_cast<std::size_t>(size);
    if (state.fileBytes >= state.limits.maxBytes) {
        ShiftKeptFiles(state);
        state.fileBytes = 0;
    }
    state.file = std::fopen(state.path.c_str(), "a");
}

// The file is closed before it is moved because some platforms refuse to rename or remove an open
// one. If reopening fails, file stays null and Write skips it.
void Rotate(LogState& state) {
    std::fclose(state.file);
    state.file = nullptr;
    ShiftKeptFiles(state);
    state.fileBytes = 0;
    state.file = std::fopen(state.path.c_str(), "a");
}

}  // namespace

std::string Log::Shorten(const std::string& line) {
    if (line.size() <= kMaxLineBytes) return line;
    // line[cut] is the first byte dropped. If a three-byte character fills bytes 4095 to 4097,
    // byte 4096 is a continuation, so cut falls to 4095 and the whole character goes.
    std::size_t cut = kMaxLineBytes;
    // Back off to the first byte of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + " ... [cut: " + std::to_string(line.size()) + " bytes in all]";
}

const char* Log::LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& text) {
    const std::string line = Shorten(text);
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const std::string whole = std::string(LevelTag(level)) + line + "\n";
    if (state.console != Console::Off) {
        std::FILE* out = state.console == Console::StdOut ? stdout : stderr;
        std::fwrite(whole.data(), 1, whole.size(), out);
        std::fflush(out);
    }
    // With maxBytes 100 and 90 bytes written, a whole line of 10 bytes still fits, while one of 11
    // rotates first. An empty file is not rotated, even for a line larger than the bound.
    if (state.file && state.fileBytes > 0 && state.fileBytes + whole.size() > state.limits.maxBytes)
        Rotate(state);
    if (state.file) {
        std::fwrite(whole.data(), 1, whole.size(), state.file);
        std::fflush(state.file);
        state.fileBytes += whole.size();
    }
    for (auto& [id, sink] : state.sinks) sink(level, line);
}

void Log::SetConsole(Console console) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = console;
}

bool Log::SetFile(const std::string& path, LogFileLimits limits) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    state.path = path;
    state.limits = limits;
    if (path.empty()) return true;
    OpenFile(state);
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

// sinkId_ is declared last, so mutex_ and lines_ already exist when another thread delivers the
// first line.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel, const std::string& line) {
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back(line);
      })) {}

// RemoveSink waits for the log's mutex, so no delivery is still running when the members are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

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
