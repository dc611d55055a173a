#pragma once
// The Modbus ASCII master on the one serial line, and the communication settings it uses.
#include "model/ResultCode.h"

#include <QString>

namespace kelmora {

// Communication settings and the transaction layer's own state; memory only.
struct CommState {
    qint16 CommPort = 1;
    qint32 BaudIndex = 3;     // 1200 .. 57600
    qint16 ParityIndex = 0;   // none, odd, even
    qint16 DataBitsIndex = 1; // 7, 8
    qint16 StopBitsIndex = 0; // 1, 2
    qint16 Protocol = 0;      // 0 ASCII, 1 RTU
    qint16 DeviceIDMode = 0;  // 0 typed, 1 from a device search
    qint32 DeviceID = 1;
    qint32 CommTimeOut = 1000; // ms
    qint32 CommDelayTime = 0;  // ms after every read and write
    QString CommSettingText = QStringLiteral("9600 , N , 8 , 1");
    bool SuppressMessages = false;

    qint32 LastErrorCode = ResultCode::Ok;
    bool exchangeRunning = false; // one exchange at a time
    // While set, the transactions leave status panel 4 as it is: a monitor run whose device stopped
    // answering keeps that on show, rather than a "Read..." that looks as if all were well.
    bool holdActivityText = false;
};

CommState& commState();
void resetCommState();

// "9600 , N , 8 , 1" from the indexes; an index outside its list gives an empty field.
QString BuildCommSettingText();
// "9600,n,8,1" for the port; an index outside its list adds nothing.
QString BuildPortSettingsText();

// Ok (opened), CommError or PortAlreadyOpen. Shows its message even while messages are suppressed.
qint16 OpenCommPort();
void CloseCommPort();
bool IsCommPortOpen();

qint16 ReadHoldingRegisters(qint32& slave, qint32 start, quint8 count, QString& reply, qint16 protocol);
qint16 WriteSingleRegister(qint32& slave, qint32 address, qint32 value, qint16 protocol);
// Sends the device command; no reply is read. Returns once the frame has left (false: it could not be sent).
bool SendCommandDD(qint32 slave, qint16 protocol);

// Serves events for twice `ms` milliseconds.
void Delay(qint32 ms);

void UpdateCommStatusPanels();

// ":" + request + LRC + CR LF; "" when the request is not hexadecimal digit pairs.
QString BuildAsciiFrame(const QString& request);
// Waits for one reply line; Ok, TimeOut, NoResponse, DataError, IllegalFunction or IllegalDataAddress.
qint16 ReceiveAsciiReply(QString& reply);
// 0 the LRC agrees, 1 it differs or the text is no hexadecimal frame.
qint16 CheckAsciiLrc(const QString& reply);
// The checks of a read reply of `count` registers: Ok or NoResponse.
qint16 CheckReadReplyShape(const QString& reply, int count);
// The check of a write reply: the 17 characters of a frame (":", 14 digits, CR LF): Ok or NoResponse.
qint16 CheckWriteReplyShape(const QString& reply);

} // namespace kelmora
