// The shipped difficulty curve as the balance report measures it with the person-like
// bot: chapter 1 is nearly always won without buying, chapters 2 and 3 less and less
// often, and buying lifts each later chapter by 15 points or more. It plays every
// shipped level a few times over, so it runs in the release tree only.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "app/balance/BalanceCommand.h"

namespace balance_curve_test {

// (chapter, buying) -> percent won, from the report's chapter table.
std::map<std::pair<int, bool>, int> ChapterShares(const std::string& report) {
    std::map<std::pair<int, bool>, int> shares;
    std::istringstream in(report.substr(report.find("\nChapter")));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);  // the header
    for (; std::getline(in, line);) {
        std::istringstream words(line);
        int chapter = 0, runs = 0, percent = 0;
        std::string buys;
        char sign = 0;
        if (words >> chapter >> buys >> runs >> percent >> sign && sign == '%')
            shares[{chapter, buys == "yes"}] = percent;
    }
    return shares;
}

TEST(BalanceCurveTest, TheShippedChaptersGetHarderAndBuyingPaysOff) {
#if defined(CHAMBER_ASSERTS) || defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "plays every shipped level several times: the release tree's";
#endif
    std::ostringstream out, err;
    ASSERT_EQ(app::RunBalance({"--seeds", "2"}, out, err), 0) << err.str();
    const auto shares = ChapterShares(out.str());
    ASSERT_EQ(shares.size(), 6u) << out.str();
    EXPECT_GE(shares.at({1, false}), 95) << out.str();
    EXPECT_GE(shares.at({2, false}), 60) << out.str();
    EXPECT_LE(shares.at({2, false}), 90) << out.str();
    EXPECT_GE(shares.at({3, false}), 40) << out.str();
    EXPECT_LE(shares.at({3, false}), 80) << out.str();
    for (int chapter : {2, 3})
        EXPECT_GE(shares.at({chapter, true}), shares.at({chapter, false}) + 15) << "chapter " << chapter << "\n"
                                                                                << out.str();
}

}  // namespace balance_curve_test
