// The tourney's result table: the options that shape the cross table, the
// parsing of the Table and TextTable options, Get and Set of the options,
// and Write, which hands over to the text or the HTML writer.
//
// The application keeps one table for the whole run; its options live
// here, not in the tourney file, so an option switched off by one Table
// command stays off for the next one and for the table written after each
// game.
//
// REQUIRES for every operation: the state lock (base/StateLock.h) is held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/SetResult.h"
#include "stats/RatingFit.h"

class CArgList;
class CPlayer;
class CTourney;

// The column widths of the text table, computed at each write.
struct STableWidths {
    int rank = 0;
    int number = 0;
    int name = 0;
    int cell = 0;  // one grid cell
    int points = 0;
    int buchholz = 0;
    int sonnebornBerger = 0;
    int elo = 0;
};

class CResultTable {
public:
    // Option mask bits, one per flag.
    enum EOption : uint32_t {
        kHTML = 0x1,
        kSort = 0x2,
        kNumber = 0x4,
        kGrid = 0x8,
        kGridPoints = 0x10,
        kTotalPoints = 0x20,
        kComparison = 0x40,
        kBuchholz = 0x80,
        kSB = 0x100,
        kRank = 0x200,
        kBar = 0x400,
        kBarGraphic = 0x800,
        kAutoSort = 0x1000,
        kGames = 0x2000,
        kElo = 0x4000,
    };
    // Every option on except GridPoints and Elo.
    static constexpr uint32_t kDefaultOptions = 0x3FFF & ~uint32_t{kGridPoints};

    // Path is the tourney's files directory of this moment + "table.htm".
    explicit CResultTable(const CTourney& tourney, uint32_t options = kDefaultOptions);
    virtual ~CResultTable() = default;
    CResultTable(const CResultTable&) = delete;
    CResultTable& operator=(const CResultTable&) = delete;

    // Sets every flag from a mask of EOption bits.
    void SetOptions(uint32_t options);
    // The options a new tourney's table starts with that the settings give
    // (TableDefaultElo); the others stay as they are.
    void TakeDefaults();
    // Writes the table, HTML or text by the HTML option: an empty path is
    // the default file (FilesPath + "table.htm"), exactly "stdout" the
    // console. It reads the tourney as it stands (the caller lets it
    // settle first: CTourney::SettleForTable); in a gauntlet switches
    // Comparison off; with AutoSort sets Sort to "every game is READY".
    // A file is replaced in one step. When it cannot be written, prints
    // "Can't open file %s!\n", restores the options and returns false.
    // What goes to the console goes to the logs as well.
    bool Write(const std::string& path);
    // The HTML option: the runner switches it on before writing the table
    // after each harvested game.
    void SetHTML(bool on) { HTML = on; }
    // The Get listing of the options.
    void ShowOptions() const;
    // Set of one option by its whole name, case ignored, to an on/off word
    // (ReadOnOff). kUnknownName when the key names no option; kRefused,
    // after a message naming the option, when the value is no such word.
    ESetResult SetOption(const std::string& key, const std::string& value);
    // The arguments of a Table (htmlKeys) or TextTable command line after
    // its command word: "-name" switches an option on, "-xname" off (names
    // by prefix; unknown ones are ignored); any other argument is the file
    // name, the last one winning. Returns the file name, empty when none.
    std::string ParseOptions(const CArgList& args, bool htmlKeys);

    // ---- For the writers ---------------------------------------------------
    // Fills the widths from the current standings.
    void ComputeWidths();
    // The text of the grid cell in the row of player for a column (round
    // robin) or a round (Swiss and gauntlet); text mode pads it to the cell
    // width.
    std::string FormatGridCell(uint32_t player, uint32_t key, bool html) const;
    // How an opponent is referred to: with Sort his place in the display
    // order (0 when absent), otherwise his number.
    uint32_t DisplayPosition(uint32_t player) const;
    // The players whose rows are written, in row order: every player but
    // the gauntlet player of a gauntlet.
    std::vector<const CPlayer*> RowPlayers() const;
    // The points cell: "*" when the player has an open result, the points,
    // " / " and the games played with Games, the percentage in a gauntlet.
    // markBlank puts a blank where a player without an open result has no
    // "*".
    std::string PointsText(const CPlayer& player, bool markBlank) const;
    // The gauntlet player's summary before the table, without its line end:
    // "<name> playing <Rounds> game(s) against each other engine." and
    // "Score: <points> / <games> (<percentage>%)", joined by a blank, or in
    // HTML by a line break with the name escaped. Empty when the gauntlet
    // player does not exist.
    std::string GauntletSummary(bool html) const;
    // The Elo cell: the player's rating and its 95% error ("+38 +/-54",
    // in HTML with a plus-minus sign), or "-" without a rating. Ratings are
    // fitted when the table is prepared, with the Elo option on.
    std::string EloText(const CPlayer& player, bool html) const;
    // The bar of a score: breakPiece at the start and after every fifth
    // point, fullPiece per whole point, halfPiece for a remaining half.
    static std::string FormatBar(uint32_t quarters, const std::string& breakPiece,
                                 const std::string& fullPiece, const std::string& halfPiece);
    const STableWidths& Widths() const { return m_widths; }
    const CTourney& Tourney() const { return m_tourney; }
    // The number of grid columns: the players in a round robin, else Rounds.
    uint32_t GridColumns() const;

    // ---- Options (Get and Set list them in this order) ---------------------
    std::string Path;  // listed only, never used for writing
    bool Games = false;
    bool HTML = false;
    bool GridPoints = false;
    bool Grid = false;
    bool Number = false;
    bool Sort = false;
    bool TotalPoints = false;
    bool Comparison = false;
    bool Buchholz = false;  // kept and listed; the writers show Buchholz with Comparison
    bool SB = false;        // likewise for Sonneborn-Berger
    bool Rank = false;
    bool Bar = false;
    bool BarGraphic = false;
    bool AutoSort = false;
    bool Elo = false;  // not in the specified options; off by default

private:
    // Standings, the gauntlet and AutoSort rules, the rounds, the widths
    // and the display order: everything a writer reads.
    void Prepare();
    void RebuildDisplayOrder();
    std::string RoundRobinCell(uint32_t player, uint32_t key) const;
    std::string SwissCell(uint32_t player, uint32_t round) const;
    std::string SwissSubRoundsCell(uint32_t player, uint32_t round, bool html) const;
    std::string GauntletCell(uint32_t player, uint32_t round) const;

    const CTourney& m_tourney;
    STableWidths m_widths;
    std::vector<uint32_t> m_displayOrder;  // player numbers in row order
    std::vector<uint32_t> m_places;        // by player number: place in m_displayOrder, or 0
    std::vector<SRating> m_ratings;        // by player number - 1, with the Elo option
};
