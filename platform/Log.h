#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace jw {

// The debug log: plain lines to standard error, to a log file in the data folder, and into memory so that
// tests and the headless dump can read what was said.
class Log {
  public:
    static Log& Get();

    void Line(std::string_view line);
    // A line that would repeat unchanged all through a run (a banner at every level's start) is said once.
    void LineOnce(std::string_view line);
    void SetEcho(bool toStandardError) { echo_ = toStandardError; }
    // Starts this run's log file. The logs of the runs before are kept beside it (`path`.1 the last, up to
    // `path`.5), so the log of a run that crashed survives a few restarts. A file that cannot be opened is
    // said on standard error.
    static constexpr int kEarlierRunsKept = 5;
    void OpenFile(const std::filesystem::path& path);
    // Adds to the log file of a run that is still going, as a second copy does before it stops.
    void AppendToFile(const std::filesystem::path& path);
    void CloseFile();

    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines written since the previous call; the headless dump uses it.
    std::vector<std::string> TakeNewLines();
    bool Contains(std::string_view fragment) const;
    void Clear();

  private:
    bool echo_ = true;
    std::ofstream file_;
    std::filesystem::path filePath_;
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> saidOnce_;
    size_t taken_ = 0;
};

// The engine's Debug.Log: one plain line.
inline void DebugLog(std::string_view line) {
    Log::Get().Line(line);
}
inline void DebugLogOnce(std::string_view line) {
    Log::Get().LineOnce(line);
}

}  // namespace jw
