/*
 * Maps serial-line event codes to the short texts shown in status panel 4, and connects a port's
 * commEvent signal to the handler that writes them. An unknown code leaves the panel as it is.
 */
#include "link/PortEvents.h"

#include "platform/Platform.h"

#include <array>

namespace kelmora {

namespace {

// 1005 is not an event code of the port.
constexpr std::array<PortEventRow, 10> kPortEvents{{
    {1001, "break signal received", "Receive Error"},
    {1002, "clear-to-send time-out", "Timeout"},
    {1003, "data-set-ready time-out", "Timeout"},
    {1004, "framing error", "Frameing Error"},
    {1006, "receive overrun", "Data lost"},
    {1007, "carrier-detect time-out", "Timeout"},
    {1008, "receive buffer overflow", "Receive buffer overflow"},
    {1009, "parity error", "Parity Error"},
    {1010, "transmit buffer full", "Transmit buffer full"},
    {1011, "unexpected error retrieving the port's control block", "Receive Error!"},
}};

} // namespace

const PortEventRow* portEventRow(int code) {
    // A linear search over the ten rows. Code 1005 and anything outside 1001 to 1011 find no row.
    for (const PortEventRow& row : kPortEvents) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

QString PortEventText(int code) {
    const PortEventRow* row = portEventRow(code);
    return row ? QString::fromLatin1(row->text) : QString();
}

void HandlePortEvent(int code) {
    const QString text = PortEventText(code);
    // An empty text leaves the panel untouched, so whatever status text was there stays visible.
    if (!text.isEmpty())
        platform::status().setText(4, text);
}

QMetaObject::Connection ConnectPortEvents(SerialLine& line) {
    // The line itself is the context object, so the connection ends when that SerialLine is
    // destroyed.
    return QObject::connect(&line, &SerialLine::commEvent, &line, &HandlePortEvent);
}

QMetaObject::Connection ConnectPortEvents() {
    return ConnectPortEvents(platform::serial());
}

} // namespace kelmora
