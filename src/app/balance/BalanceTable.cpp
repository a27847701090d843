/*
 * Collects level results and condenses them into rows per level and per chapter, with buying and
 * non-buying runs kept apart. Adding only stores the result; the rows are worked out again from
 * all entries at each print, so printing changes nothing and more results may follow. The sorted
 * maps set the order of the output: by number, and not buying before buying.
 */
#include "app/balance/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/autoplay/ProgressReport.h"

namespace app {
namespace {

constexpr float kDistanceBucket = 10.f;  // metres: losses this close together are one spot

// Works on a copy, so the caller's order is kept. For 4, 1, 2, 3 it averages the middle two, 2 and
// 3, to 2.5; an empty list gives 0.
float Median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5f;
}

// Rounded to a whole number first, so 2 of 3 gives 67%. A `whole` of 0 gives 0% and avoids the
// division.
std::string Percent(int part, int whole) {
    return ProgressReport::Number(whole > 0 ? std::round(100.f * static_cast<float>(part) / static_cast<float>(whole))
                                            : 0.f) +
           "%";
}

// A CSV field: quoted when it holds a separator or a quote.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    // Inside a quoted field CSV writes a quote as two, so a"b becomes "a""b".
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

void BalanceTable::Add(const LevelResult& result, bool purchases) { entries_.push_back({result, purchases}); }

std::vector<BalanceTable::Row> BalanceTable::Rows() const {
    // The pointers lead into entries_ and hold because nothing is added while this method runs.
    std::map<std::pair<int, bool>, std::vector<const LevelResult*>> groups;
    for (const Entry& e : entries_) groups[{e.result.level, e.purchases}].push_back(&e.result);
    std::vector<Row> rows;
    for (const auto& [key, results] : groups) {
        Row row;
        row.level = key.first;
        // A group exists only once it has a result, so front() has something to return and the
        // divisions by runs never meet zero. The chapter is taken from the first result alone.
        row.chapter = results.front()->chapter;
        row.purchases = key.second;
        row.runs = static_cast<int>(results.size());
        std::vector<float> times;
        std::map<std::pair<std::string, int>, int> losses;  // (kind, distance bucket) -> count
        for (const LevelResult* r : results) {
            row.won += r->won ? 1 : 0;
            times.push_back(r->seconds);
            row.money += r->money;
            row.shots += static_cast<float>(r->shots);
            row.cheapestUpgrade += r->cheapestUpgrade;
            // A loss at 47 falls into bucket 4 and one at 39 into bucket 3. The floor puts -3 into
            // bucket -1, where a plain cast would mix it with bucket 0.
            if (!r->won) ++losses[{r->where, static_cast<int>(std::floor(r->distance / kDistanceBucket))}];
        }
        row.medianSeconds = Median(times);
        // Until here these fields held sums. Lost runs are in them and in the median as well, not
        // only the wins.
        row.money /= static_cast<float>(row.runs);
        row.shots /= static_cast<float>(row.runs);
        row.cheapestUpgrade /= static_cast<float>(row.runs);
        row.weakest = "-";
        int most = 0;
        // A spot needs strictly more losses to take over, so on a tie the first in map order
        // stays: kind by alphabet, then the shorter distance. Three of five losses in bucket 4
        // read "trap obstacle at 40 m (3 of 5 losses)".
        for (const auto& [spot, count] : losses)
            if (count > most) {
                most = count;
                row.weakest = spot.first + " at " +
                              ProgressReport::Number(static_cast<float>(spot.second) * kDistanceBucket) + " m (" +
                              std::to_string(count) + " of " + std::to_string(row.runs - row.won) + " losses)";
            }
        rows.push_back(row);
    }
    return rows;
}

std::vector<BalanceTable::ChapterRow> BalanceTable::Chapters() const {
    std::map<std::pair<int, bool>, ChapterRow> groups;
    for (const Entry& e : entries_) {
        // Counts level plays: a chapter of 3 levels over 5 seeds has 15 runs without buying.
        ChapterRow& row = groups[{e.result.chapter, e.purchases}];
        row.chapter = e.result.chapter;
        row.purchases = e.purchases;
        ++row.runs;
        row.won += e.result.won ? 1 : 0;
    }
    std::vector<ChapterRow> rows;
    for (const auto& [key, row] : groups) rows.push_back(row);
    return rows;
}

void BalanceTable::PrintText(std::ostream& out) const {
    // Text longer than the width is kept whole and pushes the rest of its line to the right.
    auto pad = [](std::string s, std::size_t width) {
        if (s.size() < width) s.append(width - s.size(), ' ');
        return s;
    };
    out << pad("Level", 7) << pad("Buys", 6) << pad("Runs", 6) << pad("Won", 7) << pad("Median", 10)
        << pad("Money", 10) << pad("Upgrade", 9) << pad("Shots", 8) << "Weakest point\n";
    for (const Row& r : Rows()) {
        // The plus is added by hand for zero and gains. An average upgrade price of 0 prints as a
        // dash, since LevelResult uses 0 for no shop.
        out << pad(std::to_string(r.level), 7) << pad(r.purchases ? "yes" : "no", 6) << pad(std::to_string(r.runs), 6)
            << pad(Percent(r.won, r.runs), 7) << pad(ProgressReport::Number(r.medianSeconds) + " s", 10)
            << pad((r.money >= 0 ? "+" : "") + ProgressReport::Number(r.money) + " $", 10)
            << pad(r.cheapestUpgrade > 0 ? ProgressReport::Number(r.cheapestUpgrade) + " $" : "-", 9)
            << pad(ProgressReport::Number(std::round(r.shots)), 8) << r.weakest << "\n";
    }
    out << "\n" << pad("Chapter", 9) << pad("Buys", 6) << pad("Runs", 6) << "Won\n";
    for (const ChapterRow& c : Chapters())
        out << pad(std::to_string(c.chapter), 9) << pad(c.purchases ? "yes" : "no", 6) << pad(std::to_string(c.runs), 6)
            << Percent(c.won, c.runs) << "\n";
}

void BalanceTable::PrintCsv(std::ostream& out) const {
    // The names must stay in the order in which the loop writes its fields.
    out << "level,chapter,purchases,runs,won,win_percent,median_seconds,money,cheapest_upgrade,shots,weakest_point\n";
    for (const Row& r : Rows()) {
        // The percent sign is cut off below so that the column holds a bare number, 67 for 67%.
        // Shots are not rounded to whole numbers as in the text table, and the dash for no losses
        // becomes an empty field.
        const std::string percent = Percent(r.won, r.runs);
        out << r.level << "," << r.chapter << "," << (r.purchases ? "yes" : "no") << "," << r.runs << "," << r.won
            << "," << percent.substr(0, percent.size() - 1) << "," << ProgressReport::Number(r.medianSeconds) << ","
            << ProgressReport::Number(r.money) << "," << ProgressReport::Number(r.cheapestUpgrade) << ","
            << ProgressReport::Number(r.shots) << "," << CsvField(r.weakest == "-" ? "" : r.weakest) << "\n";
    }
}

}  // namespace app
