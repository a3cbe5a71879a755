#pragma once
#include <string>
#include <vector>

// A program no one here wrote run at the far end of a pseudo-terminal, such
// as lrzsz's sz or rz, its standard input and output the given descriptor,
// which blocks from then on, as such programs expect.
class FarEndProgram {
public:
    FarEndProgram(const std::vector<std::string> &argv, int fd, const std::string &folder);
    ~FarEndProgram();
    FarEndProgram(const FarEndProgram &) = delete;
    FarEndProgram &operator=(const FarEndProgram &) = delete;

    // Whether it has ended, and then its exit status in status.
    bool ended(int &status);

private:
    int pid_ = -1;
};
