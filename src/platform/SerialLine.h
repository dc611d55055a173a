#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QSerialPort;
class QSocketNotifier;
struct termios;

namespace kelmora {

enum class OpenResult { Opened, AlreadyOpen, Failed };

// The one serial port of the program. Received data is read on request; readyRead and closed
// only wake a waiting caller.
class SerialLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens `path` with a line-settings text such as "9600,n,8,1"; a text the port cannot take fails.
    virtual OpenResult open(const QString& path, const QString& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Empties the output buffer, then the input buffer.
    virtual void clearBuffers() = 0;
    virtual bool write(const QByteArray& data) = 0;
    // Returns once everything written has left the program.
    virtual bool flush() = 0;
    virtual qint64 bytesAvailable() = 0;
    // One received byte, or -1 when none is waiting.
    virtual int readByte() = 0;
    // Every waiting byte up to and including the first line feed (all of them when none is a line
    // feed); empty when nothing is waiting. One call per wake instead of one per byte.
    virtual QByteArray readLine();
    // Wakes readers (readyRead) only once `count` bytes are waiting (1 to 255) or the line closes, so
    // that a reply of known length costs one wake instead of one per character. Fewer waiting bytes
    // stay with the driver until the count is met or set lower; 1 is the usual behaviour, and what a
    // line that cannot do this keeps.
    virtual void setReadThreshold(int count);
    // While held, arriving bytes wake nobody: they wait with the driver until the hold ends, and the
    // line is not watched at all (a close ends the hold). For a caller that knows when the bytes it
    // waits for can be there; a line that cannot do this keeps waking.
    virtual void holdReading(bool hold);
    // Microseconds one character takes on the line at the settings it was opened with: start bit,
    // data bits, parity bit and stop bits. 0 when closed or unknown.
    virtual int characterMicros() const;

signals:
    void readyRead();
    void closed();
    // A line event of the port (1001 to 1011).
    void commEvent(int code);
};

struct LineSettings {
    qint32 baud = 0;
    char parity = 0; // 'n', 'o' or 'e'
    int dataBits = 0;
    int stopBits = 0;
};

// Parses "9600,n,8,1"; false when a field is missing or not one the port knows.
bool parseLineSettings(const QString& text, LineSettings& out);

// Microseconds one character of `line` takes on the wire (rounded up).
int characterMicrosOf(const LineSettings& line);

// The device path for port number n: $KELMORA_COM<n> when set, else the platform's own name.
QString serialPortPath(int portNumber);

class QtSerialLine final : public SerialLine {
    Q_OBJECT
public:
    explicit QtSerialLine(QObject* parent = nullptr);
    ~QtSerialLine() override;
    OpenResult open(const QString& path, const QString& settings) override;
    void close() override;
    bool isOpen() const override;
    void clearBuffers() override;
    bool write(const QByteArray& data) override;
    bool flush() override;
    qint64 bytesAvailable() override;
    int readByte() override;
    QByteArray readLine() override;
    void setReadThreshold(int count) override;
    void holdReading(bool hold) override;
    int characterMicros() const override;

private:
    void reportPortError(int error);
    void reportLineErrors();

    QSerialPort* port_;
    // The driver's error counters (break, framing, overrun, buffer overflow, parity) at the last look;
    // not every driver keeps them.
    std::array<int, 5> lineErrorCounts_{};
    bool lineErrorCountsKnown_ = false;
    bool portErrorReported_ = false;
    int characterMicros_ = 0;
    int readThreshold_ = 1;
    std::unique_ptr<termios> lineControl_;   // as the port set it up; null when thresholds cannot be set
    unsigned char usualMinimum_ = 0;         // its minimum read count
    QPointer<QSocketNotifier> readNotifier_; // the port's own, when it can be found
};

} // namespace kelmora
