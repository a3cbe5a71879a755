/*
 * Checks files that exist only as an open descriptor and the folder a program keeps for itself.
 * Each test works in a temporary tree and hands the creating calls a folder descriptor or a path,
 * then looks at both the result and what is left on disk. Links are set out beforehand to show
 * that neither call goes through them.
 */
#include "platform/PrivateFile.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsEmptyFolder(const std::string &path)
{
    return std::filesystem::is_empty(path);
}

// A file of ours alone: 0600, closed on exec, without a name.
void ExpectPrivate(int file)
{
    ASSERT_GE(file, 0);
    struct stat status {};
    ASSERT_EQ(fstat(file, &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask takes in the setuid, setgid and sticky bits too, so one of those set would also
    // fail.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // A link count of zero means no name is left, and the open descriptor alone keeps the file
    // alive.
    EXPECT_EQ(status.st_nlink, 0u);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_TRUE(fcntl(file, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(write(file, "abc", 3), 3);
}

int OpenFolder(const std::string &path)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

TEST(PrivateFile, LeavesNothingInItsFolderEitherWay)
{
    TempTree tree;
    const int folder = OpenFolder(tree.path());
    // The list makes both files before the first pass, so the first folder check already covers
    // the two of them.
    for (const int file : {CreatePrivateFile(folder), CreateRemovedFile(folder, "history")}) {
        ExpectPrivate(file);
        EXPECT_TRUE(IsEmptyFolder(tree.path()));
        close(file);
    }
    close(folder);
}

TEST(PrivateFile, NeverFollowsALinkPlantedAtItsName)
{
    TempTree tree;
    tree.file("elsewhere/kept", "");
    tree.link("planted", tree.path() + "/elsewhere/target");
    tree.link("existing", tree.path() + "/elsewhere/kept");
    const int folder = OpenFolder(tree.path());
    // This link dangles, so following it would create the target; the next one leads to a file
    // that is there.
    EXPECT_EQ(CreateRemovedFile(folder, "planted"), -1);
    EXPECT_EQ(CreateRemovedFile(folder, "existing"), -1);
    close(folder);
    EXPECT_FALSE(std::filesystem::exists(tree.path() + "/elsewhere/target"));
    EXPECT_TRUE(std::filesystem::is_symlink(tree.path() + "/planted"));
    EXPECT_EQ(std::filesystem::file_size(tree.path() + "/elsewhere/kept"), 0u);
}

TEST(PrivateFile, OwnFolderIsMadePrivateAndNeverALink)
{
    TempTree tree;
    const int made = OpenOwnFolder(tree.path() + "/morvik");
    ASSERT_GE(made, 0);
    struct stat status {};
    ASSERT_EQ(fstat(made, &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0077, 0u);
    close(made);

    tree.file("other/x", "");
    tree.link("linked", tree.path() + "/other");
    EXPECT_EQ(OpenOwnFolder(tree.path() + "/linked"), -1);
    tree.file("plain", "");
    EXPECT_EQ(OpenOwnFolder(tree.path() + "/plain"), -1);
}
