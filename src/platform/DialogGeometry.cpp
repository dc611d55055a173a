#include "platform/DialogGeometry.h"

#include <algorithm>

namespace kelmora {

QRect dialogFreeArea(const QRect& available, const QMargins& frame, const QMargins& parentFrame) {
    // Qt knows a window's frame only once the window system has framed it: before, the frame of the
    // window it belongs to is the best guess of its own.
    return available.marginsRemoved(frame.isNull() ? parentFrame : frame);
}

QRect fittedDialogGeometry(const QRect& geometry, const QSize& wanted, bool showing, const QRect& free) {
    const QSize size = wanted.boundedTo(free.size());
    QRect placed = geometry;
    if (showing) {
        placed.setSize(size);
        return placed;
    }
    placed.translate(-(size.width() - placed.width()) / 2, 0);
    placed.setSize(size);
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - size.width()));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - size.height()));
    return placed;
}

} // namespace kelmora
