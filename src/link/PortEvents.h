#pragma once
// Line events of the serial port, shown as short texts in status panel 4.
#include <QMetaObject>
#include <QString>

namespace kelmora {

class SerialLine;

struct PortEventRow {
    int code;
    const char* event; // what happened on the line
    const char* text;  // what status panel 4 shows; the same in every language
};

// The row of an event code from 1001 to 1011; nullptr for any other code.
const PortEventRow* portEventRow(int code);

// The panel text of an event code; empty for an event that writes nothing.
QString PortEventText(int code);

// The port's event handler: writes the event's text into status panel 4. The next transaction's
// own status text replaces it.
void HandlePortEvent(int code);

// Routes a port's line events to HandlePortEvent; the main window does this once for the program's
// port (platform::serial()) after installing its services.
QMetaObject::Connection ConnectPortEvents(SerialLine& line);
QMetaObject::Connection ConnectPortEvents();

} // namespace kelmora
