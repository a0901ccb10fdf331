#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ec {

enum class LogLevel { Info, Warning, Error };

// The engine's log: plain lines, each written whole. Sinks are the console, an optional file in the
// data folder and any number of captures (tests). Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Console output: off, standard error (window runs) or standard output (headless runs).
    enum class Console { Off, StdErr, StdOut };
    static void SetConsole(Console console);

    // Appends every later line to this file; an empty path closes it. Returns false when it cannot open.
    static bool SetFile(const std::string& path);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelTag(LogLevel level);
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
