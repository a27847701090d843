#pragma once
// RecordingReplay: the replay command a recording names, read as chamber-run reads it,
// for tests that play a recording back the way its reader is told to.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace apptest {

// The options of the last "play it back with: chamber-run ..." line of `recording` (the
// first line of a headless run's, the last of a window's), for the recording at `file`.
inline app::Options ReplayOptions(const std::string& recording, const std::string& file) {
    const std::string marker = "play it back with: chamber-run ";
    const std::size_t at = recording.rfind(marker);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no replay command in:\n" << recording;
        return {};
    }
    const std::size_t from = at + marker.size();
    std::string command = recording.substr(from, recording.find('\n', from) - from);
    const std::string self = "<this file>";
    if (const std::size_t name = command.find(self); name != std::string::npos) command.replace(name, self.size(), file);
    std::vector<std::string> words;
    std::istringstream in(command);
    for (std::string word; in >> word;) words.push_back(word);
    const app::ParseResult parsed = app::ParseCommandLine(words);
    EXPECT_EQ(parsed.error, "") << command;
    EXPECT_EQ(parsed.options.inputFile, file) << command;
    return parsed.options;
}

}  // namespace apptest
