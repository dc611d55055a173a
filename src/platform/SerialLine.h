#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace kelmora {

enum class OpenResult { Opened, AlreadyOpen, Failed };

// The line event a port reports when its line hung up or failed; it closes itself after reporting it.
inline constexpr int kLineLostEvent = 1011;

// The one serial port of the program. Received data is read on request; readyRead and closed
// only wake a waiting caller.
class SerialLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens `path` with a line-settings text such as "9600,n,8,1"; a text the port cannot take fails,
    // and so does a port that another program has open.
    virtual OpenResult open(const QString& path, const QString& settings) = 0;
    // Emits closed() first, while the bytes that had arrived can still be read.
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
    // While held, arriving bytes wake nobody: they wait until they are read or the hold ends (a
    // read while held still takes them; a close ends the hold). For a caller that knows when the
    // bytes it waits for can be there; a line that cannot do this keeps waking.
    virtual void holdReading(bool hold);
    // Microseconds one character takes on the line at the settings it was opened with: start bit,
    // data bits, parity bit and stop bits. 0 when closed or unknown.
    virtual int characterMicros() const;

signals:
    // Bytes arrived (every one that was waiting has been taken from the driver).
    void readyRead();
    // The line is about to close, by request or because it hung up: still open, and what had
    // arrived can be read in the handler.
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

// The real port. On POSIX systems it owns its descriptor (raw termios, its own notifier, exclusive
// use); elsewhere it goes through QSerialPort. Either way its state stays out of this header.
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
    void holdReading(bool hold) override;
    int characterMicros() const override;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace kelmora
