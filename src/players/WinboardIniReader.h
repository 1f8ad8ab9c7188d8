// Imports engines from WinBoard's settings file "winboard.ini": one player
// per line of the two engine lists "/firstChessProgramNames" (white side)
// and "/secondChessProgramNames" (black side). A list is either braced
// ({ ... }) or quoted (" ... " with escaped quotes and doubled
// backslashes), or names a file holding the engine lines ("@file").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CTokenizer;

// One engine of a list, as the player list takes it over.
struct SWinboardEngine {
    std::string name;
    std::string dir;
    std::string initString;
    std::string whiteOptions;  // the options of a first-list engine
    std::string blackOptions;  // the options of a second-list engine
    std::string programExe;
    std::string group;
    int32_t rating = 0;
};

class CWinboardIniReader {
public:
    // onEngine receives each engine in the order of the lists.
    explicit CWinboardIniReader(std::function<void(const SWinboardEngine& engine)> onEngine)
        : m_onEngine(std::move(onEngine)) {}
    virtual ~CWinboardIniReader() = default;

    // Reads both lists from the file's lines. False when there is no first
    // list, or a list's header line is too short to hold a value (which is
    // reported with "Can't understand the line '%s'").
    bool Import(const std::vector<std::string>& lines);
    // True when the lines hold the first engine list, without which Import
    // finds nothing.
    static bool HoldsEngineList(const std::vector<std::string>& lines);
    // The lines of a text file, whole however long, without their line
    // ends (LF or CR LF). False when the file cannot be read.
    static bool ReadLines(const std::string& path, std::vector<std::string>& lines);
    // Hands the engine of one engine line to onEngine.
    void ParseEngineLine(const std::string& line, bool braced, bool firstList);

private:
    // Reads the list whose header begins with option; next is the line to
    // search from and ends after the list.
    bool ImportList(const std::vector<std::string>& lines, size_t& next, const std::string& option,
                    bool firstList);

    std::function<void(const SWinboardEngine& engine)> m_onEngine;
};
