#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/FileIO.h"

namespace jw {

// Tests keep every line; a long-running game only needs the recent ones for the dump.
constexpr size_t kMaxKeptLines = 20000;

Log& Log::Get() {
    static Log log;
    return log;
}

void Log::Line(std::string_view line) {
    if (echo_) std::cerr << line << '\n';
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    if (lines_.size() >= kMaxKeptLines) {
        size_t drop = kMaxKeptLines / 2;
        lines_.erase(lines_.begin(), lines_.begin() + drop);
        taken_ = taken_ > drop ? taken_ - drop : 0;
    }
    lines_.emplace_back(line);
}

void Log::LineOnce(std::string_view line) {
    if (saidOnce_.insert(std::string(line)).second) Line(line);
}

void Log::OpenFile(const std::filesystem::path& path) {
    // The start of the program opens the log before the engine does; the run's log is started only once.
    if (file_.is_open() && filePath_ == path) return;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (std::filesystem::is_regular_file(path, ignored)) KeepOlderCopies(path, kEarlierRunsKept);
    AppendToFile(path);
}

void Log::AppendToFile(const std::filesystem::path& path) {
    CloseFile();
    // Appending keeps every line whole even when a second copy of the game adds its reason for stopping.
    file_.open(path, std::ios::out | std::ios::app);
    filePath_ = path;
    if (!file_.is_open()) Line("Could not open the log file " + path.string() + ": " + std::strerror(errno));
}

void Log::CloseFile() {
    if (file_.is_open()) file_.close();
}

std::vector<std::string> Log::TakeNewLines() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    lines_.clear();
    saidOnce_.clear();
    taken_ = 0;
}

}  // namespace jw
