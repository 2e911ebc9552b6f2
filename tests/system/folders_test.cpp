// The current folder and the file operations the save relies on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/folders.h"
#include "tests/support/fallo_escritura.h"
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

// The names of the folder, without "." and "..".
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FoldersTest, WriteFileSafelyReplacesOrLeavesTheOldFile) {
    dir.write("TESEL31.HIS", "old\r\n");
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "old\r\nnew\r\n"), 0);
    EXPECT_EQ(dir.read("TESEL31.HIS"), "old\r\nnew\r\n");
    EXPECT_EQ(WriteFileSafely(dir / "fresh", "first"), 0);  // no old file
    EXPECT_EQ(dir.read("fresh"), "first");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"TESEL31.HIS", "fresh"}));  // no temporary left
    EXPECT_EQ(WriteFileSafely(dir / "none/x", "x"), ERR_PATH_NOT_FOUND);
    FileFault fault;
    EXPECT_EQ(WriteFileSafely(dir.path(), "x", &fault), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(fault.cause, FileCause::NotRegularFile);
}

// A write that fails on the disk (injected: permissions stop no root) gives its number and
// cause, and leaves the old file whole and no temporary file.
TEST_F(FoldersTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    struct Case {
        int err;
        int error;
        FileCause cause;
    };
    for (const Case c : {Case{ENOSPC, ERR_DISK_FULL, FileCause::DiskFull}, Case{EDQUOT, ERR_DISK_FULL, FileCause::DiskFull},
                         Case{EFBIG, ERR_DISK_FULL, FileCause::TooLarge}, Case{EIO, ERR_DEVICE_IO, FileCause::Other}}) {
        dir.write("TESEL31.INI", "old");
        FalloDeEscritura failure(c.err);
        FileFault fault;
        EXPECT_EQ(WriteFileSafely(dir / "TESEL31.INI", "new", &fault), c.error) << c.err;
        EXPECT_EQ(fault.cause, c.cause) << c.err;
        EXPECT_EQ(fault.path, dir / "TESEL31.INI");
        EXPECT_EQ(dir.read("TESEL31.INI"), "old");
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"TESEL31.INI"});
    }
}

// Whatever stands at the old fixed temporary names, or at a name of the new pattern, is never
// written through: a link to a file elsewhere keeps that file as it was, and a FIFO is not
// waited on. The saved file is a regular file of the new bytes.
TEST_F(FoldersTest, NothingPlantedBesideTheFileIsWrittenThrough) {
    TempFolder elsewhere;
    elsewhere.write("victim", "precious");
    dir.write("TESEL31.HIS", "old");
    for (const char* planted : {"TESEL31.HIS.tmp", "TESEL31.INI.tmp", "tsportap.bmp.tmp"})
        ASSERT_EQ(symlink((elsewhere / "victim").c_str(), (dir / planted).c_str()), 0);
    // The first names the write will try: a link to the victim, a dangling link, a FIFO, a file.
    SetTemporaryNamesForTesting({"link0000", "dangling", "fifo0000", "file0000"});
    ASSERT_EQ(symlink((elsewhere / "victim").c_str(), (dir / ".teselora-link0000.tmp").c_str()), 0);
    ASSERT_EQ(symlink((elsewhere / "new").c_str(), (dir / ".teselora-dangling.tmp").c_str()), 0);
    ASSERT_EQ(mkfifo((dir / ".teselora-fifo0000.tmp").c_str(), 0600), 0);
    dir.write(".teselora-file0000.tmp", "someone's");
    struct Reset {
        ~Reset() { SetTemporaryNamesForTesting({}); }
    } reset;
    for (const char* file : {"TESEL31.HIS", "TESEL31.INI", "tsportap.bmp"}) {
        EXPECT_EQ(WriteFileSafely(dir / file, "new"), 0) << file;
        struct stat st {};
        ASSERT_EQ(lstat((dir / file).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << file;
        EXPECT_EQ(dir.read(file), "new");
    }
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    EXPECT_EQ(Names(elsewhere.path()), std::vector<std::string>{"victim"});
    EXPECT_EQ(dir.read(".teselora-file0000.tmp"), "someone's");
}

// A file the player made a link stays that link; its target gets the new bytes, written
// safely in the target's folder, through a chain of links, relative ones included, and also
// when the target does not exist yet.
TEST_F(FoldersTest, ALinkStaysALinkAndItsTargetIsReplaced) {
    TempFolder elsewhere;
    elsewhere.write("real.his", "old");
    ASSERT_EQ(symlink((elsewhere / "real.his").c_str(), (dir / "middle").c_str()), 0);
    ASSERT_EQ(symlink("middle", (dir / "TESEL31.HIS").c_str()), 0);  // relative, to a link
    ASSERT_EQ(symlink((elsewhere / "new.ini").c_str(), (dir / "TESEL31.INI").c_str()), 0);  // dangling
    FileFault fault;
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "new", &fault), 0);
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.INI", "made"), 0);
    EXPECT_EQ(elsewhere.read("real.his"), "new");
    EXPECT_EQ(elsewhere.read("new.ini"), "made");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "TESEL31.HIS"), "middle");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "middle"), elsewhere / "real.his");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "TESEL31.INI"), elsewhere / "new.ini");
    EXPECT_EQ(Names(elsewhere.path()), (std::vector<std::string>{"new.ini", "real.his"}));

    // A failure names the target, the file that was not written.
    FalloDeEscritura full(ENOSPC);
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "lost", &fault), ERR_DISK_FULL);
    EXPECT_EQ(fault.path, elsewhere / "real.his");
    EXPECT_EQ(elsewhere.read("real.his"), "new");
}

// A link to something that is no regular file, or a loop of links, is refused and left as it is.
TEST_F(FoldersTest, ALinkToWhatIsNoFileIsRefused) {
    ASSERT_EQ(symlink("/dev/null", (dir / "null").c_str()), 0);
    ASSERT_EQ(symlink("b", (dir / "a").c_str()), 0);
    ASSERT_EQ(symlink("a", (dir / "b").c_str()), 0);
    FileFault fault;
    EXPECT_EQ(WriteFileSafely(dir / "null", "x", &fault), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(fault.cause, FileCause::NotRegularFile);
    EXPECT_NE(WriteFileSafely(dir / "a", "x"), 0);
    EXPECT_EQ(std::filesystem::read_symlink(dir / "null"), "/dev/null");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a", "b", "null"}));
}

// A file without write permission is reported, not replaced by the rename, even for root; a
// file that may be written keeps its permission bits.
TEST_F(FoldersTest, AReadOnlyFileIsReportedNotReplaced) {
    dir.write("TESEL31.HIS", "old");
    ASSERT_EQ(chmod((dir / "TESEL31.HIS").c_str(), 0444), 0);
    FileFault fault;
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "new", &fault), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(fault.cause, FileCause::NoWritePermission);
    EXPECT_EQ(fault.path, dir / "TESEL31.HIS");
    EXPECT_EQ(dir.read("TESEL31.HIS"), "old");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"TESEL31.HIS"});

    ASSERT_EQ(chmod((dir / "TESEL31.HIS").c_str(), 0640), 0);
    EXPECT_EQ(WriteFileSafely(dir / "TESEL31.HIS", "new"), 0);
    struct stat st {};
    ASSERT_EQ(stat((dir / "TESEL31.HIS").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FoldersTest, TemporaryFileNamesHaveOnePattern) {
    for (const char* yes : {".teselora-abcd1234.tmp", ".teselora-ZZZZZZZZ.tmp", ".teselora-00000000.tmp"})
        EXPECT_TRUE(IsTemporaryFileName(yes)) << yes;
    for (const char* no : {"teselora.lock", ".teselora.lock", "TESEL31.INI.tmp", "TESEL31.HIS", ".teselora-abcd123.tmp",
                           ".teselora-abcd12345.tmp", ".teselora-abcd-234.tmp", ".teselora-abcd1234.tmpx",
                           "teselora-abcd1234.tmp", ".teselora-abcd1234.TMP", ""})
        EXPECT_FALSE(IsTemporaryFileName(no)) << no;
}

// Leftovers of the pattern go; a folder or a link of that name, and every other file, stay,
// and a link's target is never touched.
TEST_F(FoldersTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    TempFolder elsewhere;
    elsewhere.write(".teselora-target00.tmp", "keep");
    dir.write(".teselora-abcd1234.tmp", "half a save");
    dir.write(".teselora-ZZZZ0000.tmp", "");
    for (const char* other : {"TESEL31.INI", "TESEL31.HIS", "TESEL31.INI.tmp", "teselora.lock", ".teselora-abc.tmp"})
        dir.write(other, "x");
    mkdir((dir / ".teselora-folder00.tmp").c_str(), 0700);
    ASSERT_EQ(symlink((elsewhere / ".teselora-target00.tmp").c_str(), (dir / ".teselora-link0000.tmp").c_str()), 0);
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir.path()), 2);
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{".teselora-abc.tmp", ".teselora-folder00.tmp", ".teselora-link0000.tmp",
                                        "TESEL31.HIS", "TESEL31.INI", "TESEL31.INI.tmp", "teselora.lock"}));
    EXPECT_EQ(elsewhere.read(".teselora-target00.tmp"), "keep");
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(dir / "none"), 0);
}

}  // namespace
