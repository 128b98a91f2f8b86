// Draws the program's icon: the cross section of a twin line, its two wires
// in the map's colours for +1 V and -1 V, with the field lines between them
// as the display draws them. The lines are exact: the field of two parallel
// line charges runs on circles through both charges, and each wire's
// surface is an equipotential circle around one of them.
//
//   make_icon OUTPUT.png SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double Pi = 3.14159265358979323846;

// In units of the half-distance a between the two line charges, which sit
// at (-1, 0) and (1, 0). The wire around (1, 0) is the equipotential circle
// of ratio r = distance to (1, 0) / distance to (-1, 0): its centre lies at
// (1 + r^2) / (1 - r^2) and its radius is 2 r / (1 - r^2).
constexpr double WireRatio = 0.25;

void DrawFieldLines(QPainter& p, double scale, QPointF centre) {
    QPen pen(QColor(230, 230, 230));
    pen.setWidthF(std::max(1.0, scale * 0.035));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The field-line circle through both charges with its centre at (0, k)
    // leaves the charge at the angle atan(1 / k) from the axis: equal steps
    // of that angle give the even spacing of lines of equal flux.
    for (int i = 1; i < 12; ++i) {
        const double angle = Pi * i / 12;
        const double k = 1 / std::tan(angle);
        const double radius = std::hypot(1.0, k);
        const QPointF c = centre + QPointF(0, -k * scale);
        p.drawEllipse(c, radius * scale, radius * scale);
    }
}

void DrawWire(QPainter& p, double scale, QPointF centre, double side, QColor colour) {
    const double r = WireRatio;
    const double x = (1 + r * r) / (1 - r * r), radius = 2 * r / (1 - r * r);
    p.setPen(QPen(QColor(20, 20, 20), std::max(1.0, scale * 0.04)));
    p.setBrush(colour);
    p.drawEllipse(centre + QPointF(side * x * scale, 0), radius * scale, radius * scale);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.png SIZE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "make_icon: SIZE from 16 to 1024\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double corner = size * 0.16;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, size, size), corner, corner);
    p.fillPath(tile, QColor(0, 0, 0));
    p.setClipPath(tile);
    const QPointF centre(size / 2.0, size / 2.0);
    const double scale = size * 0.21;  // pixels to the half-distance between the charges
    DrawFieldLines(p, scale, centre);
    DrawWire(p, scale, centre, -1, QColor(0, 0, 255));  // -1 V is blue in the map
    DrawWire(p, scale, centre, 1, QColor(255, 0, 0));   // +1 V is red
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
