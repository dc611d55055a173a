#pragma once
#include <QString>

namespace kelmora {

// Panels 1 to 4 of the main window's status bar.
class StatusPanels {
public:
    virtual ~StatusPanels() = default;
    virtual void setText(int panel, const QString& text) = 0;
    virtual QString text(int panel) const = 0;
};

} // namespace kelmora
