#include "platform/system/textfile.h"

#include <cerrno>
#include <charconv>
#include <new>
#include <sys/stat.h>

#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "platform/system/text.h"

Field::Field(float v) : text_(SingleText(v)) {}
Field::Field(double v) : text_(DoubleText(v)) {}

Field BoolField(int flag) { return Field(Field::Raw{}, flag != 0 ? "#TRUE#" : "#FALSE#"); }

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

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
    if (digits == 0 || points > 1) return ERR_TYPE_MISMATCH;
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd') return ERR_TYPE_MISMATCH;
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
    if (r.ec == std::errc::result_out_of_range) return ERR_OVERFLOW;
    if (r.ec != std::errc() || r.ptr != end) return ERR_TYPE_MISMATCH;
    out = v;
    return ERR_NONE;
}

}  // namespace

TextFile::~TextFile() { Close(); }

int TextFile::Open(const std::string& path, FileMode mode) {
    if (open_) return ERR_FILE_ALREADY_OPEN;
    if (path.empty()) return ERR_BAD_FILE_NAME;
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return ERR_PATH_FILE_ACCESS;
    if (mode == FileMode::Input) {
        if (!exists) return ErrorFromErrno(errno, path);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return ErrorFromErrno(errno, path);
        int err = ERR_NONE;
        try {
            data_.clear();
            char buf[65536];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data_.append(buf, n);
            if (std::ferror(f)) err = ERR_DEVICE_IO;
        } catch (const std::bad_alloc&) {
            err = ERR_OUT_OF_MEMORY;
        }
        std::fclose(f);
        if (err != ERR_NONE) {
            data_.clear();
            return err;
        }
        pos_ = 0;
    } else {
        out_ = std::fopen(path.c_str(), mode == FileMode::Output ? "wb" : "ab");
        if (!out_) return ErrorFromErrno(errno, path);
        writeError_ = ERR_NONE;
    }
    open_ = true;
    mode_ = mode;
    path_ = path;
    return ERR_NONE;
}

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
    if (!out_) return ERR_BAD_FILE_MODE;
    std::string line;
    for (const Field& f : fields) {
        if (&f != fields.begin()) line += ',';
        line += f.text();
    }
    line += "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) {
        writeError_ = ErrorFromErrno(errno, path_);
        return writeError_;
    }
    return ERR_NONE;
}

int TextFile::NextField(RawField& f) {
    if (!open_) return ERR_BAD_FILE_NAME;
    if (mode_ != FileMode::Input) return ERR_BAD_FILE_MODE;
    const size_t n = data_.size();
    while (pos_ < n && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
    if (pos_ >= n) return ERR_INPUT_PAST_END;
    f.quoted = data_[pos_] == '"';
    if (f.quoted) {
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
    if (pos_ < n) {  // the delimiter: a comma or one line end
        if (data_[pos_] == '\r' && pos_ + 1 < n && data_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    return ERR_NONE;
}

int TextFile::Read(std::string& out) {
    RawField f;
    if (const int err = NextField(f)) return err;
    out = IsValidUtf8(f.text) ? f.text : Latin1ToUtf8(f.text);
    return ERR_NONE;
}

// Straight to the target type: decimal -> double -> float could round twice.
template <typename T>
int TextFile::ReadReal(T& out) {
    RawField f;
    if (const int err = NextField(f)) return err;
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

int TextFile::Read(int32_t& out) {
    double v;
    if (const int err = ReadReal(v)) return err;
    return Int32(v, out);
}

int TextFile::Read(double& out) { return ReadReal(out); }
int TextFile::Read(float& out) { return ReadReal(out); }
