#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parses
};

TEST(CommandLineTest, ParsesOptionsAndNamesTheWrongOne) {
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--frames", "120", "--trace", "events"}, ""},
        {{"--headless", "--frames=5", "--save-dir=/tmp/x", "--seed", "7"}, ""},
        {{"--frames", "10"}, "--frames and --input need --headless or --screenshot"},
        {{"--input", "touch.txt"}, "--frames and --input need --headless or --screenshot"},
        {{"--screenshot", "a.png", "--frames", "3", "--input", "t.txt", "--size", "540x960"}, ""},
        {{"--screenshot", "a.png", "--trace", "events"}, "--trace needs --headless"},
        {{"--screenshot", "a.png", "--headless"},
         "--headless and --screenshot do not go together (a screenshot draws, headless does not)"},
        {{"--screenshot="}, "--screenshot needs a file"},
        {{"--sound-out", "run.wav"}, "--sound-out needs --headless or --screenshot"},
        {{"--headless", "--sound-out="}, "--sound-out needs a file"},
        {{"--screenshot", "a.png", "--sound-out", "run.wav"}, ""},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels, 16 to 8192 each (got '540')"},
        {{"--size", "0x960"}, "--size needs WIDTHxHEIGHT in pixels, 16 to 8192 each (got '0x960')"},
        {{"--headless", "--size", "540x960"}, "--size needs a window or --screenshot"},
        {{"--headless", "--input="}, "--input needs a file"},
        {{"--headless", "--input", "touch.txt"}, ""},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--autoplay", "--buy", "--levels", "3", "--json"}, ""},
        {{"--autoplay"}, "--autoplay and --levels need --headless"},
        {{"--headless", "--buy", "--levels", "2"}, "--buy needs --autoplay (the bot does the buying)"},
        {{"--headless", "--levels", "0"}, "--levels needs a whole number of levels, 1 or more (got '0')"},
        {{"--headless", "--json"}, "--json needs --autoplay or --levels"},
        {{"--headless", "--autoplay", "--input", "t.txt"},
         "--autoplay and --input do not go together (both would move the fingers)"},
        {{"--headless", "--autoplay", "--levels", "2", "--record", "r.txt"}, ""},
        {{"--record", "r.txt", "--size", "600x800"}, ""},
        {{"--headless", "--record="}, "--record needs a file"},
        {{"--watch", "--content", "c"}, ""},
        {{"--headless", "--watch"}, "--watch needs the window (it reloads what the window plays)"},
        {{"--screenshot", "a.png", "--watch"}, "--watch needs the window (it reloads what the window plays)"},
        {{"--watch", "--record", "r.txt"}, "--watch and --record do not go together"},
        {{"--watch=1"}, "--watch takes no value"},
        {{"--headless", "--frames", "-3"}, "--frames needs a whole number of frames, 0 or more (got '-3')"},
        {{"--headless", "--frames", "12x"}, "--frames needs a whole number of frames, 0 or more (got '12x')"},
        {{"--headless", "--trace", "frames"}, "--trace knows only 'events' (got 'frames')"},
        {{"--save-dir="}, "--save-dir needs a folder"},
        {{"--headless", "--safe-area", "0,102,1080,1758"}, ""},
        {{"--safe-area=0,0,1080,1920"}, "--safe-area needs --headless"},
        {{"--headless", "--safe-area", "0,102,1080"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '0,102,1080')"},
        {{"--headless", "--safe-area", "0,0,1080,1920,1"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '0,0,1080,1920,1')"},
        {{"--headless", "--safe-area", "0,0,0,1920"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '0,0,0,1920')"},
        {{"--headless", "--safe-area", "0,10,1080,1920"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '0,10,1080,1920')"},
        {{"--headless", "--safe-area", "-1,0,100,100"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '-1,0,100,100')"},
        {{"--headless", "--safe-area", "0,0,10.5,10"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got '0,0,10.5,10')"},
        {{"--headless", "--safe-area", "a,b,c,d"}, "--safe-area needs X,Y,W,H in whole pixels inside the 1080 x 1920 screen (got 'a,b,c,d')"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless", "Level1"}, "unexpected argument 'Level1' (chamber-run takes only options)"},
        // A value given twice: which one was meant? A switch twice is the switch.
        {{"--headless", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--headless", "--frames=5", "--frames", "5"}, "--frames is given twice"},
        {{"--headless", "--input", "a.txt", "--input=b.txt"}, "--input is given twice"},
        {{"--headless", "--autoplay", "--headless", "--autoplay"}, ""},
    };
    for (const Case& c : cases) {
        app::ParseResult r = app::ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.args);
    }
    app::Options o = app::ParseCommandLine({"--headless", "--frames=5", "--save-dir=/tmp/x", "--seed", "7"}).options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FALSE(o.safeArea);
    o = app::ParseCommandLine({"--headless", "--safe-area=0,102,1080,1758"}).options;
    EXPECT_EQ(o.safeArea, (std::array<int, 4>{0, 102, 1080, 1758}));
}

}  // namespace
