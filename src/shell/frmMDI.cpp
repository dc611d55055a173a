#include "shell/frmMDI.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace kelmora {

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Kelmora "));
    setCentralWidget(area_);
    for (auto& label : panels_) {
        label = new QLabel(this);
        statusBar()->addWidget(label, 1);
    }
    resize(1024, 720);
}

void frmMDI::setText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 4)
        panels_[panel - 1]->setText(text);
}

QString frmMDI::text(int panel) const
{
    return panel >= 1 && panel <= 4 ? panels_[panel - 1]->text() : QString();
}

} // namespace kelmora
