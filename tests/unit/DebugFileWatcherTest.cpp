// Watching WinBoard's debug file for the end of a game.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "TestGlobals.h"
#include "execution/DebugFileWatcher.h"
#include "execution/LocalRunnerFiles.h"

namespace {

class CDebugFileWatcherTest : public testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next Look.
    void Append(const std::string& text) {
        std::ofstream(path, std::ios::app | std::ios::binary) << text;
    }
    CDebugFileWatcher::EState Look(bool final = false) { return watcher.Look(files, path, final); }

    // Must stay declared before path, whose initialiser calls it.
    CTempDir dir;
    std::string path = dir.File("winboard.debug");
    CLocalRunnerFiles files;
    CDebugFileWatcher watcher;
};

TEST_F(CDebugFileWatcherTest, MissingFile) { EXPECT_EQ(Look(), CDebugFileWatcher::kMissing); }

TEST_F(CDebugFileWatcherTest, HeaderLinesAreSkippedEvenAcrossLooks) {
    Append("gameends in the first line\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    Append("GameEnds 2\ngameends 3\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    Append("gameends 4\nsome move\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    // This is the sixth line. The four header lines arrived over three looks, so their count has
    // to persist between calls.
    Append("GAMEENDS(12, 1-0)\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kEnded);
}

TEST_F(CDebugFileWatcherTest, LinesAlreadyReadAreNotReadAgain) {
    Append("1\n2\n3\n4\nmove\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    Append("gameends\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kEnded);
    // A new game's file is read from its start, four lines skipped again.
    std::remove(path.c_str());
    Append("gameends\ngameends\ngameends\ngameends\n");
    // The old file was 22 bytes long. A watcher still at that offset, with its header lines
    // already counted, would take the fourth gameends here for the end of the game.
    watcher.Reset();
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
}

TEST_F(CDebugFileWatcherTest, LineBeingWrittenIsReadWhenComplete) {
    Append("1\n2\n3\n4\ngame");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    // The fifth line now reads gameends(3), but without its line feed it isn't judged yet, and the
    // part seen earlier mustn't be lost.
    Append("ends(3)");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    Append("\n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kEnded);
}

TEST_F(CDebugFileWatcherTest, LastLineWithoutLineEndCountsOnceTheWriterHasEnded) {
    Append("1\n2\n3\n4\ngameends");
    EXPECT_EQ(Look(), CDebugFileWatcher::kPlaying);
    // With final set, no more text is expected, so the unfinished fifth line is judged as it
    // stands.
    EXPECT_EQ(Look(true), CDebugFileWatcher::kEnded);
}

TEST_F(CDebugFileWatcherTest, MarkerFileEndsAtOnce) {
    // The blank lines push gameends to line six, past the four skipped ones, so a single look
    // finds it.
    Append("Panic stop by Zorvane\n \n \n \n \ngameends \n \n");
    EXPECT_EQ(Look(), CDebugFileWatcher::kEnded);
}

}  // namespace
