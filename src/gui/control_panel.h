#pragma once
// The control panel window: the header common to every structure and seven
// tabs of controls, laid out by code from base positions times the panel's
// scale. The panel model in the core holds every control's state; this
// window mirrors it into widgets and feeds the user's edits back through the
// control layer's change handlers.
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/program.h"
#include "gui/draw_list_view.h"

class QLineEdit;

namespace zelko {

class ControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit ControlPanel(Program& prog);

    // Places the header and the active tab's controls at the current scale.
    void Layout();
    // Copies the panel model into the widgets.
    void Mirror();
    // The widget standing for a model control (tests find controls by it).
    QWidget* WidgetOf(const void* control) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QWidget* Widget;
        const void* Control;  // the model control, or null for a fixed caption
        unsigned Groups;      // bit t: shown on tab t; HeaderGroup: always
        int X, Y, W, H;       // base units
    };

    void BuildHeader();
    void BuildTabBoxes();
    void BuildPcbTab();
    void BuildMaterialsTab();
    void BuildConvergingTab();
    void BuildResultsTab();
    void BuildModelTab();

    QLineEdit* Edit(EditBox& box, unsigned groups, int x, int y, int w);
    void Caption(const char* text, unsigned groups, int x, int y, int w);
    void Check(CheckBox& box, unsigned groups, int x, int y, int w);
    // A radio button whose click runs `command`; the model, not Qt, decides
    // which button of a group is on.
    void Radio(RadioButton& model, unsigned groups, int x, int y, int w,
               std::function<void(Program&)> command);
    void Text(TextLabel& label, unsigned groups, int x, int y, int w);
    void Place(QWidget* widget, const void* control, unsigned groups, int x, int y, int w, int h);
    QWidget* Reuse(const void* control) const;

    Program& prog_;
    QTabBar* tabs_;
    std::vector<Placement> placements_;
    std::vector<DrawListView*> drawn_;
    int laidOutHeight_ = 0;
};

}  // namespace zelko
