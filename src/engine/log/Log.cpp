/*
 * Routes log lines through three process-wide globals. Info, Warning and Error meet in Write,
 * which honours the switch and picks the sink or standard error; Always and Alert also feed the
 * player sink.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

bool g_enabled = true;
Log::Sink g_sink;
Log::PlayerSink g_player;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled; }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(g_sink, std::move(sink)); }

Log::PlayerSink Log::SetPlayerSink(PlayerSink sink) { return std::exchange(g_player, std::move(sink)); }

void Log::Always(std::string_view message) {
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    if (g_player) g_player(message);
}

void Log::Alert(std::string_view message) {
    if (!g_enabled) {
        // Always feeds the player sink itself, so returning here avoids a second copy. For "x" the
        // player reads "x" with the log off and "error: x" with it on.
        Always(message);
        return;
    }
    Error(message);
    if (g_player) g_player(std::string(Prefix(LogLevel::Error)).append(message));
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled) return;
    if (g_sink) {
        // The sink gets the level separately, so the text carries no prefix.
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

}  // namespace engine
