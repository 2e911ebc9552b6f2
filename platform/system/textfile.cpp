/*
 * Turns typed values into comma-separated lines and takes such lines apart again, one field at a
 * time. Input is held whole in data_: pos_ marks the next unread byte and lineStart_ tells whether
 * a line begins there. NextField advances both, and the Read overloads convert the raw field it
 * hands over. Output goes through a buffered stdio stream, so a full disk may show up as late as
 * Close, whose result matters for that reason.
 */
#include "platform/system/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/system/folders.h"
#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "platform/system/text.h"

Field::Field(float v) : text_(SingleText(v)) {}
Field::Field(double v) : text_(DoubleText(v)) {}

// Built through the Raw constructor because the string constructors would put quotes around the
// flag.
Field BoolField(int flag) { return Field(Field::Raw{}, flag != 0 ? "#TRUE#" : "#FALSE#"); }

std::string FieldsLine(std::initializer_list<Field> fields) {
    std::string line;
    for (const Field& f : fields) {
        // Comparing addresses finds the first field, which gets no comma before it; an empty list
        // gives a bare CR LF.
        if (&f != fields.begin()) line += ',';
        line += f.text();
    }
    return line + "\r\n";
}

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Raises the letters of `a` alone, so `b` must be given in capitals. Both must end together:
// "#true#" matches "#TRUE#", "#TRUE" does not.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

// A decimal number: sign, digits with at most one period, optional exponent E or D. The check comes
// first because from_chars would also take "inf", "nan" and hexadecimal forms.
template <typename T>
int ParseReal(std::string text, T& out) {
    text = Trim(text);
    if (text.empty()) {
        out = 0;
        return ERR_NONE;
    }
    size_t i = 0;
    if (text[0] == '+' || text[0] == '-') ++i;
    size_t digits = 0, points = 0;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i)
        text[i] == '.' ? ++points : ++digits;
    // "-.5" passes with one digit and one period; "." has no digit and "1.2.3" has two periods, so
    // both are refused.
    if (digits == 0 || points > 1) return ERR_TYPE_MISMATCH;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd') return ERR_TYPE_MISMATCH;
        // from_chars knows no D exponent: "1D3" becomes "1e3" and reads as 1000.
        text[i] = 'e';
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j == text.size()) return ERR_TYPE_MISMATCH;
        for (; j < text.size(); ++j)
            if (text[j] < '0' || text[j] > '9') return ERR_TYPE_MISMATCH;
    }
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes no '+'
    const char* end = text.data() + text.size();
    T v{};
    const auto r = std::from_chars(begin, end, v);
    // "1E400" into a double ends here. As on the other error returns, `out` keeps its former
    // value.
    if (r.ec == std::errc::result_out_of_range) return ERR_OVERFLOW;
    if (r.ec != std::errc() || r.ptr != end) return ERR_TYPE_MISMATCH;
    out = v;
    return ERR_NONE;
}

}  // namespace

// An error from this Close is lost; a writer that needs to know must call Close itself first.
TextFile::~TextFile() { Close(); }

// The open state is set last, so a failed Open leaves the object closed and it can be tried again.
int TextFile::Open(const std::string& path, FileMode mode, FileFault* fault) {
    if (open_) return ERR_FILE_ALREADY_OPEN;
    if (path.empty()) return ERR_BAD_FILE_NAME;
    const int flags = mode == FileMode::Input    ? O_RDONLY
                      : mode == FileMode::Output ? O_WRONLY | O_CREAT | O_TRUNC
                                                 : O_WRONLY | O_CREAT | O_APPEND;
    int fd = -1;
    if (const int err = OpenRegularFile(path, flags, fd, fault)) return err;
    if (mode == FileMode::Input) {
        const int err = ReadOpenFile(fd, data_, TEXT_FILE_LIMIT, fault);
        ::close(fd);
        if (err != ERR_NONE) {
            // ReadOpenFile is given a descriptor, not a name, so the path is filled in here.
            if (fault) fault->path = path;
            return err;
        }
        StartInput();
    } else {
        out_ = fdopen(fd, mode == FileMode::Output ? "wb" : "ab");
        if (!out_) {
            // errno is taken before close, which may change it. A failed fdopen leaves the
            // descriptor ours to close; after a successful one, fclose closes it.
            const int err = ErrorFromErrno(errno, path);
            ::close(fd);
            return err;
        }
        writeError_ = ERR_NONE;
    }
    open_ = true;
    mode_ = mode;
    path_ = path;
    return ERR_NONE;
}

int TextFile::OpenText(std::string text) {
    if (open_) return ERR_FILE_ALREADY_OPEN;
    data_ = std::move(text);
    StartInput();
    open_ = true;
    mode_ = FileMode::Input;
    path_.clear();
    return ERR_NONE;
}

// A byte-order mark says nothing a UTF-8 reader needs.
void TextFile::StartInput() {
    // On text shorter than three bytes, compare looks at what there is and finds it unequal, so
    // even empty text is fine.
    pos_ = data_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    lineStart_ = true;
}

// Flushes and closes even after a failed write, and answers the first error met. Closing what is
// not open is no error.
int TextFile::Close() {
    if (!open_) return ERR_NONE;
    int err = ERR_NONE;
    if (out_) {
        err = writeError_;
        if (std::fflush(out_) != 0 && err == ERR_NONE) err = ErrorFromErrno(errno, path_);
        if (std::fclose(out_) != 0 && err == ERR_NONE) err = ErrorFromErrno(errno, path_);
        out_ = nullptr;
    }
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
    return err;
}

int TextFile::WriteLine(std::initializer_list<Field> fields) {
    if (!open_) return ERR_BAD_FILE_NAME;
    // Open without a stream means the object is reading.
    if (!out_) return ERR_BAD_FILE_MODE;
    const std::string line = FieldsLine(fields);
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) {
        // Kept so that Close reports it again to a caller who ignored this result.
        writeError_ = ErrorFromErrno(errno, path_);
        return writeError_;
    }
    return ERR_NONE;
}

// Looks ahead without moving pos_, so Eof can ask at any time; NextField then moves there. In
// "1,CR LF2" the CR after the comma is returned as the start of an empty field, since lineStart_
// is false; the LF left behind is skipped at the next call, since it is true by then.
size_t TextFile::FieldStart() const {
    const size_t n = data_.size();
    size_t p = pos_;
    for (;;) {
        while (p < n && (data_[p] == ' ' || data_[p] == '\t')) ++p;
        // At a line's start a line end holds no field: it ends a blank line, or doubles the last.
        if (!lineStart_ || p >= n || !IsLineEnd(data_[p])) return p;
        ++p;
    }
}

bool TextFile::Eof() const { return FieldStart() >= data_.size(); }

int TextFile::NextField(RawField& f) {
    if (!open_) return ERR_BAD_FILE_NAME;
    if (mode_ != FileMode::Input) return ERR_BAD_FILE_MODE;
    const size_t n = data_.size();
    pos_ = FieldStart();
    if (pos_ >= n) return ERR_INPUT_PAST_END;
    f.quoted = data_[pos_] == '"';
    if (f.quoted) {
        // Commas inside the quotes belong to the text: from "a,b" x,2 the field is a,b, then the x
        // is passed over up to the comma.
        const size_t start = ++pos_;
        while (pos_ < n && data_[pos_] != '"' && !IsLineEnd(data_[pos_])) ++pos_;
        f.text = data_.substr(start, pos_ - start);
        while (pos_ < n && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;  // closing quote and beyond
    } else {
        const size_t start = pos_;
        while (pos_ < n && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        f.text = data_.substr(start, pos_ - start);
        while (!f.text.empty() && (f.text.back() == ' ' || f.text.back() == '\t')) f.text.pop_back();
    }
    // Must be worked out before the step below, while pos_ is still on the delimiter.
    lineStart_ = pos_ >= n || IsLineEnd(data_[pos_]);
    if (pos_ < n) ++pos_;  // the delimiter: a comma or a line end
    return ERR_NONE;
}

int TextFile::ReadBytes(std::string& out) {
    RawField f;
    if (const int err = NextField(f)) return err;
    out = std::move(f.text);
    return ERR_NONE;
}

int TextFile::LineInput(std::string& line) {
    if (!open_) return ERR_BAD_FILE_NAME;
    if (mode_ != FileMode::Input) return ERR_BAD_FILE_MODE;
    const size_t n = data_.size();
    if (pos_ >= n) return ERR_INPUT_PAST_END;
    const size_t start = pos_;
    while (pos_ < n && !IsLineEnd(data_[pos_])) ++pos_;
    line = data_.substr(start, pos_ - start);
    if (pos_ < n) {
        // CR LF is passed as one line end; a LF left behind would come back as an empty line from
        // the next LineInput.
        if (data_[pos_] == '\r' && pos_ + 1 < n && data_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    lineStart_ = true;
    return ERR_NONE;
}

int TextFile::Read(std::string& out) {
    std::string bytes;
    if (const int err = ReadBytes(bytes)) return err;
    out = Utf8OrLatin1(bytes);
    return ERR_NONE;
}

// Straight to the target type: decimal -> double -> float could round twice.
template <typename T>
int TextFile::ReadReal(T& out) {
    RawField f;
    if (const int err = NextField(f)) return err;
    // A quoted "#TRUE#" is text, not a flag: it goes on to ParseReal and is a type mismatch.
    if (!f.quoted && EqualsIgnoringCase(f.text, "#TRUE#")) {
        out = -1;
        return ERR_NONE;
    }
    if (!f.quoted && EqualsIgnoringCase(f.text, "#FALSE#")) {
        out = 0;
        return ERR_NONE;
    }
    return ParseReal(f.text, out);
}

int TextFile::Read(int16_t& out) {
    double v;
    if (const int err = ReadReal(v)) return err;
    return Int16(v, out);
}

// Goes through double, which holds each 32-bit integer exactly; float would already lose 16777217.
int TextFile::Read(int32_t& out) {
    double v;
    if (const int err = ReadReal(v)) return err;
    return Int32(v, out);
}

int TextFile::Read(double& out) { return ReadReal(out); }
int TextFile::Read(float& out) { return ReadReal(out); }
