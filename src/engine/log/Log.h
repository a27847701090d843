#pragma once
// Log: the engine's default logger. Messages go to standard error (or to a sink a
// test installs); SetEnabled(false) drops everything logged after it. The lines a
// player must read also go where the platform shows them (SetPlayerSink).
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Replaces the standard-error writer; an empty sink restores it. Returns the old one.
    static Sink SetSink(Sink sink);

    // Bypasses the switch: for the few start-up failures a player must see even in a
    // shipped build (a level that cannot start). Always standard error.
    static void Always(std::string_view message);
    // An error that must reach someone even with the log switched off (broken content,
    // a level that cannot start): an Error while the log is on, else Always.
    static void Alert(std::string_view message);

    // Where a player with no terminal reads the lines Always and Alert write (the page's
    // message line): each one as standard error shows it on the desktop, whatever the
    // switch or the sink. Empty: nowhere else. Returns the old one.
    using PlayerSink = std::function<void(std::string_view)>;
    static PlayerSink SetPlayerSink(PlayerSink sink);

private:
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace engine
