#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ec {

enum class LogLevel { Info, Warning, Error };

// How much log a data folder keeps: when the file would pass `maxBytes` it becomes "<file>.1"
// (the older ones move on to ".2", ".3", ...) and a new file starts; `keptFiles` counts the
// current file too, and the oldest falls away.
struct LogFileLimits {
    std::size_t maxBytes = 1u << 20;
    int keptFiles = 4;
};

// The engine's log: plain lines, each written whole. Sinks are the console, an optional file in the
// data folder and any number of captures (tests). A line longer than kMaxLineBytes is cut there
// with a note of its full length, so that a huge text (a server's reply) cannot flood the file.
// Safe to call from any thread.
class Log {
public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Console output: off, standard error (window runs) or standard output (headless runs).
    enum class Console { Off, StdErr, StdOut };
    static void SetConsole(Console console);

    // Appends every later line to this file, rotated within `limits`; an empty path closes it.
    // Returns false when it cannot open.
    static bool SetFile(const std::string& path, LogFileLimits limits = {});

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelTag(LogLevel level);
    // `line` as the sinks get it: cut at kMaxLineBytes (never inside a UTF-8 character) with a note.
    static std::string Shorten(const std::string& line);
};

// Collects every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int sinkId_;
};

}  // namespace ec
