/*
 * Builds what the transfer tests run the jobs against. R1TestValues holds the digit groups the R1
 * jobs read, applySettings writes settings bytes by name, and RecordingLine sits between the
 * program and the fake port, noting each frame with the test clock's time and the job dialog's
 * progress before passing it on. describeFrame turns frames into short strings such as R400 or
 * W4E0=0000, so expected wire sequences read as plain lists. TransferEnv assembles these, points
 * the platform's serial line at the recording line and the transfer hooks at the test values, and
 * on destruction restores the plain fake port.
 */
#include "TransferFixture.h"

#include "files/SaveFile_All.h"
#include "model/Declare_All.h"
#include "model/Declare_R1.h"
#include "platform/Platform.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QHash>
#include <QtTest>

namespace kelmora::test {

R1TestValues::R1TestValues() {
    // Every group starts as 000100, one character per cell.
    for (int i = 0; i < kR1ValueCount; ++i)
        set(static_cast<R1Value>(i), QStringLiteral("000100"));
}

void R1TestValues::set(R1Value which, const QString& six) {
    // mid gives an empty caption past the end of a shorter string: "12" leaves cells 2 to 5 empty.
    for (int cell = 0; cell < 6; ++cell)
        group(which).setCaption(cell, six.mid(cell, 1));
}

namespace {

// The position of each name has to match R1Value's order, since apply casts the index it finds
// here to that enum.
const char* const kValueNames[kR1ValueCount] = {
    "lblTimerSettingA",
    "lblHoldTimeA",
    "lblCounterSettingB",
    "lblMagnificationB",
    "lblHoldCounterB",
    "lblCounterSettingB_F",
    "lblMagnificationB_F",
    "lblHoldCounterB_F",
    "lblTimerSetting_T_Dual_0",
    "lblHoldTime_T_Dual_0",
    "lblTimerSetting_T_Dual_1",
    "lblHoldTime_T_Dual_1",
    "lblCounterSetting_C_Dual_0",
    "lblHoldCounter_C_Dual_0",
    "lblCounterSetting_C_Dual_1",
    "lblHoldCounter_C_Dual_1",
    "lblCounterSettingA_Dual_F",
    "lblCounterSettingB_Dual_F",
    "lblHoldCounterB_Dual_F",
};

// Splits on spaces and then each item on '=', so "a=1 b=2" gives [a,1] and [b,2]. An item without
// '=' gives a one-element list, which the callers reject.
QList<QStringList> pairs(const QString& assignments) {
    QList<QStringList> out;
    for (const QString& item : assignments.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << item.split(QLatin1Char('='));
    return out;
}

} // namespace

void R1TestValues::apply(const QString& assignments) {
    for (const QStringList& kv : pairs(assignments)) {
        int which = -1;
        // A linear search over the names; which stays -1 when none matches.
        for (int i = 0; i < kR1ValueCount; ++i)
            if (kv.value(0) == QLatin1String(kValueNames[i]))
                which = i;
        // An unknown name or a missing value fails the current test and returns from apply,
        // leaving the later assignments undone.
        QVERIFY2(which >= 0 && kv.size() == 2, qPrintable(kv.join('=')));
        set(static_cast<R1Value>(which), kv[1]);
    }
}

void applySettings(const QString& assignments) {
    R1Settings& s = r1();
    // Every target is a single byte; KeyProtection lives in the shared settings rather than the R1
    // block.
    const QHash<QString, quint8*> fields{
        {"FuncGroup_R1", &s.FuncGroup_R1},
        {"ChannelBKind_R1", &s.ChannelBKind_R1},
        {"DualKind_R1", &s.DualKind_R1},
        {"DualCounterKind_R1", &s.DualCounterKind_R1},
        {"PowerSaving_R1", &s.PowerSaving_R1},
        {"InputSignalWidth_R1", &s.InputSignalWidth_R1},
        {"InputMethod_R1", &s.InputMethod_R1},
        {"TimeRange_A_R1", &s.TimeRange_A_R1},
        {"TimeDirection_A_R1", &s.TimeDirection_A_R1},
        {"OutputMode_A_R1", &s.OutputMode_A_R1},
        {"InputMode_B_R1", &s.InputMode_B_R1},
        {"DecimalPoint_B_R1", &s.DecimalPoint_B_R1},
        {"CountingSpeed_B_R1", &s.CountingSpeed_B_R1},
        {"OutputMode_B_R1", &s.OutputMode_B_R1},
        {"Averaging_BF_R1", &s.Averaging_BF_R1},
        {"DecimalPoint_BF_R1", &s.DecimalPoint_BF_R1},
        {"CountingSpeed_BF_R1", &s.CountingSpeed_BF_R1},
        {"OutputMode_BF_R1", &s.OutputMode_BF_R1},
        {"OutputMode_DT1_R1", &s.OutputMode_DT1_R1},
        {"OutputMode_DT2_R1", &s.OutputMode_DT2_R1},
        {"OutputMode_DC1_R1", &s.OutputMode_DC1_R1},
        {"InputMode_DC2_R1", &s.InputMode_DC2_R1},
        {"CountingSpeed_DC2_R1", &s.CountingSpeed_DC2_R1},
        {"OutputMode_DC2_R1", &s.OutputMode_DC2_R1},
        {"OutputMode_DF1_R1", &s.OutputMode_DF1_R1},
        {"Averaging_DF2_R1", &s.Averaging_DF2_R1},
        {"CountingSpeed_DF2_R1", &s.CountingSpeed_DF2_R1},
        {"OutputMode_DF2_R1", &s.OutputMode_DF2_R1},
        {"KeyProtection", &shared().KeyProtection},
    };
    for (const QStringList& kv : pairs(assignments)) {
        // Same checks as apply. toInt gives 0 for text that is not a number, and the cast keeps
        // the low byte, so 300 becomes 44.
        QVERIFY2(fields.contains(kv.value(0)) && kv.size() == 2, qPrintable(kv.join('=')));
        *fields[kv[0]] = static_cast<quint8>(kv[1].toInt());
    }
}

QString describeFrame(const QByteArray& frame) {
    // Trimming drops the line ending, so character positions count from the frame's first
    // character.
    const QString f = QString::fromLatin1(frame).trimmed();
    // Characters 0 to 2 are skipped; 3-4 hold the function, 5-8 the address and 9-12 the count or
    // the value.
    const QString function = f.mid(3, 2);
    // The address is read as hex and printed without leading zeros: "06F4" becomes "6F4".
    const QString address = QString::number(f.mid(5, 4).toInt(nullptr, 16), 16).toUpper();
    // A read of one register prints bare, as R400; a count of "000A" prints R6F4x10, with the
    // count in decimal.
    if (function == QLatin1String("03"))
        return QStringLiteral("R") + address +
               (f.mid(9, 4) == QLatin1String("0001")
                    ? QString()
                    : QStringLiteral("x") + QString::number(f.mid(9, 4).toInt(nullptr, 16)));
    // A write keeps its four value characters exactly as sent.
    if (function == QLatin1String("06"))
        return QStringLiteral("W") + address + QLatin1Char('=') + f.mid(9, 4);
    if (function == QLatin1String("DD"))
        return QStringLiteral("DD");
    // Any other function comes back as the whole trimmed frame.
    return f;
}

// The inner port's signals are forwarded, so code listening on this line still sees incoming data
// and closing.
RecordingLine::RecordingLine(TestEnv& env) : env_(env), inner_(env.serial) {
    connect(&inner_, &SerialLine::readyRead, this, &SerialLine::readyRead);
    connect(&inner_, &SerialLine::closed, this, &SerialLine::closed);
}

bool RecordingLine::write(const QByteArray& data) {
    // The progress is read before the write, so it is the value at the moment of sending; -1 when
    // no dialog exists.
    const frmWriteProcess1* dialog = frmWriteProcess1::instance();
    sent.append({env_.clock.elapsed(), describeFrame(data), dialog ? dialog->progress() : -1});
    const bool written = inner_.write(data);
    // The hook runs after the frame has reached the fake port, so anything it schedules on the
    // clock happens after that frame.
    if (onSent)
        onSent(sent.last().what);
    return written;
}

QStringList RecordingLine::wire() const {
    QStringList out;
    for (const SentFrame& f : sent)
        out << f.what;
    return out;
}

TransferEnv::TransferEnv() {
    // The device type id is set after the reset, which would otherwise clear it.
    resetSettingsFiles();
    settingsFiles().DeviceTypeId = 0x010A;
    // From here on every frame the program sends passes through line.
    platform::setSerial(&line);
    transferHooks().r1Values = &values;
}

TransferEnv::~TransferEnv() {
    // The plain fake port is restored in the body, before the members are destroyed, so the
    // platform is never left pointing at a destroyed recording line.
    platform::setSerial(&env.serial);
    resetSettingsFiles();
}

QStringList TransferEnv::boxes() const {
    return env.messages.texts();
}

QStringList TransferEnv::deviceLog() const {
    QStringList out;
    for (const devsim::Exchange& e : env.device.log())
        out << describeFrame(e.request);
    return out;
}

qint64 TransferEnv::timeOf(const QString& what) const {
    // The first match wins: for a frame sent twice, such as W49A=0001, this is the earlier time.
    for (const SentFrame& f : line.sent) {
        if (f.what == what)
            return f.time;
    }
    return -1;
}

QStringList identityReads() {
    return {"R400", "R402", "R404"};
}

QStringList summaryReads() {
    return {"R6F4", "R6F5", "R6F6", "R6F7", "R6F8", "R6F9"};
}

// The argument is the four value characters of the write to 0x4FE.
QStringList takeOver(const QString& keyProtection) {
    return {"W500=0001", "DD", "W4FE=" + keyProtection};
}

} // namespace kelmora::test
