#include "gui/map_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/draw_list_view.h"

namespace zelko {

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
    // The picture is an even number of pixels wide and high; the odd pixel
    // left over at the right or bottom edge takes the picture's corner
    // colour (the background), not a stripe of a colour of its own.
    painter.fillRect(rect(), image_.isNull() ? QColor(Qt::darkGray) : image_.pixelColor(0, 0));
    if (!image_.isNull()) painter.drawImage(0, 0, image_);
    for (const DrawText& t : texts_) PaintDrawText(painter, t);
}

void MapView::resizeEvent(QResizeEvent*) {
    emit Resized(width(), height());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMoved(p.x(), p.y());
    if (dragging_) emit Dragged(p.x() - dragFrom_.x(), p.y() - dragFrom_.y());
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
    emit DragStarted();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    setCursor(Qt::CrossCursor);
}

}  // namespace zelko
