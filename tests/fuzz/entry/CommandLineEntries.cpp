// Fuzz entries for the command language: the argument list, the tokenizer
// and the preparation of a queued line.
#include <cstdlib>
#include <mutex>

#include "FuzzEntries.h"
#include "FuzzSupport.h"
#include "base/ArgList.h"
#include "base/StateLock.h"
#include "base/Tokenizer.h"
#include "command/InputWait.h"
#include "settings/Settings.h"

// Input: a line, 0x01, a word to find in it.
int FuzzArgList(const uint8_t* data, size_t size) {
    FuzzScratchDirectory();
    const std::vector<std::string> parts = FuzzParts(data, size, 2);
    for (bool strip : {true, false}) {
        CArgList args(parts[0], strip, !strip);
        size_t before = std::string::npos;
        for (int i = -1; i <= args.Count(); ++i) {
            args.Arg(i);
            args.Quoted(i);
            // Each argument ends after the one before it: what follows an
            // argument never grows.
            const size_t after = args.TextAfter(i).size();
            if (i >= 0 && after > before) std::abort();
            if (i >= 0) before = after;
        }
        args.Rest();
        for (int n : {-1, 0, 2, 5}) {
            args.Find(parts[1], -1, n);
            args.Find(parts[1], 1, n);
            args.Find(parts[1], args.Count(), n);
        }
    }
    return 0;
}

// Input: the text, 0x01, enclosers to add (one a line), 0x01, separators
// to add, 0x01, enclosers and separators to remove.
int FuzzTokenizer(const uint8_t* data, size_t size) {
    FuzzScratchDirectory();
    const std::vector<std::string> parts = FuzzParts(data, size, 4);
    CTokenizer tokenizer;
    if (!parts[1].empty()) {
        for (const std::string& encloser : FuzzLines(parts[1])) tokenizer.AddEncloser(encloser);
    }
    if (!parts[2].empty()) {
        for (const std::string& separator : FuzzLines(parts[2])) tokenizer.AddSeparator(separator);
    }
    if (!parts[3].empty()) {
        for (const std::string& removed : FuzzLines(parts[3])) {
            tokenizer.RemoveEncloser(removed);
            tokenizer.RemoveSeparator(removed);
        }
    }
    tokenizer.SetText(parts[0]);
    for (int i = -1; i <= tokenizer.Count(); ++i) {
        tokenizer.Token(i, false);
        tokenizer.Token(i, true);
        tokenizer.Separator(i);
        tokenizer.TextAfter(i);
        tokenizer.TextBefore(i);
    }
    return 0;
}

// Input: aliases ("name value", one a line), 0x01, the lines of the batch
// file "b", 0x01, the lines queued. The lines are prepared as the command
// loop gets them: split at backslash-n, alias-expanded, %-substituted and
// batch-file-expanded.
int FuzzLinePreparation(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = FuzzParts(data, size, 3);
    CFuzzSettings settings;
    // Few lines per batch file, so that a batch file that runs itself ends
    // quickly at the limit of pending lines.
    g_pSettings->MaxBatchFileLines = 16;
    {
        std::lock_guard<std::mutex> state(StateMutex());
        for (const std::string& line : FuzzLines(parts[0])) {
            const size_t blank = line.find(' ');
            if (blank != 0 && !line.empty()) {
                g_pSettings->AddAlias(line.substr(0, blank),
                                      blank == std::string::npos ? "" : line.substr(blank + 1));
            }
        }
    }
    FuzzWriteFile("b.TCF", parts[1]);
    CInputWait input(false);
    // The last line, which no alias, split or batch file can change, tells
    // that everything queued before it has been prepared.
    const std::string last = "com @@end";
    {
        std::lock_guard<std::mutex> state(StateMutex());
        for (const std::string& line : FuzzLines(parts[2])) input.Push(line);
        input.Push("!" + last);
    }
    // A batch file that runs itself as its last line runs for ever, as the
    // operator wrote it (Ctrl-C ends it); a few rounds of it show it. Each
    // of its lines may be one whose aliases expand into each other, which
    // costs the full budget of replacements (a few milliseconds, but far
    // more under the fuzzer's instrumentation).
    std::string line;
    for (size_t lines = 0; lines < 60; ++lines) {
        if (!input.GetLine(line) || line == last) break;
    }
    return 0;
}
