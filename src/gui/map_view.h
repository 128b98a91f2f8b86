#pragma once
// The map picture of the main window: shows the view the display engine
// rendered, reports its client size and the mouse position back to the
// control layer, and takes keyboard focus so that typing reaches the keys.
#include <QImage>
#include <QWidget>

#include "core/view_picture.h"

namespace zelko {

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);

    void Show(const ViewPicture& picture);
    const QImage& Picture() const { return image_; }

signals:
    void Resized(int width, int height);
    void MouseMoved(int x, int y);
    // A drag with the left button: the start, then the distance from it.
    void DragStarted();
    void Dragged(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::vector<DrawText> texts_;
    bool dragging_ = false;
    QPoint dragFrom_;
};

}  // namespace zelko
