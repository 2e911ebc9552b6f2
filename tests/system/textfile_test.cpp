// The session and history field format: what the writer puts down, what the reader takes back,
// and the error numbers the loaders act on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/textfile.h"
#include "tests/support/fifo.h"
#include "tests/support/tempfolder.h"

namespace {

class TextFileTest : public ::testing::Test {
protected:
    TempFolder dir;

    // Opens `bytes` as a file for reading.
    void OpenWith(TextFile& f, const std::string& bytes) {
        dir.write("in.txt", bytes);
        ASSERT_EQ(f.Open(dir / "in.txt", FileMode::Input), ERR_NONE);
    }
};

TEST_F(TextFileTest, WritesFieldsAsTheOriginalDoes) {
    TextFile f;
    ASSERT_EQ(f.Open(dir / "out.txt", FileMode::Output), ERR_NONE);
    EXPECT_EQ(f.WriteLine({"C:\\IMG\\a b.bmp", 50, int16_t{-1}, BoolField(-1), BoolField(0), "Ana      "}), 0);
    EXPECT_EQ(f.WriteLine({48.7436f, int32_t{100000}, -32768, 0.5f, -0.25f, 5.0f}), 0);
    EXPECT_EQ(f.WriteLine({}), 0);
    EXPECT_EQ(f.Close(), ERR_NONE);
    EXPECT_EQ(dir.read("out.txt"),
              "\"C:\\IMG\\a b.bmp\",50,-1,#TRUE#,#FALSE#,\"Ana      \"\r\n"
              "48.7436,100000,-32768,0.5,-0.25,5\r\n"
              "\r\n");
}

TEST_F(TextFileTest, EveryFieldTypeRoundTrips) {
    const std::string accents = "Histórico, ñandú";
    const std::string withComma = "  blancos, y comas  ";
    {
        TextFile f;
        ASSERT_EQ(f.Open(dir / "rt.txt", FileMode::Output), ERR_NONE);
        f.WriteLine({accents, withComma, "", " "});
        f.WriteLine({int16_t{32767}, int16_t{-32768}, int32_t{2147483647}, int32_t{-100000}, int32_t{65536}});
        f.WriteLine({BoolField(-1), BoolField(0), 99.9f, 0.1f, 64.0000076f, 1e-8f});
        ASSERT_EQ(f.Close(), ERR_NONE);
    }
    TextFile f;
    ASSERT_EQ(f.Open(dir / "rt.txt", FileMode::Input), ERR_NONE);
    std::string s1, s2, s3, s4;
    EXPECT_EQ(f.ReadFields(s1, s2, s3, s4), ERR_NONE);
    EXPECT_EQ(s1, accents);
    EXPECT_EQ(s2, withComma);
    EXPECT_EQ(s3, "");
    EXPECT_EQ(s4, " ");  // the "no image" path of the session file is a single blank
    int16_t a = 0, b = 0;
    int32_t c = 0, d = 0, e = 0;
    EXPECT_EQ(f.ReadFields(a, b, c, d, e), ERR_NONE);
    EXPECT_EQ(a, 32767);
    EXPECT_EQ(b, -32768);
    EXPECT_EQ(c, 2147483647);
    EXPECT_EQ(d, -100000);
    EXPECT_EQ(e, 65536);
    int16_t t = 0, u = 5;
    float x = 0, y = 0, z = 0, w = 0;
    EXPECT_EQ(f.ReadFields(t, u, x, y, z, w), ERR_NONE);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(x, 99.9f);
    EXPECT_EQ(y, 0.1f);
    EXPECT_EQ(z, 64.0000076f);
    EXPECT_EQ(w, 1e-8f);
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, ReaderTakesFieldsAcrossLinesAndBlanks) {
    TextFile f;
    OpenWith(f, "  \"a,b\" junk , 12 ,\t-3\n7,\"unterminated\r\n\r\n\"x\",, 1.5 \rlast");
    std::string s, t, u, v;
    int16_t n = 0, m = 0, k = 0, empty = 9;
    float r = 0;
    EXPECT_EQ(f.ReadFields(s, n, m, k, t), ERR_NONE);
    EXPECT_EQ(s, "a,b");  // after the closing quote the rest of the field is ignored
    EXPECT_EQ(n, 12);
    EXPECT_EQ(m, -3);     // LF alone ends a line
    EXPECT_EQ(k, 7);
    EXPECT_EQ(t, "unterminated");
    EXPECT_EQ(f.ReadFields(v, empty, r), ERR_NONE);
    EXPECT_EQ(v, "x");  // a blank line holds no field
    EXPECT_EQ(empty, 0);  // nothing between two commas reads as 0
    EXPECT_EQ(r, 1.5f);   // CR alone ends a line, trailing blanks go
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.Read(u), ERR_NONE);
    EXPECT_EQ(u, "last");
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, NumbersInTheirForms) {
    TextFile f;
    OpenWith(f, "+5,2.5,3.5,-2.5,1E3,1.5D2,.5,5.,\"42\",#true#,1e400\r\n");
    int16_t v[7] = {};
    for (auto& x : v) ASSERT_EQ(f.Read(x), ERR_NONE);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[1], 2);  // a real into an integer rounds to even
    EXPECT_EQ(v[2], 4);
    EXPECT_EQ(v[3], -2);
    EXPECT_EQ(v[4], 1000);
    EXPECT_EQ(v[5], 150);
    EXPECT_EQ(v[6], 0);
    double d = 0;
    EXPECT_EQ(f.Read(d), ERR_NONE);
    EXPECT_EQ(d, 5.0);
    int32_t q = 0, tr = 0;
    EXPECT_EQ(f.Read(q), ERR_NONE);  // a quoted number reads as the number
    EXPECT_EQ(q, 42);
    EXPECT_EQ(f.Read(tr), ERR_NONE);
    EXPECT_EQ(tr, -1);
    EXPECT_EQ(f.Read(d), ERR_OVERFLOW);
}

TEST_F(TextFileTest, FieldsThatAreNotNumbersAreTypeMismatches) {
    const char* bad[] = {"abc", "12abc", "1.2.3", "--1", "1e", "inf", "nan", "0x10", "\"doce\"", "#MAYBE#", "1 2"};
    for (const char* text : bad) {
        TextFile f;
        OpenWith(f, std::string(text) + ",7\r\n");
        int16_t n = 99, next = 0;
        EXPECT_EQ(f.Read(n), ERR_TYPE_MISMATCH) << text;
        EXPECT_EQ(n, 99) << text;
        EXPECT_EQ(f.Read(next), ERR_NONE) << text;  // the bad field is consumed
        EXPECT_EQ(next, 7) << text;
    }
}

TEST_F(TextFileTest, OutOfRangeIntegersOverflow) {
    TextFile f;
    OpenWith(f, "32768,-32769,2147483648,70000\r\n");
    int16_t s = 1;
    int32_t l = 1;
    EXPECT_EQ(f.Read(s), ERR_OVERFLOW);
    EXPECT_EQ(f.Read(s), ERR_OVERFLOW);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(f.Read(l), ERR_OVERFLOW);
    EXPECT_EQ(f.Read(l), ERR_NONE);
    EXPECT_EQ(l, 70000);
}

TEST_F(TextFileTest, ReadingPastTheEndIsError62) {
    TextFile f;
    OpenWith(f, "1,2\r\n");
    int16_t a = 0, b = 0, c = 77;
    EXPECT_EQ(f.ReadFields(a, b, c), ERR_INPUT_PAST_END);  // a line with fewer fields
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 77);
    EXPECT_TRUE(f.Eof());
    std::string s;
    EXPECT_EQ(f.Read(s), ERR_INPUT_PAST_END);
}

TEST_F(TextFileTest, LineInputTakesLinesAsTheyStand) {
    TextFile f;
    OpenWith(f, "\"a, b\",1\r\n\r\n  x  \ny\rlast");
    std::vector<std::string> lines;
    std::string line;
    while (f.LineInput(line) == ERR_NONE) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"\"a, b\",1", "", "  x  ", "y", "last"}));
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.LineInput(line), ERR_INPUT_PAST_END);
}

TEST_F(TextFileTest, TextInMemoryReadsAsAFile) {
    TextFile f;
    ASSERT_EQ(f.OpenText("\xEF\xBB\xBF\"Hist\xF3rico\",-5,2.5"), ERR_NONE);  // a byte-order mark passed over
    EXPECT_EQ(f.OpenText("again"), ERR_FILE_ALREADY_OPEN);
    std::string s;
    int16_t n = 0;
    float r = 0;
    int16_t past = 9;
    EXPECT_EQ(f.ReadFields(s, n, r, past), ERR_INPUT_PAST_END);
    EXPECT_EQ(s, "Histórico");
    EXPECT_EQ(n, -5);
    EXPECT_EQ(r, 2.5f);
    EXPECT_EQ(past, 9);
    EXPECT_EQ(f.WriteLine({1}), ERR_BAD_FILE_MODE);
    EXPECT_EQ(f.Close(), ERR_NONE);
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(TextFileTest, EmptyFileIsAtItsEnd) {
    TextFile f;
    OpenWith(f, "");
    EXPECT_TRUE(f.Eof());
    std::string s;
    EXPECT_EQ(f.Read(s), ERR_INPUT_PAST_END);
}

TEST_F(TextFileTest, ReadFieldsStopsAtTheFirstFailure) {
    TextFile f;
    OpenWith(f, "1,x,3,4\r\n");
    int16_t a = 0, b = 0, c = 0;
    EXPECT_EQ(f.ReadFields(a, b, c), ERR_TYPE_MISMATCH);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 0);  // not read: the next read takes the field after the bad one
    EXPECT_EQ(f.Read(c), ERR_NONE);
    EXPECT_EQ(c, 3);
}

// Each field on its own: valid UTF-8 as it is, anything else as Latin-1 (a field mixing both is
// not UTF-8). ReadBytes gives the bytes as they stand.
TEST_F(TextFileTest, EightBitTextIsTakenAsLatin1) {
    TextFile f;
    OpenWith(f, "\"Hist\xF3rico\",\"Espa\xC3\xB1" "a\",\"\xC3\xB1\xF1\",\"Jos\xE9\"\r\n");
    std::string a, b, c, bytes;
    EXPECT_EQ(f.ReadFields(a, b, c), ERR_NONE);
    EXPECT_EQ(a, "Histórico");
    EXPECT_EQ(b, "España");
    EXPECT_EQ(c, "Ã±ñ");
    EXPECT_EQ(f.ReadBytes(bytes), ERR_NONE);
    EXPECT_EQ(bytes, "Jos\xE9");
}

TEST_F(TextFileTest, OpenErrors) {
    TextFile f;
    EXPECT_EQ(f.Open(dir / "missing.ini", FileMode::Input), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(f.Open(dir / "nofolder/x.ini", FileMode::Input), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(f.Open(dir / "nofolder/x.ini", FileMode::Output), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(f.Open(dir.path(), FileMode::Input), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(f.Open(dir.path(), FileMode::Output), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(f.Open("", FileMode::Input), ERR_BAD_FILE_NAME);
    EXPECT_FALSE(f.IsOpen());
    dir.write("file", "x");
    EXPECT_EQ(f.Open(dir / "file/inside", FileMode::Input), ERR_PATH_NOT_FOUND);  // a file as a folder
    ASSERT_EQ(f.Open(dir / "file", FileMode::Input), ERR_NONE);
    EXPECT_EQ(f.Open(dir / "file", FileMode::Input), ERR_FILE_ALREADY_OPEN);
    EXPECT_EQ(f.WriteLine({1}), ERR_BAD_FILE_MODE);
}

// What is not a regular file is error 75 in every mode, at once: a FIFO would hold the open
// until a writer came, and a device such as /dev/zero never ends.
TEST_F(TextFileTest, OnlyRegularFilesOpenAndNothingBlocks) {
    WatchedFifo fifo(dir / "fifo.ini");
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_symlink(fifo.path(), dir / "link-to-fifo.ini");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.ini");
    for (const std::string& path : {fifo.path(), dir / "link-to-fifo.ini", dir / "zero.ini", std::string("/dev/null")})
        for (FileMode mode : {FileMode::Input, FileMode::Output, FileMode::Append}) {
            if (mode != FileMode::Input && path == "/dev/null") continue;
            TextFile f;
            EXPECT_EQ(f.Open(path, mode), ERR_PATH_FILE_ACCESS) << path << " mode " << static_cast<int>(mode);
            EXPECT_FALSE(f.IsOpen());
        }
    EXPECT_FALSE(fifo.Blocked()) << "an open waited on the FIFO";
}

// A file is read up to TEXT_FILE_LIMIT bytes; beyond that it is refused as out of memory (7),
// without being read whole.
TEST_F(TextFileTest, AFileBeyondTheLimitIsError7) {
    struct Case {
        const char* name;
        uint64_t size;
        int error;
    };
    for (const Case& c : {Case{"limit.ini", TEXT_FILE_LIMIT, ERR_NONE},
                          Case{"over.ini", TEXT_FILE_LIMIT + 1, ERR_OUT_OF_MEMORY},
                          Case{"sparse.ini", uint64_t{64} << 20, ERR_OUT_OF_MEMORY}}) {
        dir.write(c.name, "1,2\r\n");
        std::filesystem::resize_file(dir / c.name, c.size);  // zeros after the line, sparse
        TextFile f;
        EXPECT_EQ(f.Open(dir / c.name, FileMode::Input), c.error) << c.name;
        EXPECT_EQ(f.IsOpen(), c.error == ERR_NONE) << c.name;
        int16_t a = 0, b = 0;
        if (f.IsOpen()) {
            EXPECT_EQ(f.ReadFields(a, b), ERR_NONE);
            EXPECT_EQ(b, 2);
        }
    }
}

// What copying or editing a file elsewhere leaves in it is passed over: a byte-order mark at
// the start, blank lines, doubled line ends. The fields read as from the clean file.
TEST_F(TextFileTest, ByteOrderMarkBlankLinesAndDoubledLineEndsArePassedOver) {
    const char* damaged[] = {
        "\xEF\xBB\xBF\"Ana\",1\r\n2,3\r\n",
        "\xEF\xBB\xBF\r\n\"Ana\",1\r\n2,3\r\n",
        "\r\n\r\n\"Ana\",1\r\n\r\n\r\n2,3\r\n\r\n",
        "\"Ana\",1\r\r\n2,3\r\r\n",
        "\"Ana\",1\n\n2,3",
        "\"Ana\",1\r\n  \t \r\n2,3\r\n   \r\n",
        "\"Ana\",1\r\r\r\n\n\r2,3\r\n",
    };
    for (const char* text : damaged) {
        TextFile f;
        OpenWith(f, text);
        std::string name;
        int16_t a = 0, b = 0, c = 0;
        EXPECT_EQ(f.ReadFields(name, a, b, c), ERR_NONE) << text;
        EXPECT_EQ(name, "Ana") << text;
        EXPECT_EQ(a, 1) << text;
        EXPECT_EQ(b, 2) << text;
        EXPECT_EQ(c, 3) << text;
        EXPECT_TRUE(f.Eof()) << text;  // trailing blank lines hold no further field
        EXPECT_EQ(f.Read(name), ERR_INPUT_PAST_END) << text;
    }
    // A byte-order mark anywhere but at the start is text; a comma before a line end still
    // leaves an empty field.
    TextFile f;
    OpenWith(f, "\"a\xEF\xBB\xBF\",\r\n\r\n7");
    std::string s;
    int16_t empty = 5, n = 0;
    EXPECT_EQ(f.ReadFields(s, empty, n), ERR_NONE);
    EXPECT_EQ(s, "a\xEF\xBB\xBF");
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(n, 7);
}

// A file the player may not open gives 75. A user is refused a file without permissions; root
// is not, but the kernel refuses even root to read a write-only attribute and to write a
// read-only one.
TEST_F(TextFileTest, NoPermissionIsAccessError) {
    const std::string writeOnly = "/sys/bus/cpu/uevent", readOnly = "/sys/devices/system/cpu/online";
    std::vector<std::pair<std::string, FileMode>> refused;
    if (access(writeOnly.c_str(), F_OK) == 0 && access(readOnly.c_str(), F_OK) == 0) {
        refused = {{writeOnly, FileMode::Input}, {readOnly, FileMode::Output}, {readOnly, FileMode::Append}};
    }
    if (geteuid() != 0) {
        dir.write("locked", "1\r\n");
        chmod((dir / "locked").c_str(), 0);
        for (FileMode mode : {FileMode::Input, FileMode::Output, FileMode::Append}) refused.emplace_back(dir / "locked", mode);
    }
    if (refused.empty()) GTEST_SKIP() << "run as root, and no kernel attribute at " << writeOnly << " to refuse root";
    for (const auto& [path, mode] : refused) {
        TextFile f;
        EXPECT_EQ(f.Open(path, mode), ERR_PATH_FILE_ACCESS) << path << " in mode " << static_cast<int>(mode);
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, OutputReplacesAndAppendAdds) {
    dir.write("h.txt", "old contents that are long\r\n");
    {
        TextFile f;
        ASSERT_EQ(f.Open(dir / "h.txt", FileMode::Output), ERR_NONE);
        f.WriteLine({1});
    }  // closed by the destructor
    {
        TextFile f;
        ASSERT_EQ(f.Open(dir / "h.txt", FileMode::Append), ERR_NONE);
        f.WriteLine({"dos", 2});
        EXPECT_EQ(f.Close(), ERR_NONE);
        EXPECT_FALSE(f.IsOpen());
        std::string s;
        EXPECT_EQ(f.Read(s), ERR_BAD_FILE_NAME);  // closed
    }
    EXPECT_EQ(dir.read("h.txt"), "1\r\n\"dos\",2\r\n");
    TextFile f;
    ASSERT_EQ(f.Open(dir / "new.txt", FileMode::Append), ERR_NONE);  // append creates the file
    EXPECT_EQ(f.Close(), ERR_NONE);
    EXPECT_EQ(dir.read("new.txt"), "");
}

// A file size limit of 0 makes every write fail as on a full disk (EFBIG), on a regular file.
TEST_F(TextFileTest, DiskFullIsReportedWhenTheFileIsClosed) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    TextFile f;
    const int opened = f.Open(dir / "full.ini", FileMode::Output);
    f.WriteLine({"buffered until the close"});
    const int closed = f.Close();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(opened, ERR_NONE);
    EXPECT_EQ(closed, ERR_DISK_FULL);
}

}  // namespace
