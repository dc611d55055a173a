#pragma once
// Generic widgets bound to the editor's control states: a combo box that mirrors a DropDown and
// forwards the user's choice, and a row of seven digit cells that mirrors a DigitLabelGroup and
// forwards the mouse buttons released over its cells.
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <array>
#include <functional>

class QAction;
class QMenuBar;

namespace kelmora {

class DropDown;
class DigitLabelGroup;

class DropDownBox final : public QComboBox {
    Q_OBJECT
public:
    // `choose` runs for a user's choice (never for the program's own changes).
    DropDownBox(const DropDown& state, std::function<void(int)> choose, QWidget* parent = nullptr);
    void refresh();
    // At least `width` wide, wider where an entry needs it: every entry shows whole in the box.
    void setWidthAtLeast(int width);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitEntries();

    const DropDown& state_;
    int widthAtLeast_ = 0;
};

class DigitCell final : public QLabel {
    Q_OBJECT
public:
    DigitCell(int index, std::function<void(int index, int button)> released, QWidget* parent);
    int index() const { return index_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    std::function<void(int, int)> released_;
};

class DigitGroupWidget final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 19;
    static constexpr int kCellHeight = 24;

    DigitGroupWidget(const DigitLabelGroup& state, std::function<void(int index, int button)> released,
                     QWidget* parent = nullptr);
    void refresh();
    DigitCell* cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }

private:
    const DigitLabelGroup& state_;
    std::array<DigitCell*, 7> cells_{};
};

// While a child window is active, its own menus take the place of those on the main window's menu
// bar: `ours` puts `menus` there and keeps what the bar showed in `kept`; otherwise `kept` goes back.
// `swapped` records which of the two the bar shows.
void SwapMenuBar(QMenuBar* bar, const QList<QAction*>& menus, QList<QAction*>& kept, bool& swapped,
                 bool ours);

// A checkable action marks or clears itself when triggered, but its mark is the model's. A command
// that leaves the model as it was (the current mode chosen again) sends no redraw, so after every
// trigger the mark is read back through `checked`. Connect it after the command.
void FollowCheckMark(QAction* action, std::function<bool()> checked);

// An editor's output-timing picture, scaled into its place. With no diagram installed it shows the
// name of the file it looks for, so a user who adds diagrams knows where they go; we draw no timing
// chart of our own (a made-up one would mislead).
class OutputPictureView final : public QFrame {
public:
    OutputPictureView(QSize size, QWidget* parent);
    void show(const QImage& image, const QString& wanted);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QString wanted_;
};

} // namespace kelmora
