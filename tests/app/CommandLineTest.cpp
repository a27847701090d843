/*
 * Holds the command-line parser to a table of argument lists, each with the exact error it must
 * give or none, then to the values it fills in for three accepted lines. ParseCommandLine hands
 * back the error and the options together, so a refusal is compared as plain text and an accepted
 * line is read through its options. The table alone would not notice a value that parses but lands
 * in the wrong field; the second part catches that. FrameDumpFile comes last, with the file names
 * it builds for dumps of single frames.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. It is filled by position, so the inner braces are the arguments and the
// string after them is the error.
struct Case {
    // The words as a shell would split them, without the program's name. "--frames=5" is one word
    // and "--frames", "5" are two; both spellings must work. An empty list is a valid command line
    // too.
    std::vector<std::string> args;
    std::string error;  // empty: parses
};

// A result carries one error text, so a row that broke two rules would also pin down which rule is
// checked first. That is why a row about a bad value brings along the mode its option needs:
// "--trace frames" comes with --headless, otherwise the complaint could be about the missing mode
// instead of the value.
TEST(CommandLineTest, ParsesOptionsAndNamesTheWrongOne) {
    // Several rows sit in pairs on either side of a limit. 900x2100 is exactly 9:21 (900 * 21 =
    // 2100 * 9 = 18900) and passes, while 899 * 21 = 18879 falls short. 1536x2048 is exactly 3:4
    // (1536 * 4 = 2048 * 3 = 6144), while 1537 * 4 = 6148 is too wide. Frame 601 is refused where
    // no --frames is given, as the run then ends at 600, but frame 700 passes beside --frames 700.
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
        {{"--headless", "--size", "540x960"}, ""},
        // A run's screen is a portrait phone or tablet: 3:4 to 9:21, both ends in.
        {{"--headless", "--size", "1080x2340"}, ""},
        {{"--headless", "--size", "1536x2048"}, ""},
        {{"--headless", "--size", "900x2100"}, ""},
        {{"--headless", "--size", "899x2100"}, "--size 899x2100 is not a portrait screen from 3:4 to 9:21 (width to height)"},
        {{"--screenshot", "a.png", "--size", "1537x2048"}, "--size 1537x2048 is not a portrait screen from 3:4 to 9:21 (width to height)"},
        {{"--screenshot", "a.png", "--size", "1920x1080"}, "--size 1920x1080 is not a portrait screen from 3:4 to 9:21 (width to height)"},
        {{"--headless", "--size", "1080x1080"}, "--size 1080x1080 is not a portrait screen from 3:4 to 9:21 (width to height)"},
        {{"--size", "1920x1080"}, ""},  // a desktop window may be any shape
        {{"--screenshot", "a.png", "--screen-json", "a.json"}, ""},
        {{"--headless", "--screen-json", "a.json"}, "--screen-json needs --screenshot (it tells what the image shows)"},
        {{"--screenshot", "a.png", "--screen-json="}, "--screen-json needs a file"},
        {{"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames", "20,700", "--frames", "700"}, ""},
        {{"--screenshot", "a.png", "--screen-json-frames", "20"}, "--screen-json-frames needs --screen-json (it names the files)"},
        {{"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames", "20,601"},
         "--screen-json-frames: frame 601 is past the run's last frame (600)"},
        {{"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames", "30,20"},
         "--screen-json-frames needs frame numbers from 1, rising, with commas between (got '30,20')"},
        {{"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames", "0"},
         "--screen-json-frames needs frame numbers from 1, rising, with commas between (got '0')"},
        {{"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames", "20,"},
         "--screen-json-frames needs frame numbers from 1, rising, with commas between (got '20,')"},
        {{"--headless", "--input="}, "--input needs a file"},
        {{"--headless", "--input", "touch.txt"}, ""},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--autoplay", "--buy", "--levels", "3", "--json"}, ""},
        {{"--autoplay"}, "--autoplay and --levels need --headless"},
        {{"--headless", "--buy", "--levels", "2"}, "--buy needs --autoplay (the bot does the buying)"},
        {{"--headless", "--levels", "0"}, "--levels needs a whole number of levels, 1 or more (got '0')"},
        {{"--headless", "--json"}, "--json needs --autoplay or --levels"},
        {{"--headless", "--skill", "person"}, "--skill needs --autoplay (it is the bot's)"},
        {{"--headless", "--autoplay", "--skill", "fast"}, "--skill needs 'perfect' or 'person' (got 'fast')"},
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
        {{"--safe-area=0,0,1080,1920"}, "--safe-area needs --headless or --screenshot"},
        {{"--screenshot", "a.png", "--size", "1080x2340", "--safe-area", "0,102,1080,2112"}, ""},
        // Whether it is inside the screen is the run's to say: the input script may name the screen.
        {{"--headless", "--safe-area", "0,10,1080,1920"}, ""},
        {{"--headless", "--safe-area", "0,102,1080"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '0,102,1080')"},
        {{"--headless", "--safe-area", "0,0,1080,1920,1"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '0,0,1080,1920,1')"},
        {{"--headless", "--safe-area", "0,0,0,1920"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '0,0,0,1920')"},
        {{"--headless", "--safe-area", "-1,0,100,100"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '-1,0,100,100')"},
        {{"--headless", "--safe-area", "0,0,10.5,10"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got '0,0,10.5,10')"},
        {{"--headless", "--safe-area", "a,b,c,d"}, "--safe-area needs X,Y,W,H in whole pixels, the width and height above 0 (got 'a,b,c,d')"},
        {{"--level", "13"}, ""},
        {{"--headless", "--autoplay", "--level=8", "--levels", "2"}, ""},
        {{"--screenshot", "a.png", "--level", "3"}, ""},
        {{"--level", "0"}, "--level needs a level number, 1 or more (got '0')"},
        {{"--level", "two"}, "--level needs a level number, 1 or more (got 'two')"},
        {{"--level", "2", "--level", "3"}, "--level is given twice"},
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
        // Each row is a parse of its own: "given twice" is about one list, so nothing may carry
        // over from the rows before, many of which name the same options.
        app::ParseResult r = app::ParseCommandLine(c.args);
        // The whole text must match, quoted value included, so rewording a message in the parser
        // means changing its rows here. An empty expectation fails on any error at all. The rows
        // have no names, so the arguments are printed to tell which one failed, and the loop goes
        // on to the rest.
        EXPECT_EQ(r.error, c.error) << testing::PrintToString(c.args);
    }
    // The error is not looked at here: the same line stands in the table above, which already
    // demands that it parses. It mixes both spellings of a value, joined by "=" and as the next
    // word.
    app::Options o = app::ParseCommandLine({"--headless", "--frames=5", "--save-dir=/tmp/x", "--seed", "7"}).options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    // Left out, the safe area is unset rather than some default rectangle, so code that uses it
    // has to test for it first.
    EXPECT_FALSE(o.safeArea);
    // Replaces the options as a whole, so nothing from the line before can make the next check
    // pass. The table gives this rectangle as a separate word; here it is joined by "=".
    o = app::ParseCommandLine({"--headless", "--safe-area=0,102,1080,1758"}).options;
    // The order is X, Y, width, height, as typed. The extra parentheses are needed: the
    // preprocessor does not group by braces, so it would take the commas inside them for more
    // macro arguments.
    EXPECT_EQ(o.safeArea, (std::array<int, 4>{0, 102, 1080, 1758}));
    // Without --frames the run's last frame is 600, so 5 and 60 are both within it, and they rise
    // as the list must.
    o = app::ParseCommandLine({"--screenshot", "a.png", "--screen-json", "a.json", "--screen-json-frames=5,60"}).options;
    // Braces make this the two elements 5 and 60; written as (5, 60) it would be a vector of five
    // elements, each 60.
    EXPECT_EQ(o.screenJsonFrames, (std::vector<int>{5, 60}));
    // Each frame's dump beside the file, the frame before its extension.
    EXPECT_EQ(app::FrameDumpFile("out/shot.json", 600), "out/shot-600.json");
    // A dot counts as the start of an extension only in the last part of the path. Splitting at
    // the last dot of the whole text would give "out-5.d/shot", a file in another folder.
    EXPECT_EQ(app::FrameDumpFile("out.d/shot", 5), "out.d/shot-5");
    // A dot that begins the file name is part of the name, not an extension, so the number goes at
    // the end; otherwise this would come out as "-5.hidden".
    EXPECT_EQ(app::FrameDumpFile(".hidden", 5), ".hidden-5");
}

}  // namespace
