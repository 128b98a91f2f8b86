#include "gui/map_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelko {

namespace {
QColor ColourOf(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapView::Show(const ViewPicture& picture) {
    // The engine keeps its buffer between redraws; the copy lets it paint the
    // next picture while this one is still on screen.
    image_ = QImage(picture.Rgb.data(), picture.Width, picture.Height, picture.Stride,
                    QImage::Format_RGB888)
                 .copy();
    texts_ = picture.Texts;
    update();
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
    for (const DrawText& t : texts_) {
        painter.setPen(ColourOf(t.Colour));
        painter.drawText(t.X, t.Y + painter.fontMetrics().ascent(), QString::fromStdString(t.Text));
    }
}

void MapView::resizeEvent(QResizeEvent*) {
    emit Resized(width(), height());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMoved(p.x(), p.y());
}

}  // namespace zelko
