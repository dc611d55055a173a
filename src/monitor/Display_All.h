#pragma once
// Drawing the two device displays from their drawn records, and a display row as log text.
#include "monitor/MonitorState.h"

#include <QList>
#include <utility>

namespace kelmora {

// The pictures of a record in the order the drawing sets them: (image, picture name).
QList<std::pair<DisplayImage, QString>> DisplayDrawingSteps(const DisplayState& d);

// Draws DrawnDisplay1 on set 0 and DrawnDisplay2 on set 1. The first picture that does not exist
// ends the call; the images set before it keep their new pictures.
void DrawDisplays();

// Blank pictures on every image of set 0 or 1; any other set does nothing.
void ClearDisplaySet(int set);

// A row of six cells with its separators as text: " 1234.56", "-00123", " 99999123".
void FormatDisplayRowText(QString& text, const std::array<quint8, 2>& separators,
                          const std::array<quint8, 2>& points, const std::array<quint8, 6>& cells);
// The upper row of a record as text.
QString UpperRowText(const DisplayState& d);

// Whole-record copies of the work records into the drawn records, then the drawing.
void CopyAndDrawDisplays();

} // namespace kelmora
