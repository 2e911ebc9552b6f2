// The clipboard through Qt. Another program's picture is taken as the encoded bytes it hands over
// (PNG first), measured from their header before anything decodes them.
#include "platform/toolkit/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/toolkit/pictures.h"
#include "platform/toolkit/x11.h"

// Defined with the picture files.
void PictureFromImage(const QImage& image, Picture& out);
QImage ImageFromPicture(const Picture& p);

namespace {
// Without a GUI application object there is no clipboard to ask.
QClipboard* Board() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Whether another program holds the clipboard on X, whatever it answers (or not) when asked
// what it holds. Off X, and for our own clipboard, false.
bool AnotherProgramHoldsIt(const QClipboard* c) {
    xcb_connection_t* x = toolkit_detail::XConnection();
    if (!x || c->ownsClipboard()) return false;
    const xcb_atom_t selection = toolkit_detail::XAtom("CLIPBOARD");
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
    const bool held = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return held;
}

// The encoded format to ask for: PNG, the most compact, then the first other one offered that
// a reader of ours reads. Empty when none is offered.
QString EncodedFormat(const QStringList& offered) {
    if (offered.contains(QStringLiteral("image/png"))) return QStringLiteral("image/png");
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& f : offered) {
        if (f == QLatin1String("image/x-bmp") || readable.contains(f.toLatin1())) return f;
    }
    return {};
}
}  // namespace

bool ClipboardHasBitmap() {
    QClipboard* c = Board();
    if (!c) return false;
    const QMimeData* m = c->mimeData();
    if (!m) return false;
    // Asked once: another program's list is awaited each time, and one that does not answer
    // costs the toolkit's whole wait.
    const QStringList offered = m->formats();
    if (offered.isEmpty()) return AnotherProgramHoldsIt(c);  // it did not say: the button will tell
    return offered.contains(QStringLiteral("application/x-qt-image")) || !EncodedFormat(offered).isEmpty();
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

// Either the encoded bytes another program handed over, or the image our own process put there.
struct ClipboardPicture::Held {
    std::string bytes;
    QImage image;
};

ClipboardPicture::ClipboardPicture() = default;
ClipboardPicture::~ClipboardPicture() = default;
ClipboardPicture::ClipboardPicture(ClipboardPicture&&) noexcept = default;
ClipboardPicture& ClipboardPicture::operator=(ClipboardPicture&&) noexcept = default;

int ClipboardPicture::Decode(Picture& out) const {
    out = Picture{};
    if (!held_) return ERR_INVALID_PICTURE;
    if (!held_->image.isNull()) {
        PictureFromImage(held_->image, out);
        return 0;
    }
    Picture decoded;
    if (const int e = DecodePicture(held_->bytes, decoded)) return e;
    if (decoded.width != width_ || decoded.height != height_) return ERR_INVALID_PICTURE;
    out = std::move(decoded);
    return 0;
}

ClipboardRead ReadClipboardPicture(ClipboardPicture& out) {
    out = ClipboardPicture{};
    QClipboard* c = Board();
    const QMimeData* m = c ? c->mimeData() : nullptr;
    if (!m) return ClipboardRead::Nothing;
    // The list of formats is asked for once: another program's answer is awaited each time.
    const QStringList offered = m->formats();
    auto held = std::make_unique<ClipboardPicture::Held>();
    int w = 0, h = 0;
    if (const QString format = EncodedFormat(offered); !format.isEmpty()) {
        // Only the bytes: QClipboard::image() would decode all of them before we could measure.
        const QByteArray bytes = m->data(format);
        if (bytes.isEmpty()) return ClipboardRead::Unreadable;  // no answer, or an owner gone meanwhile
        held->bytes = bytes.toStdString();
        if (PictureSizeFromBytes(held->bytes, w, h) != 0) return ClipboardRead::Unreadable;
    } else if (!m->inherits("QInternalMimeData") && offered.contains(QStringLiteral("application/x-qt-image"))) {
        // Our own picture, already in memory as an image: nothing to decode. (What another
        // program offers reaches us through the platform's own kind of mime data.)
        held->image = qvariant_cast<QImage>(m->imageData());
        if (held->image.isNull()) return ClipboardRead::Unreadable;
        w = held->image.width();
        h = held->image.height();
    } else if (offered.contains(QStringLiteral("application/x-qt-image")) ||
               (offered.isEmpty() && AnotherProgramHoldsIt(c))) {
        return ClipboardRead::Unreadable;  // a picture we cannot take, or a program that did not say what it holds
    } else {
        return ClipboardRead::Nothing;
    }
    out.held_ = std::move(held);
    out.width_ = w;
    out.height_ = h;
    return ClipboardRead::Measured;
}
