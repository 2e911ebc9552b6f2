// The clipboard through Qt: images other programs put there (PNG, BMP, ...) arrive as a QImage.
#include "platform/toolkit/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

// Defined with the picture files.
void PictureFromImage(const QImage& image, Picture& out);
QImage ImageFromPicture(const Picture& p);

namespace {
// Without a GUI application object there is no clipboard to ask.
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
}  // namespace

bool ClipboardHasBitmap() {
    QClipboard* c = Board();
    if (!c) return false;
    const QMimeData* m = c->mimeData();
    return m && m->hasImage();
}

bool ClipboardGetBitmap(Picture& out) {
    out = Picture{};
    QClipboard* c = Board();
    if (!c) return false;
    const QImage image = c->image();
    if (image.isNull()) return false;
    PictureFromImage(image, out);
    return true;
}

void ClipboardSetBitmap(const Picture& p) {
    QClipboard* c = Board();
    if (!c || p.empty() || p.pixels.size() < static_cast<size_t>(p.width) * p.height) return;
    c->setImage(ImageFromPicture(p));
}

void ClipboardClear() {
    if (QClipboard* c = Board()) c->clear();
}
