// The tourney's result table: its options and the text and HTML writers.
// (Placeholder until the result tables are built: the interface the rest of
// the program uses, doing nothing.)
#pragma once

#include <string>

class CTourney;

class CResultTable {
public:
    explicit CResultTable(CTourney& tourney) : m_tourney(tourney) {}
    virtual ~CResultTable() = default;

    // Writes the table: an empty path is the default file ("table.htm" in
    // the files directory), "stdout" the console. False when the file
    // cannot be opened.
    bool Write(const std::string& /*path*/) {
        ++m_writes;
        return true;
    }
    // The HTML option: the runner switches it on before writing the table
    // after each harvested game.
    void SetHTML(bool on) { m_html = on; }
    // Placeholder only, for the tests of the callers: the HTML option and
    // how often Write was called.
    bool HTML() const { return m_html; }
    int Writes() const { return m_writes; }
    // The Get listing of the options and the Set of one option.
    void ShowOptions() const {}
    bool SetOption(const std::string& /*key*/, const std::string& /*value*/) { return false; }

private:
    CTourney& m_tourney;
    bool m_html = true;
    int m_writes = 0;
};
