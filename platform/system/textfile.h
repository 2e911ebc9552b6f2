// Sequential text files in the field format of the game's session and history files.
//
// A line is a list of fields separated by commas, with no blank around them, ended by CR LF:
// strings in double quotes, written unchanged (there is no escape: a string holding a double
// quote cannot be read back); integers in plain decimal; singles with up to 7 significant digits
// and a period; flags as #TRUE# / #FALSE#.
//
// Reading takes fields in order; a line end ends a field like a comma. Before a field, blanks are
// skipped. A field that starts with a quote runs to the closing quote (or the line end), and what
// follows up to the next comma or line end is ignored; any other field runs to the comma or line
// end and loses its trailing blanks. Nothing between two commas, or between a comma and the line
// end, is an empty field: "" as text, 0 as a number. Line ends may be CR LF, LF or CR. What a file
// copied or edited elsewhere may carry is passed over: a UTF-8 byte-order mark at its start,
// blank lines (nothing but blanks), and doubled line ends such as CR CR LF.
//
// Numbers: #TRUE# reads as -1 and #FALSE# as 0; otherwise the field (quoted or not) must be a
// decimal number, with an optional sign and exponent (E or D), or it is error 13 (type mismatch).
// A real read into an integer is rounded to even; a value outside the target's range is error 6.
// A failed field is consumed all the same, so the next read takes the next field.
//
// Files are UTF-8. A string field that is not valid UTF-8 is taken as ISO 8859-1, so files of
// the original's 8-bit code page keep their accents; ReadBytes gives a field as it stands.
//
// Only regular files are opened, and opening never blocks: a FIFO, a device or a folder is error
// 75. A file is read whole when it is opened, up to TEXT_FILE_LIMIT bytes; a larger one is error 7.
//
// Errors are the run-time numbers of errors.h: opening gives 53 (no such file), 76 (no such
// folder), 75 (no permission, not a regular file), 7, 52, 55, 61, 68 ...; reading gives 62 (input
// past end of file), 13 and 6.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/system/errors.h"

// Output and Append write the file in place; the game's own files are built in memory with
// FieldsLine and written by WriteFileSafely (folders.h) instead.
enum class FileMode { Input, Output, Append };  // Output replaces the file

// The game's text files are a few kilobytes (an 800-piece session about 20 KB); no file of
// theirs comes near this.
inline constexpr size_t TEXT_FILE_LIMIT = size_t{1} << 20;

// One field of a line to write. Integers, reals and strings convert implicitly; a flag needs
// BoolField so that it is written #TRUE# / #FALSE#.
class Field {
public:
    Field(bool) = delete;  // a flag is BoolField(flag): -1 / 0 are numbers in the files
    Field(int v) : text_(std::to_string(v)) {}
    Field(long v) : text_(std::to_string(v)) {}
    Field(long long v) : text_(std::to_string(v)) {}
    Field(float v);
    Field(double v);
    Field(const char* s) : text_(std::string("\"") + s + "\"") {}
    Field(const std::string& s) : text_("\"" + s + "\"") {}
    const std::string& text() const { return text_; }

private:
    friend Field BoolField(int flag);
    struct Raw {};
    Field(Raw, std::string text) : text_(std::move(text)) {}
    std::string text_;
};

Field BoolField(int flag);  // non-zero: #TRUE#

// The fields as WriteLine writes them: separated by commas, ended by CR LF.
std::string FieldsLine(std::initializer_list<Field> fields);

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // 0, or an error number and, when `fault` is given, its cause.
    int Open(const std::string& path, FileMode mode, FileFault* fault = nullptr);
    // Input from text held in memory: reads as a file of these bytes would.
    int OpenText(std::string text);
    int Close();  // output: the error of the last write or of flushing, if any
    bool IsOpen() const { return open_; }

    // Output and append.
    int WriteLine(std::initializer_list<Field> fields);  // fields, commas, CR LF

    // Input.
    bool Eof() const;  // no field left: only blank lines, if anything, remain
    // The rest of the current line as it stands, without its line end, and on to the next
    // line; 62 at the end of the file.
    int LineInput(std::string& line);
    int Read(std::string& out);
    int ReadBytes(std::string& out);  // a text field's bytes as they stand, not made UTF-8
    int Read(int16_t& out);
    int Read(int32_t& out);
    int Read(float& out);
    int Read(double& out);

    // Reads the fields in order, stopping at the first failure, whose number it answers; the
    // fields before it keep what was read, the others are untouched.
    template <typename... T>
    int ReadFields(T&... out) {
        int err = ERR_NONE;
        ((err == ERR_NONE ? (err = Read(out)) : 0), ...);
        return err;
    }

private:
    struct RawField {
        std::string text;
        bool quoted = false;
    };
    int NextField(RawField& f);
    size_t FieldStart() const;  // where the next field begins, past blanks and blank lines
    void StartInput();          // at the start of data_, past a byte-order mark
    template <typename T>
    int ReadReal(T& out);

    bool open_ = false;
    FileMode mode_ = FileMode::Input;
    std::string path_;
    std::string data_;  // input: the whole file
    size_t pos_ = 0;
    bool lineStart_ = true;  // pos_ starts a line: line ends there are blank lines, not fields
    std::FILE* out_ = nullptr;
    int writeError_ = ERR_NONE;
};
