// teselora-bare-window: the reference of the start-up benchmark. A bare Qt window that covers
// the screen and paints one image of the screen's size made in memory, and nothing else: the
// least any Qt program of ours can do before its first frame is on screen. It draws at the
// scale QT_SCALE_FACTOR gives, as the game does.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(QSize size) : image_(size, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int y = 0; y < image_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < image_.width(); ++x) row[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    BareWindow w(screen.size());
    // Without a window manager full screen alone keeps Qt's default size: the geometry too.
    w.setGeometry(screen);
    w.showFullScreen();
    return app.exec();
}
