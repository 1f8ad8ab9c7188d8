/*
 * Builds the cross table's page as one string, joining the pieces in page order. Document() calls
 * the private methods from top to bottom; they read the prepared table through m_table, and the
 * computer text and pictures directory through g_pSettings. HeaderRow() and Row() test the table's
 * column switches in the same order, so a column moved in one must be moved in the other. The body
 * and html elements opened in Heading() are closed in Footer(), so neither piece stands alone.
 */
#include "tables/HtmlTableWriter.h"

#include "BuildInfo.h"
#include "base/Format.h"
#include "base/TextUtil.h"
#include "settings/Settings.h"
#include "tables/HtmlText.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

// Every cell of the document, header cells included.
std::string Cell(const std::string& text) { return "        <td>" + text + "</td>\n"; }

std::string Centered(const std::string& text) {
    return Cell("<p align=\"center\">" + text + "</p>");
}

}  // namespace

std::string CHtmlTableWriter::Document() const {
    std::string html = Heading();
    if (m_table.Tourney().Type() == kTypeGauntlet) {
        const std::string summary = m_table.GauntletSummary(true);
        // An empty summary adds no paragraph, so no blank one stands above the table.
        if (!summary.empty()) html += "<p>" + summary + "</p>";
    }
    html += "<table border=\"1\">\n";
    html += HeaderRow();
    for (const CPlayer* player : m_table.RowPlayers()) html += Row(*player);
    html += "</table>\n";
    return html + Footer();
}

std::string CHtmlTableWriter::Heading() const {
    const CTourney& tourney = m_table.Tourney();
    const std::string name = EscapeHtml(tourney.Name());
    // The head is left to end at the body tag.
    std::string html = "<html>\n\n<head>\n";
    // Must agree with EscapeHtml(), which passes the bytes of a text that isn't UTF-8 through
    // unchanged and counts on this character set to show them.
    html += "<meta http-equiv=\"Content-Type\"\ncontent=\"text/html; charset=iso-8859-1\">\n";
    html += "<title>" + name + "</title>\n\n<body>\n";
    html += "<p><font size=\"6\">" + name + "</font></p>";
    html += "<p>Computer: " + EscapeHtml(g_pSettings->Computer) + "<br>\n";
    html += "Hashtables: " + EscapeHtml(tourney.Hashtables()) + "<br>\n";
    html += "Tablebases: " + EscapeHtml(tourney.Tablebases()) + "<br>\n";
    // TimeControl() brings its own line break, so none is added here.
    html += TimeControl();
    html += std::string("Ponder: ") + (tourney.Ponder() ? "On" : "Off") + "</p>";
    return html;
}

// Splits Time() into minutes and seconds and leaves out the seconds and the increment when they
// are zero. Time() 330, Inc() 2 and Mps() 40 read "5 min 30 sec with 2 sec increment for 40
// moves"; with Mps() 0 the ending is "for the whole game."
std::string CHtmlTableWriter::TimeControl() const {
    const CTourney& tourney = m_table.Tourney();
    std::string text = FormatText("Time control: %u min ", tourney.Time() / 60);
    if (tourney.Time() % 60 != 0) text += FormatText("%u sec ", tourney.Time() % 60);
    if (tourney.Inc() != 0) text += FormatText("with %u sec increment ", tourney.Inc());
    text += "for ";
    if (tourney.Mps() != 0) return text + FormatText("%u moves<br>", tourney.Mps());
    return text + "the whole game.<br>";
}

std::string CHtmlTableWriter::HeaderRow() const {
    std::string html = "    <tr>\n";
    if (m_table.Rank) html += Cell("Rank");
    if (m_table.Number) html += Cell("Number");
    html += Cell("Name");
    if (m_table.Grid) {
        const uint32_t columns = m_table.GridColumns();
        // Columns are numbered from 1, and Row() passes the same numbers to FormatGridCell(), so a
        // cell lands under its own number.
        for (uint32_t column = 1; column <= columns; ++column) {
            html += Cell("<center>" + FormatNumber(column) + "</center>");
        }
    }
    if (m_table.TotalPoints) html += Cell("Points");
    if (m_table.Comparison) {
        // Row() tests the same tourney type before its Buchholz cell; the two tests must stay
        // alike or the S-B column shifts.
        if (m_table.Tourney().Type() == kTypeSwiss) html += Cell("Buch");
        html += Cell("S-B");
    }
    if (m_table.Elo) html += Cell("Elo");
    return html + "    </tr>\n";
}

std::string CHtmlTableWriter::Row(const CPlayer& player) const {
    std::string html = "    <tr>\n";
    if (m_table.Rank) html += Centered(FormatNumber(player.Rank) + ".");
    if (m_table.Number) html += Centered(FormatNumber(player.Number) + ".");
    html += Cell("<p align=\"left\">" + EscapeHtml(player.Name) + "</p>");
    if (m_table.Grid) {
        const uint32_t columns = m_table.GridColumns();
        for (uint32_t key = 1; key <= columns; ++key) {
            html += Cell(m_table.FormatGridCell(player.Number, key, true));
        }
    }
    // While the player has an open result, a star goes in front of both tie-break figures. The
    // points cell doesn't get it.
    const std::string mark = m_table.Tourney().HasOpenResult(player) ? "*" : "";
    if (m_table.TotalPoints) html += Centered(m_table.PointsText(player, false));
    if (m_table.Comparison) {
        if (m_table.Tourney().Type() == kTypeSwiss)
            html += Centered(mark + FormatQuarterPoints(player.Buchholz));
        html += Centered(mark + FormatQuarterPoints(player.SonnebornBerger));
    }
    if (m_table.Elo) html += Centered(m_table.EloText(player, true));
    if (m_table.Bar) html += Centered(BarPieces(player));
    return html + "    </tr>\n";
}

// Both ways hand FormatBar() the pieces in the same order: break, full, half. The doubled
// backslash in the source is a single one on the page.
std::string CHtmlTableWriter::BarPieces(const CPlayer& player) const {
    if (m_table.BarGraphic) {
        return CResultTable::FormatBar(player.Points, Picture("break.gif"), Picture("full.gif"),
                                       Picture("half.gif"));
    }
    return CResultTable::FormatBar(player.Points, "<font color=\"#0000FF\">|</font>",
                                   "<font color=\"#FF0000\">#</font>",
                                   "<font color=\"#FF0000\">\\</font>");
}

// The directory is escaped for a value between double quotes, but file goes in as it is and must
// be a plain name. No separator is added: "pics/" gives "pics/full.gif", while "pics" gives
// "picsfull.gif".
std::string CHtmlTableWriter::Picture(const std::string& file) {
    // The directory is put in front exactly as stored: an empty one means
    // the pictures lie beside the HTML file.
    return "<img src=\"" + EscapeHtml(g_pSettings->PicsDir, true) + file + "\">";
}

std::string CHtmlTableWriter::Footer() {
    return "<hr><p><font color=\"#000000\" size=\"2\">This tourney was arranged with </font>"
           "<a href=\"" +
           EscapeHtml(ZORV_BUILD_HOMEPAGE, true) +
           "\"><font size=\"2\">Zorvane</font></a>"
           "<font color=\"#000000\" size=\"2\">, written by " +
           EscapeHtml(ZORV_BUILD_AUTHOR) + ".</font></p></body>\n</html>\n";
}
