#pragma once
// A folder of its own for one test, removed with everything in it afterwards;
// stands in for /sys where a test needs a sysfs tree.
#include <filesystem>
#include <string>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::string &path() const { return path_; }
    // Makes the folders on the way; the link may point nowhere.
    void link(const std::string &relative, const std::string &target) const;
    void file(const std::string &relative, const std::string &text) const;

private:
    std::string path_;
};
