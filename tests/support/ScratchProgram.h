// Runs an outside program of ours (the WinBoard stand-ins) in a temporary
// directory of its own, for end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CScratchProgram {
public:
    // Creates the temporary directory.
    CScratchProgram();
    // Removes the directory with everything in it.
    ~CScratchProgram();
    CScratchProgram(const CScratchProgram&) = delete;
    CScratchProgram& operator=(const CScratchProgram&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    void WriteFile(const std::string& name, const std::string& contents,
                   bool executable = false) const;
    std::string ReadFile(const std::string& name) const;
    bool FileExists(const std::string& name) const;

    // Runs program with the arguments in the directory and waits for it at
    // most timeoutMilliseconds; ends it after that. True when it ended by
    // itself; elapsed holds how long it ran. With outputName its standard
    // output and error go to that file of the directory.
    bool Run(const std::string& program, const std::vector<std::string>& arguments,
             int64_t timeoutMilliseconds, int64_t* elapsed = nullptr,
             const std::string& outputName = std::string()) const;

    // Ends the Xvfb that the lease file of this host in directory names, if
    // there is one: the stand-in leaves it running for later games, and
    // tests leave no server behind.
    static void EndSharedDisplay(const std::string& directory);

    // The words of text split at blanks, as the runner hands the rest of a
    // batch line to the program it starts.
    static std::vector<std::string> SplitAtBlanks(const std::string& text);

private:
    std::string m_dir;
};
