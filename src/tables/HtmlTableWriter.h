// The cross table as a small HTML document: the tourney's name and
// conditions, the gauntlet summary, the table with one row per player and
// a footer. Every text from outside the program is escaped (HtmlText.h).
#pragma once

#include <string>

class CPlayer;
class CResultTable;

class CHtmlTableWriter {
public:
    // REQUIRES: the table has been prepared for writing (widths and the
    // display order computed).
    explicit CHtmlTableWriter(const CResultTable& table) : m_table(table) {}
    virtual ~CHtmlTableWriter() = default;

    // The whole document.
    std::string Document() const;

private:
    std::string Heading() const;
    std::string TimeControl() const;
    std::string HeaderRow() const;
    std::string Row(const CPlayer& player) const;
    std::string BarPieces(const CPlayer& player) const;
    // A picture from the pictures directory.
    static std::string Picture(const std::string& file);
    static std::string Footer();

    const CResultTable& m_table;
};
