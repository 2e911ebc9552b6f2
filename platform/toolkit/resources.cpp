// Resources through Qt's resource system; lookups ignore letter case, as the game's names do.
#include "platform/toolkit/resources.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>

#include "platform/toolkit/pictures.h"

namespace {

// The resource path that matches `path` ignoring case in each component, or empty.
QString FindResource(const QString& path) {
    if (!path.startsWith(QLatin1String(":/"))) return {};
    // An exact match ends the search here, so directories are listed only when the case differs.
    if (QFile::exists(path)) return path;
    QString found = QStringLiteral(":");
    // Each part is replaced by the stored spelling before the next directory is opened:
    // ":/Sounds/7.WAV" grows from ":" to ":/sounds" to ":/sounds/7.wav". Empty parts are skipped,
    // so doubled slashes do no harm.
    for (const QString& part : path.mid(2).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QStringList entries = QDir(found + QLatin1Char('/')).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
        if (it == entries.end()) return {};
        found += QLatin1Char('/') + *it;
    }
    return found;
}

bool ReadResource(const QString& path, std::string& out) {
    // Emptied before the lookup, because LoadResData ignores the result and returns whatever is
    // left here.
    out.clear();
    const QString found = FindResource(path);
    if (found.isEmpty()) return false;
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // The explicit length keeps zero bytes, which binary resources contain.
    out.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

}  // namespace

bool ResourceBytes(const std::string& qrcPath, std::string& out) {
    return ReadResource(QString::fromStdString(qrcPath), out);
}

std::string LoadResData(int number, const std::string& type) {
    std::string bytes;
    // Any other type yields the same empty string as a missing number.
    if (QString::fromStdString(type).compare(QLatin1String("TSL_SOUND"), Qt::CaseInsensitive) == 0)
        ReadResource(QStringLiteral(":/sounds/%1.wav").arg(number), bytes);
    return bytes;
}

bool LoadResPicture(const std::string& name, Picture& out) {
    out = Picture{};
    std::string bytes;
    // The first extension that can be read decides: with both present the .bmp is used, and if its
    // decoding fails the .png is not tried.
    for (const char* ext : {".bmp", ".png"})
        if (ReadResource(QStringLiteral(":/pictures/") + QString::fromStdString(name) + QLatin1String(ext), bytes))
            return DecodePicture(bytes, out) == 0;
    return false;
}
