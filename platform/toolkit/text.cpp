// Fonts and text on surfaces. The fonts the game names are chosen here, in one place:
// "MS Sans Serif" is our own pixel font (assets/fonts, in the program's resources), "Arial" is
// Liberation Sans. Surfaces draw our faces with the pixel font reader, which needs neither
// fontconfig nor a font engine; Qt gets our faces only when a control or a text in another
// family first needs its font machinery. Qt draws without antialiasing, so that text has
// exactly the colour asked for, and our faces unhinted, so that their pixels land exactly
// where they were designed: the same pixels the reader draws.
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/raster/pixelfont.h"
#include "platform/raster/surface.h"
#include "platform/toolkit/text.h"
#include "platform/toolkit/toolkit_p.h"

namespace toolkit_detail {
namespace {

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

// Our own faces, by their em in pixels (the em is the font's pixel size in Qt's terms), and
// their files in the resources, regular and "-bold".
struct OwnFace {
    int em;
    const char* family;
    const char* file;
};
constexpr OwnFace kOwnFaces[] = {{11, "Teselora 13", "teselora-13"},
                                 {13, "Teselora 16", "teselora-16"},
                                 {16, "Teselora 20", "teselora-20"}};

const OwnFace* FindOwnFace(const std::string& family) {
    for (const OwnFace& f : kOwnFaces)
        if (family == f.family) return &f;
    return nullptr;
}

QString OwnFaceFile(const OwnFace& face, bool bold) {
    return QStringLiteral(":/fonts/%1%2.ttf").arg(QLatin1String(face.file), bold ? QStringLiteral("-bold") : QString());
}

bool ownFacesRegistered = false;

// The faces of assets/fonts in Qt's font database, once for the process (application fonts
// outlive the application object, so a second one finds them there).
void RegisterOwnFaces() {
    if (ownFacesRegistered) return;
    ownFacesRegistered = true;
    if (QFontDatabase::families().contains(QLatin1String(kOwnFaces[0].family))) return;
    for (const OwnFace& face : kOwnFaces)
        for (bool bold : {false, true}) {
            QFile file(OwnFaceFile(face, bold));
            if (!file.open(QIODevice::ReadOnly) || QFontDatabase::addApplicationFontFromData(file.readAll()) < 0)
                qWarning("teselora: the font %s could not be registered", qPrintable(file.fileName()));
        }
}

using FontKey = std::tuple<std::string, double, bool>;
std::map<FontKey, FontEntry>* fontCache = nullptr;

const FontEntry& Entry(const Font& f) {
    if (!fontCache) fontCache = new std::map<FontKey, FontEntry>;
    const FontKey key{f.name, f.size, f.bold};
    auto it = fontCache->find(key);
    if (it == fontCache->end()) {
        RegisterOwnFaces();
        const InstalledFont chosen = FontFor(f.name, f.size);
        QFont q(QString::fromStdString(chosen.family));
        q.setPixelSize(chosen.pixelSize);
        q.setBold(f.bold);
        q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        if (FindOwnFace(chosen.family)) q.setHintingPreference(QFont::PreferNoHinting);
        q.setKerning(false);
        it = fontCache->emplace(key, FontEntry{q, QFontMetricsF(q)}).first;
    }
    return it->second;
}

// Qt's text machinery on a surface: it renders the coverage of the line and lets the surface
// blend it, so the surface honours its clip region and keeps the pixel bookkeeping.
void QtDraw(Surface& s, double x, double y, const std::string& utf8, Color c) {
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

// A font in one of our faces as the pixel font reader draws it: the face read from the
// resources when first used, drawn at the whole multiple of its em that FontFor chose.
struct OwnText {
    const PixelFont* face = nullptr;  // null: not one of our faces, or its file is unreadable
    int scale = 1;
};
std::map<FontKey, OwnText>* ownTextCache = nullptr;
std::map<std::pair<const OwnFace*, bool>, std::unique_ptr<PixelFont>>* ownFonts = nullptr;

const PixelFont* LoadOwnFont(const OwnFace& face, bool bold) {
    if (!ownFonts) ownFonts = new std::map<std::pair<const OwnFace*, bool>, std::unique_ptr<PixelFont>>;
    auto [it, added] = ownFonts->try_emplace({&face, bold});
    if (added) {
        QFile file(OwnFaceFile(face, bold));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        it->second = PixelFont::Load(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size()), face.em);
        if (!it->second) qWarning("teselora: the font %s could not be read", qPrintable(file.fileName()));
    }
    return it->second.get();
}

const OwnText& OwnTextFor(const Font& f) {
    if (!ownTextCache) ownTextCache = new std::map<FontKey, OwnText>;
    const FontKey key{f.name, f.size, f.bold};
    auto it = ownTextCache->find(key);
    if (it == ownTextCache->end()) {
        OwnText own;
        const InstalledFont chosen = FontFor(f.name, f.size);
        if (const OwnFace* face = FindOwnFace(chosen.family)) {
            own.face = LoadOwnFont(*face, f.bold);
            own.scale = chosen.pixelSize / face->em;
        }
        it = ownTextCache->emplace(key, own).first;
    }
    return it->second;
}

// Our faces through the reader, every other family, and text that needs shaping, through Qt.
class SurfaceTextRenderer : public TextRenderer {
public:
    void draw(Surface& s, double x, double y, const std::string& utf8, Color c) override {
        const OwnText& own = OwnTextFor(s.font);
        if (!own.face || !own.face->IsPlain(utf8)) return QtDraw(s, x, y, utf8, c);
        // Where Qt puts such glyphs: the whole pixel left of the pen, the nearest line.
        own.face->Draw(s, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y + 0.5)), own.scale, utf8, c);
    }
    double width(const Surface& s, const std::string& utf8) override {
        const OwnText& own = OwnTextFor(s.font);
        if (!own.face || !own.face->IsPlain(utf8))
            return Entry(s.font).metrics.horizontalAdvance(QString::fromStdString(utf8));
        return own.face->Width(utf8) * own.scale;
    }
    double height(const Surface& s) override {
        const OwnText& own = OwnTextFor(s.font);
        if (!own.face) return Entry(s.font).metrics.height();
        return (own.face->Ascent() + own.face->Descent()) * own.scale;
    }
};

SurfaceTextRenderer* renderer = nullptr;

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
    if (!renderer) renderer = new SurfaceTextRenderer;
    SetTextRenderer(renderer);
}

void RemoveTextRenderer() {
    SetTextRenderer(nullptr);
    delete renderer;
    renderer = nullptr;
    delete fontCache;
    fontCache = nullptr;
    delete ownTextCache;
    ownTextCache = nullptr;
    delete ownFonts;
    ownFonts = nullptr;
}

void QtPrint(Surface& s, double x, double y, const std::string& utf8, Color c) { QtDraw(s, x, y, utf8, c); }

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
