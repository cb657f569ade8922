#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace jw::testing {

struct CommandResult {
    int exitStatus = -1;
    std::string output;
};

// Runs a shell command and collects its standard output and exit status.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) result.output.append(buffer, read);
    int status = pclose(pipe.release());
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Runs the game binary headless with `script` (written to `folder`/script.txt) and the given options; its
// standard error goes to `folder`/stderr.txt, appended run after run.
inline CommandResult RunHeadlessGame(const std::filesystem::path& folder, const std::string& script,
                                     const std::string& options) {
    std::filesystem::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << script;
    return RunCommand(std::string(JADEWELL_GAME_BINARY) + " --headless " + options + " --script " +
                      scriptFile.string() + " 2>>" + (folder / "stderr.txt").string());
}

}  // namespace jw::testing
