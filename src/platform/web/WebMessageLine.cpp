/*
 * Sends each line the log writes for the player to the page, and on destruction gives the log back
 * the sink SetPlayerSink returned.
 */
#include "platform/web/WebMessageLine.h"

#include <string>
#include <string_view>
#include <utility>

extern "C" void chamber_web_message(const char* text);

namespace platform::web {

WebMessageLine::WebMessageLine()
    : previous_(engine::Log::SetPlayerSink(
          [](std::string_view line) { chamber_web_message(std::string(line).c_str()); })) {}

WebMessageLine::~WebMessageLine() { engine::Log::SetPlayerSink(std::move(previous_)); }

}  // namespace platform::web
