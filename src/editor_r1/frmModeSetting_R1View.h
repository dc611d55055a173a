#pragma once
// The R1 editor on screen: a child window of the main window that shows frmModeSetting_R1's state
// and forwards the user's actions to its handlers. Layout only; every decision is the model's.
#include "editor_r1/frmModeSetting_R1.h"

#include "model/EditorWindowFrame.h"
#include <QHash>

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolButton;
class QMdiArea;
class QMenuBar;
class QVBoxLayout;

namespace kelmora {

class DigitGroupWidget;
class DropDownBox;
class OutputPictureView;

class frmModeSetting_R1View final : public EditorWindowFrame<frmModeSetting_R1> {
    Q_OBJECT
public:
    // The window lives in `area`, the main window's work area; while it is the active child its
    // menus replace those of `menuBar`.
    frmModeSetting_R1View(frmModeSetting_R1& model, QMdiArea* area, QMenuBar* menuBar);
    ~frmModeSetting_R1View() override;

    QWidget* panel(R1Panel panel) const { return panels_[static_cast<std::size_t>(panel)]; }
    QToolButton* tab(int index) const { return tabs_[static_cast<std::size_t>(index)]; }

private:
    QWidget* buildChannel(const QString& frame, const QString& title, std::initializer_list<R1Panel> panels);
    QWidget* buildPanel(R1Panel panel);
    QWidget* buildPictureArea();
    QWidget* buildCommon();
    QLabel* caption(const QString& name, QWidget* parent);
    DropDownBox* combo(const QString& name, QWidget* parent);
    DigitGroupWidget* digits(const QString& name, QWidget* parent);
    void row(QVBoxLayout* layout, const QString& label, QWidget* control, QWidget* extra = nullptr);
    void refresh() override;

    QHash<QString, QLabel*> labels_;
    QHash<QString, QWidget*> fixedCaptions_;
    std::array<QWidget*, kR1Panels> panels_{};
    std::array<QToolButton*, 2> tabs_{};
    OutputPictureView* picture_ = nullptr;
    QLabel* caution_ = nullptr;
    QToolButton* download_ = nullptr;
};

} // namespace kelmora
