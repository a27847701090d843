#pragma once
// BalanceTable: the level designer's summary of many bot runs. Results are grouped by
// the level number and by whether the bot bought upgrades; each row gives the win rate,
// the median time, the mean money earned and shots fired, and the weakest point: the
// object kind and distance (to 10 m) most runs of that level were lost at, and the
// economy: the money a level pays against the price of the cheapest upgrade the shop
// offers after it. Below the levels, each chapter's share of runs won.
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/LevelResult.h"

namespace app {

class BalanceTable {
public:
    void Add(const LevelResult& result, bool purchases);

    struct Row {
        int level = 0;
        int chapter = 0;
        bool purchases = false;
        int runs = 0;
        int won = 0;
        float medianSeconds = 0;
        float money = 0;  // mean
        float shots = 0;  // mean
        float cheapestUpgrade = 0;  // mean, at the level's end
        std::string weakest;  // "-" when no run was lost
    };
    // By level, then without purchases before with them.
    std::vector<Row> Rows() const;

    struct ChapterRow {
        int chapter = 0;
        bool purchases = false;
        int runs = 0;
        int won = 0;
    };
    // By chapter, then without purchases before with them.
    std::vector<ChapterRow> Chapters() const;

    void PrintText(std::ostream& out) const;
    void PrintCsv(std::ostream& out) const;

private:
    struct Entry {
        LevelResult result;
        bool purchases;
    };
    std::vector<Entry> entries_;
};

}  // namespace app
