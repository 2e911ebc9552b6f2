// Drive, folder and file lists on a scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/folders.h"
#include "platform/toolkit/filelists.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"
#include "tests/support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Runs the toolkit's file, folder and drive lists, and the current-folder functions behind them,
// against a real scratch folder tree. The fixture fills that tree before each test; the tests then
// point a list at it and compare its entries, its path, the returned code and the number of Change
// or Click events. The process's current folder is shared state that some tests move, so the
// fixture notes it first and goes back to it at the end. The lists are locals of the test bodies,
// so they are gone before TearDown unloads their window.
struct Window : Form {
    Window() { Move(0, 0, 640, 480); }
};

class FileListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        start = CurDir();
        fs::create_directories(root / "sub");
        // The mixed case shows the sort order: the folder list must give alfa, carpeta.bmp, sub,
        // Zeta, whereas a plain byte comparison would put Zeta first.
        fs::create_directories(root / "Zeta");
        fs::create_directories(root / "alfa");
        fs::create_directories(root / ".git");
        for (const char* f : {"b.bmp", "A.BMP", "c.txt", ".oculto.bmp", "tsportap.bmp"}) std::ofstream(root / f) << "x";
        fs::create_directories(root / "carpeta.bmp");  // a folder is not a file
    }
    void TearDown() override {
        w.Unload();
        // Leaves the scratch folder before the member that owns it is destroyed, which happens
        // after TearDown.
        ChDir(start);
    }
    std::string R() const { return root.string(); }
    static std::vector<std::string> Items(const ListBox& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    Window w;
    std::string start;
    TempFolder folder;
    // Must stay below folder: members are initialised in the order of declaration, and this one
    // reads folder.path().
    const fs::path root = folder.path();
};

TEST_F(FileListsTest, FileListShowsTheFilesOfThePattern) {
    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"*.bmp", {"A.BMP", "b.bmp", "tsportap.bmp"}},  // letter case ignored, hidden files left out
        {"*.*", {"A.BMP", "b.bmp", "c.txt", "tsportap.bmp"}},
        {"*.txt;*.BMP", {"A.BMP", "b.bmp", "c.txt", "tsportap.bmp"}},
        {"t*.bmp", {"tsportap.bmp"}},
        {"*.gif", {}},
    };
    FileListBox files(w);
    ASSERT_EQ(files.SetPath(R()), 0);
    for (const Case& c : cases) {
        // One list serves all the cases, so a new pattern alone has to read the folder again and
        // replace the earlier entries; the last case must leave it empty.
        files.SetPattern(c.pattern);
        EXPECT_EQ(Items(files), c.expected) << c.pattern;
        EXPECT_EQ(files.ListIndex(), -1);
    }
}

TEST_F(FileListsTest, MissingFolderIsErrorSeventySixAndKeepsTheList) {
    FileListBox files(w);
    DirListBox dirs(w);
    files.SetPattern("*.bmp");
    ASSERT_EQ(files.SetPath(R()), 0);
    ASSERT_EQ(dirs.SetPath(R()), 0);
    int dirChanges = 0;
    // Hooked up after the successful SetPath, so the count covers the refused call alone and must
    // stay at zero.
    dirs.Change = [&] { ++dirChanges; };
    EXPECT_EQ(files.SetPath(R() + "/no-such-folder"), 76);
    EXPECT_EQ(dirs.SetPath(R() + "/no-such-folder"), 76);
    EXPECT_EQ(files.SetPath(R() + "/b.bmp"), 76) << "a file is not a folder";
    EXPECT_EQ(files.Path(), R());
    EXPECT_EQ(dirs.Path(), R());
    // The three are A.BMP, b.bmp and tsportap.bmp; the hidden file and the folder carpeta.bmp
    // match the pattern too but are not listed.
    EXPECT_EQ(files.ListCount(), 3);
    EXPECT_EQ(dirChanges, 0);
}

TEST_F(FileListsTest, FileNameSelectsAndClicks) {
    FileListBox files(w);
    files.SetPattern("*.bmp");
    files.SetPath(R() + "/");
    EXPECT_EQ(files.Path(), R()) << "no trailing separator";
    std::vector<std::string> clicked;
    files.Click = [&] { clicked.push_back(files.FileName()); };
    EXPECT_EQ(files.FileName(), "");
    EXPECT_EQ(files.SetFileName("tsportap.bmp"), 0);
    EXPECT_EQ(files.SetFileName("tsportap.bmp"), 0);  // the handling runs again for the same file
    EXPECT_EQ(files.SetFileName("TSPORTAP.BMP"), 53) << "names are compared exactly";
    // Two entries for three calls: the refused name raises no Click.
    EXPECT_EQ(clicked, (std::vector<std::string>{"tsportap.bmp", "tsportap.bmp"}));
    files.Refresh();
    EXPECT_EQ(files.ListIndex(), -1);
}

TEST_F(FileListsTest, FolderListShowsThePathAndTheSubfolders) {
    DirListBox dirs(w);
    dirs.Move(8, 52, 118, 122);
    int changes = 0;
    dirs.Change = [&] { ++changes; };
    ASSERT_EQ(dirs.SetPath(R()), 0);
    ASSERT_EQ(dirs.SetPath(R()), 0);
    EXPECT_EQ(changes, 1);
    std::vector<std::string> items = Items(dirs);
    // Has to be an assertion that stops the test, because the tail below steps back five entries
    // from the end.
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items.front(), "/");
    const std::vector<std::string> tail(items.end() - 5, items.end());
    EXPECT_EQ(tail, (std::vector<std::string>{R(), R() + "/alfa", R() + "/carpeta.bmp", R() + "/sub", R() + "/Zeta"}));
    EXPECT_EQ(dirs.List(dirs.ListIndex()), R()) << "the current folder is the selected entry";

    w.Show();
    tktest::WaitExposed(w);
    dirs.SetFocus();
    // The last entry is Zeta, so the one before it is sub.
    const int sub = static_cast<int>(items.size()) - 2;
    dirs.SetListIndex(sub);
    tktest::Key(w, 13);  // Enter opens the selected folder
    EXPECT_EQ(dirs.Path(), R() + "/sub");
    EXPECT_EQ(changes, 2);
}

TEST_F(FileListsTest, DrivesAreTheRootTheHomeAndMountedMedia) {
    const std::vector<std::string> drives = Drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
    EXPECT_EQ(DriveOf(R()), "/");
    const char* home = std::getenv("HOME");
    // Without a usable home folder, or with "/" as home, there is no second drive to compare and
    // this part is skipped.
    if (home && std::string(home) != "/" && FolderExists(home)) {
        const std::string h = fs::path(home).lexically_normal().string();
        EXPECT_NE(std::find(drives.begin(), drives.end(), h), drives.end());
        // Both "/" and the home folder contain this path; the deeper one wins.
        EXPECT_EQ(DriveOf(h + "/Imágenes/x.bmp"), h);
        EXPECT_EQ(DriveOf(h + "-otro"), "/") << "a drive holds whole folders";

        // Each drive keeps its own current folder.
        ASSERT_EQ(ChDir(R() + "/sub"), 0);
        ASSERT_EQ(ChDrive(h), 0);
        EXPECT_EQ(DriveOf(CurDir()), h);
        ASSERT_EQ(ChDrive("/"), 0);
        // Going back to "/" returns to the folder left there, not to the root itself.
        EXPECT_EQ(CurDir(), R() + "/sub");
        EXPECT_EQ(CurDirOn(h), h);
    }
    EXPECT_EQ(ChDrive("/media/nadie/PENDRIVE"), 68);
}

TEST_F(FileListsTest, DriveListRefusesADriveThatIsNotThere) {
    DriveListBox drive(w);
    int changes = 0;
    drive.Change = [&] { ++changes; };
    ASSERT_EQ(ChDir(R()), 0);
    EXPECT_EQ(drive.SetDrive(R()), 0) << "a path selects the drive that holds it";
    EXPECT_EQ(drive.Drive(), "/");
    const std::string before = drive.Drive();
    EXPECT_EQ(drive.SetDrive("/media/nadie/PENDRIVE"), 68);
    EXPECT_EQ(drive.SetDrive(""), 68);
    EXPECT_EQ(drive.Drive(), before);
    const char* home = std::getenv("HOME");
    if (home && std::string(home) != "/" && FolderExists(home)) {
        EXPECT_EQ(drive.SetDrive(home), 0);
        EXPECT_EQ(drive.Drive(), fs::path(home).lexically_normal().string());
        // The count runs from the start of the test, so selecting "/" and the refused drives must
        // have added nothing to it.
        EXPECT_EQ(changes, 1);
    }
    w.Show();
    tktest::WaitExposed(w);
    EXPECT_TRUE(tktest::IsOnScreen(drive));
}

}  // namespace
