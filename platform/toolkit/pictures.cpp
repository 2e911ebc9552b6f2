// Picture files. BMP goes through our codec (Qt's BMP reader leaves pixels undefined in some
// valid files and is never used); PNG, JPEG and the rest through QImageReader, size first.
// Stretched copies read PNG, JPEG and most GIFs row by row; a GIF the row reader cannot give
// exactly as QImageReader does is read whole.
#include "platform/toolkit/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/bmp/bmp.h"
#include "platform/toolkit/picture_rows.h"
#include "platform/system/folders.h"

void PictureFromImage(const QImage& image, Picture& out);

namespace {

constexpr size_t kHeaderPrefix = 64 * 1024;           // enough for every BMP header and palette
constexpr size_t kMaxFileBytes = size_t{1} << 30;     // no picture we accept needs more
constexpr int kQtAllocationLimitMb = 1024;            // 100 million pixels at 8 bytes each, with room

const BmpLimits kLimits;
// Read row by row a picture costs only its copies, so the limits are those of the size rules:
// no zoom of 5 % or more brings a side longer than these within the working image's limits.
const BmpLimits kRowLimits{18618, int64_t{18618} * 18618};

bool WithinLimits(int w, int h) {
    return w > 0 && h > 0 && w <= kLimits.maxSide && h <= kLimits.maxSide &&
           static_cast<int64_t>(w) * h <= kLimits.maxPixels;
}

// A file opened for reading, closed on scope exit.
class InputFile {
public:
    int open(const std::string& path) {
        if (int e = OpenRegularFile(path, O_RDONLY, fd_)) return e;  // never waits on a FIFO
        struct stat st;
        if (fstat(fd_, &st) != 0) return ERR_PATH_FILE_ACCESS;
        size_ = static_cast<size_t>(st.st_size);
        return 0;
    }
    int fd() const { return fd_; }
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    size_t size() const { return size_; }
    // Appends bytes until `bytes` holds `limit` bytes or the file ends.
    int readUpTo(QByteArray& bytes, size_t limit) {
        limit = std::min(limit, size_);
        const size_t have = static_cast<size_t>(bytes.size());
        if (have >= limit) return 0;
        bytes.resize(static_cast<qsizetype>(limit));
        size_t done = have;
        while (done < limit) {
            const ssize_t n = ::read(fd_, bytes.data() + done, limit - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return ERR_PATH_FILE_ACCESS;
            if (n == 0) break;  // the file shrank meanwhile
            done += static_cast<size_t>(n);
        }
        bytes.resize(static_cast<qsizetype>(done));
        return 0;
    }

private:
    int fd_ = -1;
    size_t size_ = 0;
};

const uint8_t* Bytes(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }

bool IsBmp(const QByteArray& a) { return a.size() >= 2 && a[0] == 'B' && a[1] == 'M'; }
bool IsGif(const QByteArray& a) { return a.startsWith("GIF87a") || a.startsWith("GIF89a"); }

// Qt's image readers: the size from the header first, then the pixels. `out` null: the size only.
int ReadWithQt(QIODevice* device, Picture* out, int& width, int& height) {
    QImageReader::setAllocationLimit(kQtAllocationLimitMb);
    QImageReader reader(device);
    const QByteArray format = reader.format();
    if (format.isEmpty() || format == "bmp" || format == "dib") return ERR_INVALID_PICTURE;
    const QSize size = reader.size();
    if (!size.isValid()) return ERR_INVALID_PICTURE;
    width = size.width();
    height = size.height();
    if (!out) return 0;
    if (!WithinLimits(width, height)) return ERR_OUT_OF_MEMORY;
    const QImage image = reader.read();
    if (image.isNull()) return ERR_INVALID_PICTURE;
    PictureFromImage(image, *out);
    return 0;
}

// The same on a whole picture file in memory.
int ReadWithQt(const QByteArray& bytes, Picture* out, int& width, int& height) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadWithQt(&buffer, out, width, height);
}

// The size of an open picture file from its header, read where it lies in the file.
int MeasureWithQt(const InputFile& file, int& width, int& height) {
    if (lseek(file.fd(), 0, SEEK_SET) != 0) return ERR_PATH_FILE_ACCESS;
    QFile device;
    if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return ERR_PATH_FILE_ACCESS;
    return ReadWithQt(&device, nullptr, width, height);
}

// `image` is in a 32-bit format whose pixels are already laid out as we want them.
void CopyPixels(const QImage& image, Picture& out) {
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width, image.constScanLine(y),
                    sizeof(uint32_t) * out.width);
}

int StatusError(BmpStatus s) {
    switch (s) {
        case BmpStatus::Ok: return 0;
        case BmpStatus::TooLarge: return ERR_OUT_OF_MEMORY;
        default: return ERR_INVALID_PICTURE;
    }
}

// A whole picture file in memory.
int DecodeBytes(const QByteArray& bytes, Picture* out, int& width, int& height) {
    if (!IsBmp(bytes)) return ReadWithQt(bytes, out, width, height);
    BmpInfo info;
    Picture decoded;
    const BmpStatus s = DecodeBmp(Bytes(bytes), static_cast<size_t>(bytes.size()), decoded, &info, kLimits);
    if (s == BmpStatus::Embedded) {
        const QByteArray inner = bytes.mid(static_cast<qsizetype>(info.embeddedOffset),
                                           static_cast<qsizetype>(info.embeddedLength));
        return ReadWithQt(inner, out, width, height);
    }
    if (s != BmpStatus::Ok) return StatusError(s);
    width = decoded.width;
    height = decoded.height;
    if (out) *out = std::move(decoded);
    return 0;
}

// A GIF whose first picture's data runs to its end: the toolkit's reader gives what it has of
// a cut file as if it were whole.
bool GifComplete(const QByteArray& a) {
    const auto* d = Bytes(a);
    const size_t n = static_cast<size_t>(a.size());
    if (n < 13 || std::memcmp(d, "GIF8", 4) != 0) return true;  // not a GIF
    size_t p = 13;
    if (d[10] & 0x80) p += size_t{3} << ((d[10] & 7) + 1);
    auto subBlocks = [&]() {  // past a run of sub-blocks and its terminator; false when cut
        while (p < n) {
            const size_t len = d[p++];
            if (len == 0) return true;
            p += len;
        }
        return false;
    };
    while (p < n) {
        const uint8_t kind = d[p++];
        if (kind == 0x21) {  // an extension: its label, then sub-blocks
            if (p >= n) return false;
            ++p;
            if (!subBlocks()) return false;
        } else if (kind == 0x2C) {  // the first picture: descriptor, colour table, LZW data
            if (p + 9 > n) return false;
            const uint8_t flags = d[p + 8];
            p += 9;
            if (flags & 0x80) p += size_t{3} << ((flags & 7) + 1);
            if (p >= n) return false;
            ++p;  // the LZW code size
            return subBlocks();
        } else {
            return false;
        }
    }
    return false;
}

// A FILE on a descriptor of ours, closed with it.
struct Stream {
    FILE* f = nullptr;
    int open(const InputFile& file) {
        const int fd = ::dup(file.fd());
        if (fd < 0) return ERR_PATH_FILE_ACCESS;
        f = fdopen(fd, "rb");
        if (f) return 0;
        ::close(fd);
        return ERR_PATH_FILE_ACCESS;
    }
    ~Stream() {
        if (f) std::fclose(f);
    }
};

// JPEG and PNG, row by row from a stream.
int StreamRows(FILE* f, RowFormat format, bool oriented, const std::vector<RowCopy*>& copies, int& width,
               int& height) {
    int w = 0, h = 0, tag = 1;
    if (std::fseek(f, 0, SEEK_SET) != 0) return ERR_PATH_FILE_ACCESS;  // a descriptor shares its offset
    if (int e = ReadRowHeader(f, format, w, h, tag)) return e;
    if (w <= 0 || h <= 0) return ERR_INVALID_PICTURE;
    if (w > kRowLimits.maxSide || h > kRowLimits.maxSide) return ERR_OUT_OF_MEMORY;
    if (std::fseek(f, 0, SEEK_SET) != 0) return ERR_PATH_FILE_ACCESS;
    const Orientation o = oriented ? Orientation::FromExif(tag) : Orientation{};
    RowPicker picker(w, h, o, copies);
    if (int e = DecodeRows(f, format, picker)) return e;
    width = o.transposed ? h : w;
    height = o.transposed ? w : h;
    return 0;
}

// A whole decoded picture handed to the copies row by row.
void FeedWhole(const Picture& p, const std::vector<RowCopy*>& copies) {
    RowPicker picker(p.width, p.height, Orientation{}, copies);
    for (int y = 0; y < p.height; ++y) picker.Take(y, p.pixels.data() + static_cast<size_t>(y) * p.width);
}

int StretchFromBytes(const QByteArray& bytes, const std::vector<RowCopy*>& copies, int& width, int& height) {
    const RowFormat format = RowFormatOf(Bytes(bytes), static_cast<size_t>(bytes.size()));
    if (format != RowFormat::Unknown) {
        Stream s;
        s.f = fmemopen(const_cast<char*>(bytes.constData()), static_cast<size_t>(bytes.size()), "rb");
        if (!s.f) return ERR_OUT_OF_MEMORY;
        return StreamRows(s.f, format, false, copies, width, height);
    }
    Picture whole;
    if (int e = DecodeBytes(bytes, &whole, width, height)) return e;
    if (!GifComplete(bytes)) return ERR_INVALID_PICTURE;
    FeedWhole(whole, copies);
    return 0;
}

int LoadStretched(const std::string& path, bool oriented, const std::vector<RowCopy*>& copies, int& width,
                  int& height) {
    InputFile file;
    if (int e = file.open(path)) return e;
    QByteArray bytes;
    if (int e = file.readUpTo(bytes, kHeaderPrefix)) return e;
    if (IsBmp(bytes)) {
        BmpRowDecoder rows;
        const BmpStatus s = rows.Open(Bytes(bytes), static_cast<size_t>(bytes.size()), file.size(), kRowLimits);
        if (s == BmpStatus::Ok) {
            const int w = rows.Info().width, h = rows.Info().height;
            RowPicker picker(w, h, Orientation{}, copies);
            std::vector<uint8_t> raw(rows.RowBytes());
            std::vector<uint32_t> row(static_cast<size_t>(w));
            for (int y = 0; y < h; ++y) {
                if (!picker.Wants(y)) continue;
                size_t done = 0;
                while (done < raw.size()) {
                    const ssize_t n = ::pread(file.fd(), raw.data() + done, raw.size() - done,
                                              static_cast<off_t>(rows.RowOffset(y) + done));
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) return n < 0 ? ERR_PATH_FILE_ACCESS : ERR_INVALID_PICTURE;  // shrank meanwhile
                    done += static_cast<size_t>(n);
                }
                rows.DecodeRow(raw.data(), row.data());
                picker.Take(y, row.data());
            }
            width = w;
            height = h;
            return 0;
        }
        if (s != BmpStatus::Unsupported && s != BmpStatus::Embedded) return StatusError(s);
        // RLE data runs through the whole file, and an embedded PNG or JPEG is a file of its own.
        if (file.size() > kMaxFileBytes) return ERR_OUT_OF_MEMORY;
        if (int e = file.readUpTo(bytes, file.size())) return e;
        BmpInfo info;
        if (s == BmpStatus::Unsupported) {
            std::unique_ptr<RowPicker> picker;
            const BmpStatus r = DecodeBmpRleRows(
                Bytes(bytes), static_cast<size_t>(bytes.size()),
                [&](int y, const uint32_t* row) {
                    if (!picker) picker = std::make_unique<RowPicker>(info.width, info.height, Orientation{}, copies);
                    picker->Take(y, row);
                },
                &info, kRowLimits);
            if (r != BmpStatus::Unsupported) {  // RLE
                if (r != BmpStatus::Ok) return StatusError(r);
                width = info.width;
                height = info.height;
                return 0;
            }
        }
        Picture whole;
        const BmpStatus d = DecodeBmp(Bytes(bytes), static_cast<size_t>(bytes.size()), whole, &info, kLimits);
        if (d == BmpStatus::Embedded) {
            const QByteArray inner = bytes.mid(static_cast<qsizetype>(info.embeddedOffset),
                                               static_cast<qsizetype>(info.embeddedLength));
            bytes = QByteArray();
            return StretchFromBytes(inner, copies, width, height);
        }
        if (d != BmpStatus::Ok) return StatusError(d);
        width = whole.width;
        height = whole.height;
        FeedWhole(whole, copies);
        return 0;
    }
    const RowFormat format = RowFormatOf(Bytes(bytes), static_cast<size_t>(bytes.size()));
    if (format != RowFormat::Unknown) {
        Stream s;
        if (int e = s.open(file)) return e;
        return StreamRows(s.f, format, oriented, copies, width, height);
    }
    if (IsGif(bytes)) {
        Stream s;
        if (int e = s.open(file)) return e;
        if (std::fseek(s.f, 0, SEEK_SET) != 0) return ERR_PATH_FILE_ACCESS;  // a descriptor shares its offset
        const int e = DecodeGifRows(s.f, copies, kRowLimits.maxSide, width, height);
        if (e != kGifWhole) return e;
    }
    if (file.size() > kMaxFileBytes) return ERR_OUT_OF_MEMORY;
    if (int e = file.readUpTo(bytes, file.size())) return e;
    return StretchFromBytes(bytes, copies, width, height);
}

// The header of a JPEG or PNG file, read by the row readers.
int MeasureRows(const InputFile& file, RowFormat format, bool oriented, int& width, int& height) {
    Stream s;
    if (int e = s.open(file)) return e;
    if (std::fseek(s.f, 0, SEEK_SET) != 0) return ERR_PATH_FILE_ACCESS;
    int w = 0, h = 0, tag = 1;
    if (int e = ReadRowHeader(s.f, format, w, h, tag)) return e;
    const bool turned = oriented && Orientation::FromExif(tag).transposed;
    width = turned ? h : w;
    height = turned ? w : h;
    return 0;
}

// Reads only the header prefix when that settles the answer, else the whole file.
int LoadOrMeasure(const std::string& path, Picture* out, int& width, int& height, bool oriented = false) {
    InputFile file;
    if (int e = file.open(path)) return e;
    QByteArray bytes;
    if (int e = file.readUpTo(bytes, kHeaderPrefix)) return e;
    if (!out && !IsBmp(bytes)) {
        const RowFormat format = RowFormatOf(Bytes(bytes), static_cast<size_t>(bytes.size()));
        if (format != RowFormat::Unknown) return MeasureRows(file, format, oriented, width, height);
    }
    if (IsBmp(bytes)) {
        BmpInfo info;
        const BmpStatus s = ReadBmpHeader(Bytes(bytes), static_cast<size_t>(bytes.size()), info, kLimits);
        if (s == BmpStatus::Ok || s == BmpStatus::TooLarge) {
            width = info.width;
            height = info.height;
            if (!out) return 0;  // the size is all that was asked for, even of a picture too large
            if (s == BmpStatus::TooLarge) return ERR_OUT_OF_MEMORY;
        }
    } else if (!out) {
        return MeasureWithQt(file, width, height);
    }
    if (file.size() > kMaxFileBytes) return ERR_OUT_OF_MEMORY;
    if (int e = file.readUpTo(bytes, file.size())) return e;
    return DecodeBytes(bytes, out, width, height);
}

}  // namespace

// Shared with the clipboard: conversions between QImage and our pictures.
void PictureFromImage(const QImage& image, Picture& out) {
    CopyPixels(image.convertToFormat(QImage::Format_RGB32), out);
    // The conversion keeps the alpha of a colour table (a GIF's transparent entry) as it is.
    for (uint32_t& p : out.pixels) p |= 0xFF000000u;
}

QImage ImageFromPicture(const Picture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(image.scanLine(y), p.pixels.data() + static_cast<size_t>(y) * p.width, sizeof(uint32_t) * p.width);
    return image;
}

namespace {

// What tells one state of a file from another without reading it.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileState& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

bool StateOf(const std::string& path, FileState& s) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    s = FileState{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

// The last picture a shared load decoded, while someone holds it.
struct SharedLoad {
    std::string path;
    bool oriented = false;
    FileState state;
    std::weak_ptr<const Picture> picture;
};
SharedLoad lastShared;

}  // namespace

std::shared_ptr<const Picture> SharedPictureStillHeld(const std::string& path, bool oriented) {
    FileState now;
    if (!StateOf(path, now) || path != lastShared.path || oriented != lastShared.oriented || !(now == lastShared.state))
        return nullptr;
    return lastShared.picture.lock();
}

int LoadSharedPicture(const std::string& path, std::shared_ptr<const Picture>& out, bool oriented) {
    if (std::shared_ptr<const Picture> held = SharedPictureStillHeld(path, oriented)) {
        out = std::move(held);
        return 0;
    }
    out = std::make_shared<const Picture>();
    int w = 0, h = 0;
    if (int e = PictureFileSize(path, w, h, oriented)) return e;
    if (!WithinLimits(w, h)) return ERR_OUT_OF_MEMORY;
    StretchedCopy whole{w, h, {}};
    int gotW = 0, gotH = 0;
    if (int e = LoadPictureStretched(path, oriented, {&whole}, gotW, gotH)) return e;
    if (gotW != w || gotH != h) return ERR_INVALID_PICTURE;  // changed meanwhile
    out = std::move(whole.picture);
    return 0;
}

// The readers below write `out` only when they succeed.
int LoadPicture(const std::string& path, Picture& out) {
    out = Picture{};
    if (path.empty()) return 0;
    int w = 0, h = 0;
    if (int e = PictureFileSize(path, w, h)) return e;
    if (!WithinLimits(w, h)) return ERR_OUT_OF_MEMORY;
    RowCopy whole{w, h, {}};
    int gotW = 0, gotH = 0;
    if (int e = LoadStretched(path, false, {&whole}, gotW, gotH)) return e;
    if (gotW != w || gotH != h) return ERR_INVALID_PICTURE;  // changed meanwhile
    out = std::move(whole.picture);
    return 0;
}

int LoadPictureWhole(const std::string& path, Picture& out) {
    out = Picture{};
    if (path.empty()) return 0;
    int w = 0, h = 0;
    return LoadOrMeasure(path, &out, w, h);
}

int LoadPictureStretched(const std::string& path, bool oriented, const std::vector<StretchedCopy*>& copies,
                         int& width, int& height) {
    std::vector<RowCopy> rows;
    for (StretchedCopy* c : copies) {
        c->picture = std::make_shared<const Picture>();
        rows.push_back({c->width, c->height, {}});
    }
    std::vector<RowCopy*> asked;
    for (RowCopy& r : rows) asked.push_back(&r);
    FileState before;
    const bool known = StateOf(path, before);
    int w = 0, h = 0;
    if (int e = LoadStretched(path, oriented, asked, w, h)) return e;
    width = w;
    height = h;
    for (size_t i = 0; i < copies.size(); ++i) copies[i]->picture = std::make_shared<const Picture>(std::move(rows[i].picture));
    // A copy at the picture's own size is what a shared load of the file gives, while someone holds it.
    for (StretchedCopy* c : copies) {
        if (c->width != w || c->height != h) continue;
        if (FileState after; known && StateOf(path, after) && after == before)
            lastShared = SharedLoad{path, oriented, before, c->picture};
        break;
    }
    return 0;
}

int DecodePicture(const std::string& bytes, Picture& out) {
    out = Picture{};
    int w = 0, h = 0;
    return DecodeBytes(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), &out, w, h);
}

int PictureFileSize(const std::string& path, int& width, int& height, bool oriented) {
    int w = 0, h = 0;
    const int e = LoadOrMeasure(path, nullptr, w, h, oriented);
    if (e == 0) {
        width = w;
        height = h;
    }
    return e;
}

int SavePicture(const Picture& p, const std::string& path, FileFault* fault) {
    const std::vector<uint8_t> bytes = EncodeBmp(p);
    if (bytes.empty()) return ERR_INVALID_PICTURE;
    return WriteFileSafely(path, std::string(bytes.begin(), bytes.end()), fault);
}

bool LoadPictureFile(const std::string& path, Picture& out) {
    out = Picture{};
    QImageReader::setAllocationLimit(kQtAllocationLimitMb);
    QImageReader reader(QFile::decodeName(path.c_str()));
    const QImage image = reader.read();
    if (image.isNull()) return false;
    CopyPixels(image.convertToFormat(QImage::Format_ARGB32), out);
    return true;
}

int PictureSizeFromBytes(const std::string& bytes, int& width, int& height) {
    const QByteArray a = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    int w = 0, h = 0;
    int e = ERR_INVALID_PICTURE;
    if (IsBmp(a)) {
        BmpInfo info;
        const BmpStatus s = ReadBmpHeader(Bytes(a), static_cast<size_t>(a.size()), info, kLimits);
        if (s == BmpStatus::Ok || s == BmpStatus::TooLarge || s == BmpStatus::Embedded) {
            w = info.width;
            h = info.height;
            e = 0;
        }
    } else {
        e = ReadWithQt(a, nullptr, w, h);
    }
    if (e == 0) {
        width = w;
        height = h;
    }
    return e;
}
