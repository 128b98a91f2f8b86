#include "gui/draw_list_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelko {

namespace {
QColor ColourOf(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
}  // namespace

DrawListView::DrawListView(const DrawList& list, QWidget* parent) : QWidget(parent), list_(list) {}

double DrawListView::Stretch() const {
    return list_.Width > 0 ? static_cast<double>(width()) / list_.Width : 1.0;
}

void DrawListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(list_.Background));
    painter.scale(Stretch(), Stretch());
    for (const DrawRect& r : list_.Rects)
        painter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                         ColourOf(r.Colour));
    for (const DrawLine& l : list_.Lines) {
        painter.setPen(ColourOf(l.Colour));
        painter.drawLine(l.X1, l.Y1, l.X2, l.Y2);
    }
    QFont font = painter.font();
    for (const DrawText& t : list_.Texts) {
        font.setBold(t.Bold);
        painter.setFont(font);
        painter.setPen(ColourOf(t.Colour));
        painter.drawText(t.X, t.Y + painter.fontMetrics().ascent(), QString::fromStdString(t.Text));
    }
}

void DrawListView::mousePressEvent(QMouseEvent* event) {
    if (!Clicked) return;
    const QPointF p = event->position() / Stretch();
    Clicked(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

}  // namespace zelko
