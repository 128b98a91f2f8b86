#pragma once
// A drawn panel of the control panel (materials swatches, convergence graph,
// results text): paints a draw list of the core, stretched to the widget's
// width. The materials and results lists are drawn at the panel scale
// already; the convergence graph keeps fixed units and is stretched here,
// its texts with it.
#include <QPainter>
#include <QWidget>
#include <functional>

#include "core/draw_list.h"

namespace zelko {

// Paints one text of a draw list in the painter's font, placed by its
// alignment; shared with the map view's notices.
void PaintDrawText(QPainter& painter, const DrawText& text);

class DrawListView : public QWidget {
    Q_OBJECT
public:
    DrawListView(const DrawList& list, QWidget* parent);

    // Called with the clicked position in draw-list units.
    std::function<void(int x, int y)> Clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double Stretch() const;

    const DrawList& list_;
};

}  // namespace zelko
