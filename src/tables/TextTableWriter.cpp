/*
 * Builds the cross table as one string, line by line, from a result table it reads and does not
 * change. Table puts an optional gauntlet summary on top, calls Ruler twice for the heading and
 * the dashes, and then Row for each player in display order; Row leaves the grid cells to GridRow.
 * Ruler and Row must test the same column switches in the same order and take the same widths, or
 * the headings no longer stand over their figures.
 */
#include "tables/TextTableWriter.h"

#include "base/Format.h"
#include "base/TextUtil.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

// A label left-aligned in its column, or the column filled with dashes.
std::string Column(const char* label, int width, bool dashes) {
    // The label is ignored here. The width must not be negative, since the cast would turn it into
    // a huge length.
    if (dashes) return std::string(static_cast<size_t>(width), '-') + "|";
    // Padding widens but does not cut: "No" in width 4 gives "No  |", while a label longer than
    // the width pushes the columns after it to the right.
    return FormatText("%-*s|", width, label);
}

}  // namespace

std::string CTextTableWriter::Table() const {
    std::string text;
    if (m_table.Tourney().Type() == kTypeGauntlet) {
        const std::string summary = m_table.GauntletSummary(false);
        // The two line ends leave a blank line under the summary. An empty summary adds nothing,
        // so the table then starts at the top.
        if (!summary.empty()) text += summary + "\n\n";
    }
    text += Ruler(false);
    text += Ruler(true);
    for (const CPlayer* player : m_table.RowPlayers()) text += Row(*player);
    return text;
}

std::string CTextTableWriter::Ruler(bool dashes) const {
    const STableWidths& widths = m_table.Widths();
    const int32_t type = m_table.Tourney().Type();
    std::string line;
    if (m_table.Rank) line += Column("Rank", widths.rank, dashes);
    if (m_table.Number) line += Column("No", widths.number, dashes);
    line += Column("Name", widths.name, dashes);
    if (m_table.Grid) {
        const uint32_t columns = m_table.GridColumns();
        if (type == kTypeRoundRobin || type == kTypeSwiss) {
            for (uint32_t column = 1; column <= columns; ++column) {
                line += dashes ? Column("", widths.cell, true)
                               : FormatText("%*u|", widths.cell, column);
            }
        } else {
            // The gauntlet's one-character rounds form a single column.
            line += std::string(columns, dashes ? '-' : ' ') + "|";
        }
    }
    if (m_table.TotalPoints) line += Column("Pts", widths.points, dashes);
    if (m_table.Comparison) {
        if (type == kTypeSwiss) line += Column("Buch", widths.buchholz, dashes);
        line += Column("S-B", widths.sonnebornBerger, dashes);
    }
    if (m_table.Elo) line += Column("Elo", widths.elo, dashes);
    return line + "\n";
}

std::string CTextTableWriter::Row(const CPlayer& player) const {
    const STableWidths& widths = m_table.Widths();
    std::string line;
    // One place of the width goes to the dot: rank 7 in width 4 is printed as two blanks, "7" and
    // ".", as wide as the heading "Rank".
    if (m_table.Rank) line += FormatText("%*u.|", widths.rank - 1, player.Rank);
    if (m_table.Number) line += FormatText("%*u.|", widths.number - 1, player.Number);
    line += FormatText("%-*s|", widths.name, player.Name.c_str());
    if (m_table.Grid) line += GridRow(player);
    // A star marks the tie-break figures of a player with an open result. Sonneborn-Berger has a
    // blank in the star's place, while Buchholz just relies on being right-aligned.
    const bool open = m_table.Tourney().HasOpenResult(player);
    if (m_table.TotalPoints) {
        line += FormatText("%*s|", widths.points, m_table.PointsText(player, true).c_str());
    }
    if (m_table.Comparison) {
        if (m_table.Tourney().Type() == kTypeSwiss) {
            const std::string buchholz = (open ? "*" : "") + FormatQuarterPoints(player.Buchholz);
            line += FormatText("%*s|", widths.buchholz, buchholz.c_str());
        }
        const std::string sonnebornBerger =
            (open ? "*" : " ") + FormatQuarterPoints(player.SonnebornBerger, true);
        line += FormatText("%*s|", widths.sonnebornBerger, sonnebornBerger.c_str());
    }
    if (m_table.Elo) line += FormatText("%*s|", widths.elo, m_table.EloText(player, false).c_str());
    // Ruler has no heading for the bar and its length follows the points, so it has to stay behind
    // the last column.
    if (m_table.Bar) line += CResultTable::FormatBar(player.Points, "|", "#", "\\") + " ";
    return line + "\n";
}

std::string CTextTableWriter::GridRow(const CPlayer& player) const {
    std::string cells;
    const uint32_t columns = m_table.GridColumns();
    if (m_table.Tourney().Type() != kTypeGauntlet) {
        for (uint32_t key = 1; key <= columns; ++key) {
            cells += m_table.FormatGridCell(player.Number, key, false) + "|";
        }
        return cells;
    }
    for (uint32_t round = 1; round <= columns; ++round) {
        // The width of 1 turns an empty cell into a blank. Without it the later rounds of this
        // player would slide left, out of line with the other rows.
        cells += FormatText("%1s", m_table.FormatGridCell(player.Number, round, false).c_str());
    }
    return cells + "|";
}
