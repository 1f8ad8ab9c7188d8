/*
 * Picks the file the GUI loads for a suite and, where the suite itself won't do, writes an altered
 * copy. FileForGui settles whether a copy is needed, derives its name from the path, and skips the
 * work when m_written shows that this object already made it from a suite of the same size.
 * Otherwise it reads the suite, drops the mark or has COpeningSuite cut the lines, then writes and
 * records the result.
 */
#include "openings/OpeningGuiCopies.h"

#include <fstream>
#include <iterator>

#include "base/TextUtil.h"
#include "openings/OpeningSuite.h"
#include "platform/Platform.h"

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// FNV-1a of text, as eight hexadecimal digits: the same on every machine.
std::string Hash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return FormatText("%08x", hash);
}

// The file's name without its folder, split at its last dot.
void SplitName(const std::string& file, std::string& stem, std::string& extension) {
    const size_t slash = file.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Without a dot, npos makes substr take the whole name.
    stem = name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : name.substr(dot);
}

bool BeginsWithMark(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    char head[3] = {};
    // A file that can't be opened or has fewer than three bytes fails the read and counts as
    // unmarked.
    return stream.read(head, 3) && std::string(head, 3) == kByteOrderMark;
}

}  // namespace

bool COpeningGuiCopies::FileForGui(const std::string& file, uint32_t plies,
                                   const std::string& directory, std::string& gui,
                                   std::string& why) {
    const bool positions = COpeningSuite::IsPositionFormat(COpeningSuite::FormatOfFile(file));
    // Positions have no moves to cut; a PGN suite's mark the GUI skips.
    if (positions ? !BeginsWithMark(file) : plies == 0) {
        gui = file;
        return true;
    }
    std::string stem;
    std::string extension;
    SplitName(file, stem, extension);
    const std::string name =
        positions ? stem + "-" + Hash(file) + extension
                  : stem + "-" + std::to_string(plies) + "plies-" + Hash(file) + extension;
    gui = directory + platform::PathSeparator() + name;
    const int64_t size = platform::FileSize(file);
    const auto written = m_written.find(gui);
    if (written != m_written.end() && written->second == size && platform::Exists(gui)) return true;
    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // The iterators work on the buffer and leave the stream's state alone, so this catches a
    // failed open, which sets failbit but not eofbit.
    if (!stream.good() && !stream.eof()) {
        why = "'" + file + "' can't be read";
        return false;
    }
    std::string copy;
    if (positions) {
        // Positions get this far only after BeginsWithMark, so these three bytes are the mark; no
        // line break goes with them and the line numbers stay the same.
        copy = text.substr(3);
    } else if (!COpeningSuite::CutLines(text, plies, copy, why)) {
        why = "'" + file + "' is refused: " + why;
        return false;
    }
    if (!platform::ReplaceFile(gui, copy)) {
        why = "'" + gui + "' can't be written";
        return false;
    }
    // Recorded only after a successful write, with the size of the text actually copied.
    m_written[gui] = static_cast<int64_t>(text.size());
    return true;
}
