// The cross table as fixed-width text: the gauntlet summary, a header
// line, a line of dashes and one line per player, columns ended by "|".
#pragma once

#include <string>

class CPlayer;
class CResultTable;

class CTextTableWriter {
public:
    // REQUIRES: the table has been prepared for writing (widths and the
    // display order computed).
    explicit CTextTableWriter(const CResultTable& table) : m_table(table) {}
    virtual ~CTextTableWriter() = default;

    // The whole table.
    std::string Table() const;

private:
    // The header line, or with dashes the separator line under it.
    std::string Ruler(bool dashes) const;
    std::string Row(const CPlayer& player) const;
    std::string GridRow(const CPlayer& player) const;

    const CResultTable& m_table;
};
