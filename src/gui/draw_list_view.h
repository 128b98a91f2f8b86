#pragma once
// A drawn panel of the control panel (materials swatches, convergence graph,
// results text): paints a draw list of the core, scaled with the panel.
#include <QWidget>
#include <functional>

#include "core/draw_list.h"

namespace zelko {

class DrawListView : public QWidget {
    Q_OBJECT
public:
    DrawListView(const DrawList& list, QWidget* parent);

    void SetScale(double scale) { scale_ = scale; }
    // Called with the clicked position in draw-list units.
    std::function<void(int x, int y)> Clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const DrawList& list_;
    double scale_ = 1.0;
};

}  // namespace zelko
