/*
 * Turns the user's opening settings into one opening per pairing. SetVariable checks a setting and
 * stores it in m_variables, reading the suite file into m_suite when the file is named; Take does
 * the same for a whole saved set. TakeNext then combines the start, the running count, the order
 * and the seed into one index of the suite, and advances the count. Wrap and ReadOpening serve
 * games made earlier, whose file may differ from the current suite, so a second suite is kept
 * beside the first.
 */
#include "openings/OpeningAssignment.h"

#include <climits>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"

namespace {

const char* FormatWord(EOpeningFormat format, size_t count) {
    if (COpeningSuite::IsPositionFormat(format)) return count == 1 ? "position" : "positions";
    return count == 1 ? "game" : "games";
}

// value as a number from low to INT32_MAX: digits only, and no more than
// fit (a longer number is refused, not cut to the largest). Otherwise a
// message naming the variable says what it takes.
bool ReadVariableNumber(const char* name, const std::string& value, uint32_t low,
                        const char* lowText, uint32_t& number) {
    // Spaces and tabs around the number are forgiven, but a sign or a space inside it is not.
    const std::string digits = Trim(value, " \t");
    // The limit of ten digits is tested before the conversion, so std::stoull can't throw:
    // 9999999999 fits easily in 64 bits. Leading zeros count as digits, so 00000000005 is refused.
    const bool ok = !digits.empty() && digits.size() <= 10 &&
                    digits.find_first_not_of("0123456789") == std::string::npos;
    const uint64_t read = ok ? std::stoull(digits) : 0;
    if (!ok || read < low || read > INT32_MAX) {
        g_pOutput->Printf("%s must be a number from %s to %d.\n", name, lowText, INT32_MAX);
        return false;
    }
    // Written only on success, so callers may pass a member directly and it keeps its old value
    // when the text is refused.
    number = static_cast<uint32_t>(read);
    return true;
}

}  // namespace

// Names are compared without regard to case, and each branch changes m_variables only once its
// value has been accepted.
ESetResult COpeningAssignment::SetVariable(const std::string& name, const std::string& value,
                                           bool gamesExist,
                                           const std::function<uint32_t()>& drawSeed) {
    if (EqualsNoCase(name, "Openings")) {
        if (value.empty() || EqualsNoCase(value, "none")) {
            // The order, seed, plies and start stay as they were, ready for a suite set later.
            m_variables.file.clear();
            m_suite = COpeningSuite();
            g_pOutput->Print("No opening suite: new games start from the initial position.\n");
            return ESetResult::kSet;
        }
        // The GUI reads the file in the files directory: the name is made
        // absolute here, where it was found.
        std::string full;
        if (!platform::FullPath(value, full)) full = value;
        // Read into a local suite, so that a refusal below leaves the current suite and its place
        // in the order untouched.
        COpeningSuite suite;
        // The batch file quotes the name with double quotes: one inside it
        // would end the GUI's option early.
        if (full.find('"') != std::string::npos) {
            g_pOutput->Printf("Opening suite '%s' refused: its name holds a double quote.\n",
                              value.c_str());
            return ESetResult::kRefused;
        }
        if (!suite.ReadFile(full)) {
            g_pOutput->Printf("Opening suite '%s' refused: %s.\n", value.c_str(),
                              suite.Error().c_str());
            return ESetResult::kRefused;
        }
        m_variables.file = full;
        // The count of openings taken belongs to the old suite; the new one begins at
        // OpeningStart.
        m_variables.next = 0;
        m_suite = std::move(suite);
        m_warned = false;
        // The count as text: the Windows build's printf knows no %zu.
        g_pOutput->Printf("Opening suite '%s': %s %s.\n", value.c_str(),
                          std::to_string(m_suite.Count()).c_str(),
                          FormatWord(m_suite.Format(), m_suite.Count()));
        if (gamesExist) {
            g_pOutput->Print(
                "The games created before keep their openings; the suite is for games created "
                "from now on.\n");
        }
        return ESetResult::kSet;
    }
    if (EqualsNoCase(name, "OpeningOrder")) {
        // Only the first letter counts, in either case; an empty value becomes '\0' and falls
        // through to the refusal.
        switch (LowerAscii(value.empty() ? '\0' : value[0])) {
            case 's':
                // The seed is kept, so a later switch back to random brings the same order again.
                m_variables.random = false;
                return ESetResult::kSet;
            case 'r':
                m_variables.random = true;
                // A seed of its own, kept in the tourney: Load, Replay and
                // a restart after a crash give every game the same opening.
                if (m_variables.seed == 0) m_variables.seed = drawSeed();
                g_pOutput->Printf("Openings in random order, seed %u.\n", m_variables.seed);
                return ESetResult::kSet;
            default:
                g_pOutput->Print("OpeningOrder must begin with s (sequential) or r (random).\n");
                return ESetResult::kRefused;
        }
    }
    if (EqualsNoCase(name, "OpeningSeed")) {
        return ReadVariableNumber("OpeningSeed", value, 0, "0", m_variables.seed)
                   ? ESetResult::kSet
                   : ESetResult::kRefused;
    }
    if (EqualsNoCase(name, "OpeningPlies")) {
        if (!ReadVariableNumber("OpeningPlies", value, 0, "0 (the whole line)", m_variables.plies))
            return ESetResult::kRefused;
        // The limit is stored all the same; TakeNext passes 0 instead of it while the suite holds
        // positions.
        if (COpeningSuite::IsPositionFormat(m_suite.Format()) && !m_variables.file.empty()) {
            g_pOutput->Print(
                "The suite's openings are positions, which OpeningPlies leaves as "
                "they are.\n");
        }
        if (gamesExist) {
            g_pOutput->Print(
                "The games created before keep their openings as they are; the "
                "limit is for games created from now on.\n");
        }
        return ESetResult::kSet;
    }
    if (EqualsNoCase(name, "OpeningStart")) {
        uint32_t start = 0;
        if (!ReadVariableNumber("OpeningStart", value, 1, "1", start)) return ESetResult::kRefused;
        // With no suite read the count is 0, and the start is accepted without an upper bound.
        if (m_suite.Count() > 0 && start > m_suite.Count()) {
            g_pOutput->Printf("OpeningStart %u is past the end of the suite, which holds %s %s.\n",
                              start, std::to_string(m_suite.Count()).c_str(),
                              FormatWord(m_suite.Format(), m_suite.Count()));
            return ESetResult::kRefused;
        }
        // The next pairing takes that opening.
        m_variables.start = start;
        // TakeNext adds this count to the start, so it must go back to 0 for the next pairing to
        // take exactly the opening named.
        m_variables.next = 0;
        return ESetResult::kSet;
    }
    return ESetResult::kUnknownName;
}

void COpeningAssignment::ShowVariables() const {
    auto show = [](const char* label, const std::string& text) {
        g_pOutput->Printf("    %-15s     %-s\n", label, text.c_str());
    };
    if (!m_variables.file.empty() || m_variables.random || m_variables.seed != 0) {
        show("Openings", m_variables.file);
        show("OpeningOrder", m_variables.random ? "RANDOM" : "SEQUENTIAL");
        show("OpeningSeed", FormatNumber(m_variables.seed));
    }
    if (m_variables.plies != 0) show("OpeningPlies", FormatNumber(m_variables.plies));
    if (m_variables.start != 1) show("OpeningStart", FormatNumber(m_variables.start));
}

bool COpeningAssignment::TakeNext(SOpeningChoice& choice) {
    if (m_variables.file.empty()) return false;
    // A suite that could not be read at Load is tried again now.
    if (m_suite.Count() == 0 && !m_suite.ReadFile(m_variables.file)) {
        if (!m_warned) {
            g_pOutput->Printf(
                "Opening suite '%s' can't be used (%s): the new games start from the initial "
                "position.\n",
                m_variables.file.c_str(), m_suite.Error().c_str());
        }
        m_warned = true;
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(m_suite.Count());
    // A place in the order counted from 0: with OpeningStart 3 and two openings already taken, 3 -
    // 1 + 2 gives 4, the fifth place. The start must be at least 1, or the subtraction would wrap
    // around.
    const uint64_t step = m_variables.start - 1 + m_variables.next;
    const uint32_t opening = m_order.OpeningAt(step, count, m_variables.random, m_variables.seed);
    // Advanced only here, past the failing returns, so a pairing that got no opening uses up no
    // place.
    ++m_variables.next;
    choice.file = m_variables.file;
    // The order yields a position within the suite; the choice needs the index by which the file
    // itself is addressed.
    choice.index = m_suite.FileIndex(opening);
    choice.plies = COpeningSuite::IsPositionFormat(m_suite.Format()) ? 0 : m_variables.plies;
    return true;
}

// The saved count comes along with the other variables, so the pairings go on from where they had
// stopped. Both suites are emptied first, so nothing read earlier is mistaken for the file's
// present content.
void COpeningAssignment::Take(const SOpeningVariables& variables) {
    m_variables = variables;
    m_suite = COpeningSuite();
    m_otherSuite = COpeningSuite();
    m_warned = false;
    if (m_variables.file.empty()) return;
    if (!m_suite.ReadFile(m_variables.file)) {
        g_pOutput->Printf(
            "Opening suite '%s' can't be used (%s): games created now start from the initial "
            "position.\n",
            m_variables.file.c_str(), m_suite.Error().c_str());
        // The message has just been given, so TakeNext stays silent if its own attempt fails too.
        m_warned = true;
    }
}

bool COpeningAssignment::AnythingSet() const {
    // The count is tested as well because clearing the suite leaves it standing.
    return !m_variables.file.empty() || m_variables.random || m_variables.seed != 0 ||
           m_variables.next != 0;
}

// The result points into a member: a later call for another file may read over m_otherSuite and
// change what an earlier pointer shows.
const COpeningSuite* COpeningAssignment::SuiteOf(const std::string& file) {
    if (file == m_variables.file && m_suite.Count() > 0) return &m_suite;
    if (m_otherSuite.Count() > 0 && m_otherSuite.Path() == file) return &m_otherSuite;
    if (!m_otherSuite.ReadFile(file)) return nullptr;
    return &m_otherSuite;
}

bool COpeningAssignment::Wrap(const std::string& file, uint32_t index, uint32_t& wrapped,
                              size_t& count) {
    const COpeningSuite* suite = SuiteOf(file);
    size_t k = 0;
    // Only whether the index is found matters here; k is not used.
    if (suite == nullptr || suite->FindFileIndex(index, k)) return false;
    count = suite->Count();
    // As the order wraps: the (index)th opening counted round the suite.
    wrapped = suite->FileIndex((static_cast<uint64_t>(index) - 1) % count);
    return true;
}

bool COpeningAssignment::ReadOpening(const std::string& file, uint32_t index, SOpeningLine& line,
                                     std::string& why) const {
    // Being const, this reads no suite into the members; it picks the one already held for the
    // file, else the tourney's own, and hands the file name on with the index.
    const COpeningSuite& suite = m_otherSuite.Path() == file ? m_otherSuite : m_suite;
    return suite.ReadOpening(file, index, line, why);
}
