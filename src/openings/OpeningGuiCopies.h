// The files the GUI is given for the games' openings where it can't be the
// suite itself: a PGN suite whose lines are to be cut after a number of
// plies (the GUI plays a loaded game to its end before the engines take
// over), and a position file that begins with a UTF-8 byte-order mark (the
// GUI takes the mark for part of the first position and starts from the
// initial one). Each copy holds the suite's openings under the same GUI
// indices.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class COpeningGuiCopies {
public:
    COpeningGuiCopies() = default;
    virtual ~COpeningGuiCopies() = default;

    // The file the GUI reads for an opening of the suite file with its
    // lines cut after plies moves (0: whole lines): file itself when that
    // serves, otherwise a copy in directory, written now when it is missing
    // or the suite's size has changed since this object wrote it. The copy
    // is named after the suite, the plies and a hash of file
    // ("book-8plies-1a2b3c4d.pgn", "start-1a2b3c4d.fen"), so that suites of
    // one name from two folders never share one. False, with why, when a
    // needed copy can't be made (the suite can't be read or is refused, or
    // the copy can't be written).
    bool FileForGui(const std::string& file, uint32_t plies, const std::string& directory,
                    std::string& gui, std::string& why);

private:
    // Each copy written, with the size of its suite then.
    std::map<std::string, int64_t> m_written;
};
