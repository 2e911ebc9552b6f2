// teselora-xprobe: looks at a real X screen for the end-to-end tests.
//   teselora-xprobe size                 prints "WIDTHxHEIGHT" of the screen
//   teselora-xprobe pixel X Y            prints the colour at (X, Y) as RRGGBB
//   teselora-xprobe shot FILE.png        saves a screenshot
//   teselora-xprobe count RRGGBB         prints how many screen pixels have that colour
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: teselora-xprobe size|pixel X Y|shot FILE|count RRGGBB\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 3;
    const std::string cmd = argv[1];
    if (cmd == "size") {
        std::printf("%dx%d\n", screen->geometry().width(), screen->geometry().height());
        return 0;
    }
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (cmd == "pixel" && argc == 4) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        if (!shot.valid(x, y)) return 4;
        std::printf("%06X\n", shot.pixel(x, y) & 0xFFFFFFu);
        return 0;
    }
    if (cmd == "shot" && argc == 3) return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 5;
    if (cmd == "count" && argc == 3) {
        const unsigned want = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 16));
        long n = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) n += (row[x] & 0xFFFFFFu) == want;
        }
        std::printf("%ld\n", n);
        return 0;
    }
    return 2;
}
