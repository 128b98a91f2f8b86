/*
 * Paints a core draw list into a widget and feeds clicks back. The painter is scaled by the
 * widget's width over the list's width, and the background, rectangles, lines and texts are drawn
 * in that order, so texts sit on top. A click is divided by the same stretch, so Clicked gets
 * positions in the list's own units.
 */
#include "gui/draw_list_view.h"

#include <QMouseEvent>

namespace zelko {

namespace {
// The low byte is red, the next green, the third blue: 0x0000FF gives pure red.
QColor ColourOf(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
}  // namespace

void PaintDrawText(QPainter& painter, const DrawText& t) {
    const QString text = QString::fromStdString(t.Text);
    const QFontMetrics metrics = painter.fontMetrics();
    // Right alignment moves the start left by the whole text width, centre by half of it; Y is the
    // top of the text, as the baseline is drawn one ascent below it.
    int x = t.X;
    if (t.Align == TextAlign::Right) x -= metrics.horizontalAdvance(text);
    if (t.Align == TextAlign::Centre) x -= metrics.horizontalAdvance(text) / 2;
    painter.setPen(ColourOf(t.Colour));
    painter.drawText(x, t.Y + metrics.ascent(), text);
}

DrawListView::DrawListView(const DrawList& list, QWidget* parent) : QWidget(parent), list_(list) {}

// A list with no positive width is drawn unscaled rather than divided by zero; a 1242-pixel widget
// over a 621-unit list gives 2.0.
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
    // A list laid out for its own text height keeps it in its units, so
    // that its labels grow with it and still fit between its ticks.
    QFont font = painter.font();
    if (list_.FontUnits > 0) font.setPixelSize(list_.FontUnits);
    for (const DrawText& t : list_.Texts) {
        font.setBold(t.Bold);
        painter.setFont(font);
        PaintDrawText(painter, t);
    }
}

void DrawListView::mousePressEvent(QMouseEvent* event) {
    if (!Clicked) return;
    // At stretch 2 a click at (100, 50) reaches Clicked as (50, 25).
    const QPointF p = event->position() / Stretch();
    Clicked(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

}  // namespace zelko
