// Fonts and text on surfaces. The fonts the game names are chosen here, in one place:
// "MS Sans Serif" is our own pixel font (assets/fonts, registered from the program's resources
// when the toolkit starts), "Arial" is Liberation Sans. Text is drawn without antialiasing, so
// that it has exactly the colour asked for; our faces are drawn unhinted as well, so that
// their pixels land exactly where they were designed.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/raster/surface.h"
#include "platform/toolkit/text.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

// Our own faces, by their em in pixels (the em is the font's pixel size in Qt's terms).
struct OwnFace {
    int em;
    const char* family;
};
constexpr OwnFace kOwnFaces[] = {{11, "Teselora 13"}, {13, "Teselora 16"}, {16, "Teselora 20"}};

bool IsOwnFace(const std::string& family) {
    for (const OwnFace& f : kOwnFaces)
        if (family == f.family) return true;
    return false;
}

// The faces of assets/fonts, once for the process (application fonts outlive the application
// object, so a second one finds them there).
void RegisterOwnFaces() {
    if (QFontDatabase::families().contains(QLatin1String(kOwnFaces[0].family))) return;
    const QDir folder(QStringLiteral(":/fonts"));
    for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || QFontDatabase::addApplicationFontFromData(file.readAll()) < 0)
            qWarning("teselora: the font %s could not be registered", qPrintable(name));
    }
}

using FontKey = std::tuple<std::string, double, bool>;
std::map<FontKey, FontEntry>* fontCache = nullptr;

const FontEntry& Entry(const Font& f) {
    if (!fontCache) fontCache = new std::map<FontKey, FontEntry>;
    const FontKey key{f.name, f.size, f.bold};
    auto it = fontCache->find(key);
    if (it == fontCache->end()) {
        const InstalledFont chosen = FontFor(f.name, f.size);
        QFont q(QString::fromStdString(chosen.family));
        q.setPixelSize(chosen.pixelSize);
        q.setBold(f.bold);
        q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        if (IsOwnFace(chosen.family)) q.setHintingPreference(QFont::PreferNoHinting);
        q.setKerning(false);
        it = fontCache->emplace(key, FontEntry{q, QFontMetricsF(q)}).first;
    }
    return it->second;
}

class QtTextRenderer : public TextRenderer {
public:
    // Renders the coverage of the line and lets the surface blend it: the surface honours its
    // clip region and keeps the pixel bookkeeping.
    void draw(Surface& s, double x, double y, const std::string& utf8, Color c) override {
        if (s.Width() <= 0 || s.Height() <= 0 || utf8.empty()) return;
        const FontEntry& e = Entry(s.font);
        const QString text = QString::fromStdString(utf8);
        const QRect box = e.metrics.boundingRect(text).toAlignedRect().adjusted(-2, -2, 2, 2);
        const int ox = static_cast<int>(std::floor(x)), oy = static_cast<int>(std::floor(y));
        const double ascent = e.metrics.ascent();
        // Coverage of the text block, origin at the pen position's whole pixel.
        const int left = box.left(), top = static_cast<int>(std::floor(ascent)) + box.top();
        QImage mask(box.width(), box.height(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.setFont(e.font);
            p.setPen(Qt::black);
            p.drawText(QPointF(x - ox - left, y - oy + ascent - top), text);
        }
        s.DrawAlphaMask(ox + left, oy + top, mask.width(), mask.height(), mask.constBits(),
                        static_cast<int>(mask.bytesPerLine()), c);
    }
    double width(const Surface& s, const std::string& utf8) override {
        return Entry(s.font).metrics.horizontalAdvance(QString::fromStdString(utf8));
    }
    double height(const Surface& s) override { return Entry(s.font).metrics.height(); }
};

QtTextRenderer* renderer = nullptr;

}  // namespace

QFont QtFont(const Font& f) { return Entry(f).font; }

QColor QtColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void SetWidgetColours(QWidget* w, Color back, Color fore) {
    QPalette pal = w->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) pal.setColor(role, QtColor(back));
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, QtColor(fore));
    w->setPalette(pal);
}

void InstallTextRenderer() {
    RegisterOwnFaces();
    if (!renderer) renderer = new QtTextRenderer;
    SetTextRenderer(renderer);
}

void RemoveTextRenderer() {
    SetTextRenderer(nullptr);
    delete renderer;
    renderer = nullptr;
    delete fontCache;
    fontCache = nullptr;
}

}  // namespace toolkit_detail

InstalledFont FontFor(const std::string& name, double points) {
    const int pixels = FontPixelSize(points);
    if (name == "MS Sans Serif" || name.empty()) {
        InstalledFont best{toolkit_detail::kOwnFaces[0].family, toolkit_detail::kOwnFaces[0].em};
        for (const auto& face : toolkit_detail::kOwnFaces)
            for (int size = face.em; size <= pixels; size += face.em)
                if (size > best.pixelSize) best = {face.family, size};
        return best;
    }
    if (name == "Arial") return {"Liberation Sans", pixels};
    return {name, pixels};
}

int FontPixelSize(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }
