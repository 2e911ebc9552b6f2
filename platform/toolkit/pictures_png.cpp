#include "platform/toolkit/pictures_png.h"

#include <QImage>
#include <QString>

#include "platform/toolkit/pictures.h"

int SavePicturePng(const Picture& p, const std::string& path) {
    if (p.empty() || p.pixels.size() < static_cast<size_t>(p.width) * p.height) return ERR_INVALID_PICTURE;
    // The pixels are 0xFFRRGGBB row after row: RGB32 exactly, without a copy.
    const QImage image(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height,
                       static_cast<qsizetype>(p.width) * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(path), "PNG") ? 0 : ERR_PATH_FILE_ACCESS;
}
