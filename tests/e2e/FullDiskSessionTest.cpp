// End to end: a disk that fills up under a running tourney. The tourney
// file, the settings file, the result table and the tourney's PGN file live
// on a small tmpfs (mounted by the test, so it runs as root only); while it
// is full every write says it failed and leaves the old file whole, and
// once there is space again the next Save, table and harvest work.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "GameSession.h"

namespace {

namespace fs = std::filesystem;

class CFullDiskTest : public CGameSession {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the full disk is a tmpfs that only root can mount: not tested";
        }
        m_disk = session.PathOf("disk");
        fs::create_directory(m_disk);
        // Room for the program and a little more, which Fill takes.
        const uintmax_t size = fs::file_size(session.PathOf("zorv")) / 4096 * 4096 + 512 * 1024;
        const std::string options = "size=" + std::to_string(size);
        if (::mount("tmpfs", m_disk.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "): not tested";
        }
        m_mounted = true;
        fs::copy_file(session.PathOf("zorv"), m_disk + "/zorv");
        fs::permissions(m_disk + "/zorv", fs::perms::owner_all, fs::perm_options::add);
        session.WriteFile("disk/ZORV.ini", "WinboardPath " + session.PathOf("fakewinboard") +
                                               "\n"
                                               "RunnerInterval 100\n"
                                               "RunnerEndPause 0\n"
                                               "RunnerIdlePause 100\n");
        session.WriteFile("engines.ini", kThreeEnginesIni);
        fs::create_directory(session.PathOf("games"));
    }
    void TearDown() override {
        // Detached even while the program still runs from it.
        if (m_mounted) ::umount2(m_disk.c_str(), MNT_DETACH);
    }

    void Start() {
        session.Start({}, "disk/zorv");
        session.ReadUntilPrompt();
    }
    // Takes the last free byte of the disk.
    void Fill() {
        const int fd = ::open((m_disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string chunk(4096, 'x');
        for (size_t piece = chunk.size(); piece > 0; piece /= 2) {
            while (::write(fd, chunk.data(), piece) > 0) {
            }
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    std::set<std::string> DiskFiles() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_disk)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string m_disk;
    bool m_mounted = false;
};

TEST_F(CFullDiskTest, FullDiskTearsNothingAndTheNextSaveWorks) {
    Start();
    session.Command("ReadPlayers engines.ini");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("CreateRRGames");
    session.Command("Set fp games/");
    session.Command("Set pgn " + m_disk + "/t.pgn");
    session.Command("Spool 3");
    SendUntil("Run", ResultBox(3, "Beta", "Gamma", "1 - 0"));
    Query("Stop");
    Query("Spool 1");
    ASSERT_EQ(Query("Save disk/tourney.ini"), "Save disk/tourney.ini\nTourney saved.\n");
    ASSERT_EQ(Query("Table disk/table.htm"), "Table disk/table.htm\n");
    // tmpfs gives out whole pages: the PGN file is padded to end 100 bytes
    // before the end of one, so that the next game fits only in part.
    const std::string played = session.ReadFile("disk/t.pgn");
    const size_t padding = (2 * 4096 - 100 - (played.size() + 2) % 4096) % 4096;
    session.WriteFile("disk/t.pgn", played + "%" + std::string(padding, ' ') + "\n");
    const char* const kKept[] = {"tourney.ini", "t.pgn", "table.htm", "ZORV.ini"};
    std::map<std::string, std::string> before;
    for (const char* name : kKept) before[name] = session.ReadFile(std::string("disk/") + name);
    EXPECT_EQ(before["t.pgn"].find("[Number \"1\"]"), std::string::npos);

    Fill();
    Query("Set AutoSave 1");
    const std::string saved = Query("Save");
    EXPECT_EQ(saved.rfind("Save\nSaving tourney failed!\n'", 0), 0u) << saved;
    EXPECT_TRUE(
        saved.ends_with("tourney.ini' can't be written: the folder or the file may not be "
                        "written, or the disk is full.\n"))
        << saved;
    EXPECT_EQ(Query("Table disk/table.htm"),
              "Table disk/table.htm\nCan't open file disk/table.htm!\n");
    const std::string games = session.PathOf(session.GameFolder("games/"));
    const std::string output = SendUntil("Run", ResultBox(1, "Alpha", "Beta", "1 - 0"));
    const std::string rest1 = session.ReadUntil("then type Save and Run.\n");
    EXPECT_TRUE(InOrder(
        output + rest1,
        {"Starting game no. 1",
         "Error copying pgn-file!\nThe game stays in '" + games + "g1.PGN'.\n",
         ResultBox(1, "Alpha", "Beta", "1 - 0"), "Saving tourney to 'disk/tourney.ini' failed!\n",
         "The tourney could not be saved to 'disk/tourney.ini', so no further game "
         "starts.\n"}));
    EXPECT_EQ(Query("ShowGames 1"),
              "ShowGames 1\n  1. Round  2    1.Alpha -   2.Beta    -READY          1 - 0    \n");
    session.Send("quit\n");
    std::string rest;
    EXPECT_EQ(session.Wait(&rest), 1);
    EXPECT_TRUE(InOrder(rest, {"Saving tourney to 'disk/tourney.ini' failed!\n",
                               "Can't write the settings file '" + m_disk + "/ZORV.ini'.\n"}));
    for (const char* name : kKept) {
        EXPECT_EQ(session.ReadFile(std::string("disk/") + name), before[name]) << name;
    }
    EXPECT_EQ(DiskFiles(), (std::set<std::string>{"zorv", "filler", "tourney.ini", "t.pgn",
                                                  "table.htm", "ZORV.ini"}));
    EXPECT_TRUE(session.FileExists(session.GameFolder("games/") + "g1.PGN"));

    // Space again: the game that could not be copied is copied from its own
    // file at Load, its result taken from its record, and everything saves.
    fs::remove(m_disk + "/filler");
    Start();
    EXPECT_EQ(Query("Load disk/tourney.ini"),
              "Load disk/tourney.ini\nTourney loaded.\n"
              "Game 1 was harvested before Zorvane stopped: its result is taken.\n");
    EXPECT_EQ(Query("GetAllResults"), "GetAllResults\n");
    EXPECT_EQ(Query("Save"), "Save\nTourney saved.\n");
    EXPECT_EQ(Query("Table disk/table.htm"), "Table disk/table.htm\n");
    // The setting the full disk did not keep is kept now.
    Query("Set AutoSave 1");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(&rest), 1);
    const std::string pgn = session.ReadFile("disk/t.pgn");
    EXPECT_EQ(pgn.rfind(before["t.pgn"], 0), 0u);
    EXPECT_EQ(pgn.find("[Number \"1\"]"), pgn.rfind("[Number \"1\"]"));
    EXPECT_NE(pgn.find("[Number \"1\"]"), std::string::npos);
    EXPECT_NE(session.ReadFile("disk/tourney.ini"), before["tourney.ini"]);
    EXPECT_NE(session.ReadFile("disk/table.htm"), before["table.htm"]);
    EXPECT_NE(session.ReadFile("disk/ZORV.ini"), before["ZORV.ini"]);
    EXPECT_NE(session.ReadFile("disk/ZORV.ini").find("AutoSave               1\n"),
              std::string::npos);
}

}  // namespace
