#include "TransferFixture.h"

#include "platform/Platform.h"
#include "shell/SaveFile_All.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

namespace kelmora::test {

R1TestValues::R1TestValues()
{
    for (int i = 0; i < kR1ValueCount; ++i)
        set(static_cast<R1Value>(i), QStringLiteral("000100"));
}

void R1TestValues::set(R1Value which, const QString& six)
{
    for (int cell = 0; cell < 6; ++cell)
        group(which).setCaption(cell, six.mid(cell, 1));
}

QString describeFrame(const QByteArray& frame)
{
    const QString f = QString::fromLatin1(frame).trimmed();
    const QString function = f.mid(3, 2);
    const QString address = QString::number(f.mid(5, 4).toInt(nullptr, 16), 16).toUpper();
    if (function == QLatin1String("03"))
        return QStringLiteral("R") + address + (f.mid(9, 4) == QLatin1String("0001") ? QString() : QStringLiteral("x") + QString::number(f.mid(9, 4).toInt(nullptr, 16)));
    if (function == QLatin1String("06"))
        return QStringLiteral("W") + address + QLatin1Char('=') + f.mid(9, 4);
    if (function == QLatin1String("DD"))
        return QStringLiteral("DD");
    return f;
}

RecordingLine::RecordingLine(TestEnv& env) : env_(env), inner_(env.serial)
{
    connect(&inner_, &SerialLine::readyRead, this, &SerialLine::readyRead);
    connect(&inner_, &SerialLine::closed, this, &SerialLine::closed);
}

bool RecordingLine::write(const QByteArray& data)
{
    const frmWriteProcess1* dialog = frmWriteProcess1::instance();
    sent.append({env_.clock.elapsed(), describeFrame(data), dialog ? dialog->progress() : -1});
    return inner_.write(data);
}

QStringList RecordingLine::wire() const
{
    QStringList out;
    for (const SentFrame& f : sent)
        out << f.what;
    return out;
}

TransferEnv::TransferEnv()
{
    resetSettingsFiles();
    settingsFiles().DeviceTypeId = 0x010A;
    platform::setSerial(&line);
    transferHooks().r1Values = &values;
}

TransferEnv::~TransferEnv()
{
    platform::setSerial(&env.serial);
    resetSettingsFiles();
}

QStringList TransferEnv::boxes() const
{
    QStringList texts;
    for (const ShownMessage& m : env.messages.shown)
        texts << m.text;
    return texts;
}

QStringList TransferEnv::deviceLog() const
{
    QStringList out;
    for (const devsim::Exchange& e : env.device.log())
        out << describeFrame(e.request);
    return out;
}

qint64 TransferEnv::timeOf(const QString& what) const
{
    for (const SentFrame& f : line.sent) {
        if (f.what == what)
            return f.time;
    }
    return -1;
}

QStringList identityReads()
{
    return {"R400", "R402", "R404"};
}

QStringList summaryReads()
{
    return {"R6F4", "R6F5", "R6F6", "R6F7", "R6F8", "R6F9"};
}

QStringList takeOver(const QString& keyProtection)
{
    return {"W500=0001", "DD", "W4FE=" + keyProtection};
}

} // namespace kelmora::test
