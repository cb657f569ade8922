/*
 * Turns the list of designed levels into one Markdown text. The same list is walked several times:
 * grouped by chapter, grouped by page, laid out level by level, and filtered for levels that were
 * not accepted. The two grouped tables collect their numbers in a running summary and divide only
 * when they print. Each helper returns finished text, and the public function joins these under
 * their headings without changing the levels.
 */
#include "tools/layout-designer/DesignReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/layout-designer/DealJudge.h"

namespace jw {

namespace {

// The 315 levels of a chapter divide into exactly 15 pages of 21. The tables rely on there being
// no remainder: a part page would be dropped from the page table.
constexpr int kLevelsPerPage = 21;

// The pattern must take exactly one double. Text beyond 31 characters is cut off, which leaves
// ample room for the short numbers and percentages printed here.
std::string Format(const char* pattern, double value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Running totals for a group of levels. The minimums start above what a designed level reaches
// (138 tiles, 5 layers) so that the first level added replaces them. The sums are doubles so that
// dividing them by the level count gives a true mean.
struct Summary {
    int levels = 0, minTiles = 1000, maxTiles = 0, minLayers = 100, maxLayers = 0, belowShare = 0;
    double tiles = 0, layers = 0, winShare = 0, minWinShare = 1;
    std::map<std::string, int> groups;

    void Add(const DesignedLevel& level) {
        ++levels;
        minTiles = std::min(minTiles, level.shape.Count());
        maxTiles = std::max(maxTiles, level.shape.Count());
        minLayers = std::min(minLayers, level.shape.Layers());
        maxLayers = std::max(maxLayers, level.shape.Layers());
        tiles += level.shape.Count();
        layers += level.shape.Layers();
        winShare += level.verdict.WinShare();
        minWinShare = std::min(minWinShare, level.verdict.WinShare());
        // Counts whatever was not accepted, which includes levels whose bare shape cannot be
        // cleared as well as those with too few wins.
        belowShare += level.accepted ? 0 : 1;
        ++groups[level.group];
    }
};

std::string ChapterTable(const std::vector<DesignedLevel>& levels) {
    // An ordered map puts the rows in chapter order whatever the order of the list. A chapter
    // enters it only along with a level, so the divisions by the level count below cannot meet a
    // zero.
    std::map<int, Summary> chapters;
    for (const DesignedLevel& level : levels) {
        chapters[level.chapter].Add(level);
    }
    std::string text =
        "| Chapter | Levels | Tiles min / mean / max | Layers min / mean / max | Win share mean / lowest | "
        "Levels not accepted | Shape families |\n|---|---|---|---|---|---|---|\n";
    for (const auto& [chapter, summary] : chapters) {
        std::string groups;
        for (const auto& [group, count] : summary.groups) {
            // Joins the families as "name count" with a comma before each one but the first. The
            // map sorts them by name, so the text is the same from run to run.
            groups += (groups.empty() ? "" : ", ") + group + " " + std::to_string(count);
        }
        text += "| " + std::to_string(chapter) + " | " + std::to_string(summary.levels) + " | " +
                std::to_string(summary.minTiles) + " / " + Format("%.1f", summary.tiles / summary.levels) +
                " / " + std::to_string(summary.maxTiles) + " | " + std::to_string(summary.minLayers) + " / " +
                Format("%.2f", summary.layers / summary.levels) + " / " + std::to_string(summary.maxLayers) +
                " | " + Format("%.0f %%", 100 * summary.winShare / summary.levels) + " / " +
                Format("%.0f %%", 100 * summary.minWinShare) + " | " + std::to_string(summary.belowShare) +
                " | " + groups + " |\n";
    }
    return text;
}

std::string PageTable(const std::vector<DesignedLevel>& levels) {
    std::map<std::pair<int, int>, Summary> pages;
    for (const DesignedLevel& level : levels) {
        // Levels count from 1, hence the shift before dividing: level 21 gives 20 / 21 + 1 = page
        // 1, and level 22 gives page 2.
        pages[{level.chapter, (level.level - 1) / kLevelsPerPage + 1}].Add(level);
    }
    std::string text = "| Chapter |";
    std::string rule = "|---|";
    for (int page = 1; page <= DifficultyCurve::LEVELS / kLevelsPerPage; ++page) {
        text += " " + std::to_string(page) + " |";
        rule += "---|";
    }
    text += "\n" + rule + "\n";
    for (int chapter = 1; chapter <= DifficultyCurve::CHAPTERS; ++chapter) {
        text += "| " + std::to_string(chapter) + " |";
        for (int page = 1; page <= DifficultyCurve::LEVELS / kLevelsPerPage; ++page) {
            // Looking up a page without levels creates an empty summary, so the table keeps its
            // full grid. The divisor of at least 1 then prints such a page as 0 / 0.0.
            const Summary& summary = pages[{chapter, page}];
            text += " " + Format("%.0f", summary.tiles / std::max(1, summary.levels)) + " / " +
                    Format("%.1f", summary.layers / std::max(1, summary.levels)) + " |";
        }
        text += "\n";
    }
    return text;
}

std::string LevelTables(const std::vector<DesignedLevel>& levels) {
    // Holds pointers into the caller's list, which stays unchanged while the table is built. If a
    // place occurs twice, the later entry wins.
    std::map<std::pair<int, int>, const DesignedLevel*> byPlace;
    for (const DesignedLevel& level : levels) {
        byPlace[{level.chapter, level.level}] = &level;
    }
    std::string text;
    for (int chapter = 1; chapter <= DifficultyCurve::CHAPTERS; ++chapter) {
        text += "\n### Chapter " + std::to_string(chapter) + "\n\n| Levels |";
        std::string rule = "|---|";
        for (int column = 1; column <= kLevelsPerPage; ++column) {
            // Column headings are offsets from the first level of the row: level 25 stands in row
            // 22 under +3.
            text += " +" + std::to_string(column - 1) + " |";
            rule += "---|";
        }
        text += "\n" + rule + "\n";
        for (int first = 1; first <= DifficultyCurve::LEVELS; first += kLevelsPerPage) {
            text += "| " + std::to_string(first) + " |";
            for (int level = first; level < first + kLevelsPerPage; ++level) {
                const auto found = byPlace.find({chapter, level});
                // A level missing from the list leaves its cell blank, which keeps it apart from a
                // level that won no deals and shows 0.
                text += found == byPlace.end()
                            ? " |"
                            : " " + Format("%.0f", 100 * found->second->verdict.WinShare()) + " |";
            }
            text += "\n";
        }
    }
    return text;
}

// Lists the failures in the order of the given list. The shape and the counts are those stored in
// the level, which after a design run belong to its best candidate.
std::string NotAccepted(const std::vector<DesignedLevel>& levels) {
    std::string text;
    for (const DesignedLevel& level : levels) {
        if (!level.accepted) {
            text += "- " + std::to_string(level.chapter) + "-" + std::to_string(level.level) + ": " +
                    level.shape.Description() + ", shape clearable " +
                    (level.verdict.shapeClearable ? "yes" : "no") + ", " +
                    std::to_string(level.verdict.wins) + " of " + std::to_string(level.verdict.deals) +
                    " deals won, best of " + std::to_string(level.candidates.size()) + " candidates\n";
        }
    }
    return text.empty() ? "None.\n" : text;
}

}  // namespace

// The introduction takes tile, layer, deal and win share limits from the constants the designer
// works with, so these follow a change there. The column and row ranges are plain text and have to
// be kept in step by hand.
std::string DesignReport(const std::vector<DesignedLevel>& levels) {
    std::string text = "# The shipped layouts\n\n";
    text +=
        "Written by the layout designer (tools/layout-designer), which is run by hand. Every layout has an "
        "even "
        "number of tiles from " +
        std::to_string(DifficultyCurve::MIN_TILES) + " to " + std::to_string(DifficultyCurve::MAX_TILES) +
        ", at most " + std::to_string(DifficultyCurve::MAX_LAYERS) +
        " layers, columns 0 to 30 and rows 0 to 18, and a shape no other level has. Its shape clears in "
        "pairs, "
        "and of " +
        std::to_string(DealJudge::DEALS) +
        " deals made by the game's own deal (the same deals for every run) at least " +
        Format("%.0f", 100 * LayoutDesigner::MIN_WIN_SHARE) +
        " % can be cleared. The exact solver (tools/solver) decides every deal: it is cleared with a line of "
        "moves that the solver gives, or proved lost by an exhausted search or a rule; no deal is left "
        "undecided.\n\n";
    text += "## Per chapter\n\n" + ChapterTable(levels);
    text += "\n## Mean tiles / mean layers per level-list page\n\n" + PageTable(levels);
    text +=
        "\n## Winnable share of each level\n\nPer cent of the deals that can be cleared; a row is a "
        "level-list "
        "page, level = row + column.\n" +
        LevelTables(levels);
    text += "\n## Levels that missed the win share\n\n" + NotAccepted(levels);
    return text;
}

}  // namespace jw
