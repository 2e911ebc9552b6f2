// The current folder and the file operations the save relies on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/folders.h"
#include "tests/support/tempfolder.h"

namespace {

// Puts the current folder back, whatever a test did to it.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override { start = CurDir(); }
    // This runs before dir is destroyed, so the process has left the temporary folder by the time
    // it is deleted.
    void TearDown() override { ASSERT_EQ(ChDir(start), 0); }
    std::string start;
    TempFolder dir;
};

TEST_F(FoldersTest, ChDirChangesCurDir) {
    ASSERT_EQ(ChDir(dir.path()), 0);
    char real[4096];
    // The temporary folder may be reached through a symbolic link, while CurDir gives the resolved
    // path, so the comparison needs the real one.
    ASSERT_NE(realpath(dir.path().c_str(), real), nullptr);
    EXPECT_EQ(CurDir(), real);
    mkdir((dir / "sub").c_str(), 0700);
    EXPECT_EQ(ChDir("sub"), 0);  // relative to the current folder
    EXPECT_EQ(CurDir(), std::string(real) + "/sub");
}

TEST_F(FoldersTest, ChDirToWhatIsNoFolderIsPathNotFound) {
    dir.write("file", "x");
    // A missing last part, a missing parent, a plain file and an empty path all give the same
    // error.
    EXPECT_EQ(ChDir(dir / "missing"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(ChDir(dir / "missing/deeper"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(ChDir(dir / "file"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(ChDir(""), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(CurDir(), start);  // a failed change leaves the folder as it was
}

TEST_F(FoldersTest, ExistenceTests) {
    dir.write("file", "x");
    EXPECT_TRUE(FileExists(dir / "file"));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir / "none"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FolderExists(dir.path()));
    EXPECT_FALSE(FolderExists(dir / "file"));
    EXPECT_FALSE(FolderExists(dir / "none"));
}

TEST_F(FoldersTest, KillAndRename) {
    dir.write("a", "A");
    dir.write("b", "B");
    // Unlike POSIX rename, Rename refuses to overwrite. Both files must survive this call, as "a"
    // is renamed again below.
    EXPECT_EQ(Rename(dir / "a", dir / "b"), ERR_FILE_ALREADY_EXISTS);
    EXPECT_EQ(Rename(dir / "none", dir / "c"), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(Rename(dir / "a", dir / "c"), 0);
    EXPECT_EQ(dir.read("c"), "A");
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_EQ(Kill(dir / "c"), 0);
    EXPECT_FALSE(FileExists(dir / "c"));
    EXPECT_EQ(Kill(dir / "c"), ERR_FILE_NOT_FOUND);
    // A missing file and a missing folder on the way to it are told apart by their errors.
    EXPECT_EQ(Kill(dir / "nofolder/c"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(Kill(dir.path()), ERR_FILE_NOT_FOUND);  // folders are not files
}

// Synced to the disk or not, the replace itself behaves the same.
TEST_F(FoldersTest, ReplaceFileAtomically) {
    for (bool sync : {true, false}) {
        dir.write("TESEL31.INI", "old");
        dir.write("TESEL31.INI.tmp", "new");
        EXPECT_EQ(ReplaceFileAtomically(dir / "TESEL31.INI.tmp", dir / "TESEL31.INI", sync), 0);
        EXPECT_EQ(dir.read("TESEL31.INI"), "new");
        EXPECT_FALSE(FileExists(dir / "TESEL31.INI.tmp"));
        // The first pass leaves "fresh" behind, so the second must delete it to test again without
        // an old file. The result is ignored because the first pass has nothing to delete.
        Kill(dir / "fresh");
        dir.write("fresh.tmp", "first");
        EXPECT_EQ(ReplaceFileAtomically(dir / "fresh.tmp", dir / "fresh", sync), 0);  // no old file
        EXPECT_EQ(dir.read("fresh"), "first");
        // With no new file to move in, the target must keep its contents.
        EXPECT_EQ(ReplaceFileAtomically(dir / "gone.tmp", dir / "fresh", sync), ERR_FILE_NOT_FOUND);
        EXPECT_EQ(dir.read("fresh"), "first");
        dir.write("x.tmp", "x");
        // A folder as the target is refused, not replaced.
        EXPECT_EQ(ReplaceFileAtomically(dir / "x.tmp", dir.path(), sync), ERR_PATH_FILE_ACCESS);
    }
}

TEST_F(FoldersTest, ReadFileBytesGivesTheFileWholeUpToItsLimit) {
    // The explicit length keeps the NUL in the middle, where a plain C string would stop; the
    // tenth byte is the literal's own terminator. The file is 100010 bytes long, so a limit of
    // 100010 passes and 100009 fails.
    const std::string bytes = std::string("a,\"b\"\r\n\0\xF3", 10) + std::string(100000, 'x');
    dir.write("f", bytes);
    // Old text in the result shows that a read replaces it and does not append.
    std::string got = "left over";
    EXPECT_EQ(ReadFileBytes(dir / "f", got, bytes.size()), 0);
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(ReadFileBytes(dir / "f", got, bytes.size() - 1), ERR_OUT_OF_MEMORY);  // one byte too many
    EXPECT_EQ(got, "");
    EXPECT_EQ(ReadFileBytes(dir / "missing", got, 100), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadFileBytes(dir / "none/f", got, 100), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(ReadFileBytes(dir.path(), got, 100), ERR_PATH_FILE_ACCESS);
    // A plain open of a FIFO for reading blocks until a writer comes, so a regression here would
    // hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes(dir / "fifo", got, 100), ERR_PATH_FILE_ACCESS);  // refused, not waited on
}

TEST_F(FoldersTest, WriteFileSafelyReplacesOrLeavesTheOldFile) {
    dir.write("TESEL31.HIS", "old\r\n");
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "old\r\nnew\r\n"), 0);
    EXPECT_EQ(dir.read("TESEL31.HIS"), "old\r\nnew\r\n");
    // The temporary sits beside the target under the same name plus ".tmp"; the blocked cases
    // below rely on that name.
    EXPECT_FALSE(FileExists(dir / "TESEL31.HIS.tmp"));
    EXPECT_EQ(WriteFileSafely(dir / "fresh", "first"), 0);  // no old file
    EXPECT_EQ(dir.read("fresh"), "first");
    // The temporary cannot be made, or is no regular file: the old file stays as it was.
    mkdir((dir / "TESEL31.HIS.tmp").c_str(), 0700);
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "lost"), ERR_PATH_FILE_ACCESS);
    // The folder has to go before a FIFO can take the same name.
    rmdir((dir / "TESEL31.HIS.tmp").c_str());
    ASSERT_EQ(mkfifo((dir / "TESEL31.HIS.tmp").c_str(), 0600), 0);
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "lost"), ERR_PATH_FILE_ACCESS);  // not waited on
    // Neither failed write reached the target, which still holds the text of the first successful
    // one.
    EXPECT_EQ(dir.read("TESEL31.HIS"), "old\r\nnew\r\n");
    EXPECT_EQ(WriteFileSafely(dir / "none/x", "x"), ERR_PATH_NOT_FOUND);
}

TEST_F(FoldersTest, ReplaceIntoAMissingFolderIsPathNotFound) {
    dir.write("x.tmp", "x");
    EXPECT_EQ(ReplaceFileAtomically(dir / "x.tmp", dir / "none/x"), ERR_PATH_NOT_FOUND);
    // A failed replace leaves the new contents in the temporary, so they are not lost.
    EXPECT_TRUE(FileExists(dir / "x.tmp"));
}

}  // namespace
