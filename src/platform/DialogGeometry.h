#pragma once
// Where a dialog that sizes itself to what it shows may go on the screen: the file dialogs' fit
// (QtFileDialogs.cpp) asks it once a fit, apart from the widgets it measures.
#include <QMargins>
#include <QRect>

namespace kelmora {

// The part of the screen's `available` area the inside of a dialog (without its window frame) may
// take. `frame` is the dialog's own window frame, null until the window system has framed it;
// `parentFrame` that of the window it belongs to, its frame's best guess until then.
QRect dialogFreeArea(const QRect& available, const QMargins& frame, const QMargins& parentFrame);

// Where a dialog at `geometry` (its inside) goes when it wants `wanted`: as large as that within the
// `free` area (dialogFreeArea()). `showing`: it keeps its place (it is placed over its parent later);
// else it grows about its middle and stays on the free area.
QRect fittedDialogGeometry(const QRect& geometry, const QSize& wanted, bool showing, const QRect& free);

} // namespace kelmora
