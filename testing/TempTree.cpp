/*
 * Creates a uniquely named temporary folder, fills it with files and links on request, and deletes
 * it with its contents on destruction.
 */
#include "testing/TempTree.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempTree::TempTree()
{
    // mkdtemp replaces the Xs in place, so this must be a writable string and holds the real path
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvik-sysfs-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempTree::~TempTree()
{
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempTree::link(const std::string &relative, const std::string &target) const
{
    const std::filesystem::path at = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(at.parent_path());
    // The target is stored as given: a relative one resolves from the link's own folder and need
    // not exist yet.
    std::filesystem::create_symlink(target, at);
}

void TempTree::file(const std::string &relative, const std::string &text) const
{
    const std::filesystem::path at = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(at.parent_path());
    std::ofstream(at) << text;
}
