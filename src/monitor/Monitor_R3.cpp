#include "monitor/Monitor_R3.h"

#include "link/ErrorTable.h"
#include "link/General_Function.h"
#include "monitor/Display_R3.h"
#include "monitor/MonitorRead.h"
#include "monitor/MonitorState.h"
#include "monitor/MonitorText.h"
#include "resources/StringTable.h"

#include <optional>
#include <vector>

namespace kelmora {

using namespace monitor;

namespace {

using List = std::vector<const char*>;

const List kKeyProtect{"KP-1", "KP-2", "KP-3", "KP-4", "KP-5"};
const List kDecimalPoints{"----", "---.-", "--.--", "-.---"};
const List kInputModes{"UP", "DOWN", "UP/DOWN A", "UP/DOWN B", "UP/DOWN C"};
const List kDualInputModes{"ADD", "SUB"};
const List kOutputModes{"N", "F", "C", "R", "K-1", "P", "Q", "A", "K-2", "D", "L", "H"};
const List kTachoOutputModes{"HI_LO", "AREA", "HI_HI", "LO_LO"};
const List kCountingSpeeds{"30 Hz", "5K Hz"};
const List kTachoCountingSpeeds{"30 Hz", "10K Hz"};
const List kAverages{"OFF", "2", "4", "8"};

// The entry at the setting byte; nothing when the list has none (the start then fails).
std::optional<QString> entry(const List& list, int value) {
    if (value < 0 || value >= int(list.size()))
        return std::nullopt;
    return QString::fromLatin1(list[size_t(value)]);
}

bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// Six characters: "Hold" for zero, else three digits, a point and three digits.
std::optional<QString> outputTime(const QString& digits) {
    if (!allDigits(digits))
        return std::nullopt;
    if (digits.toInt() == 0)
        return QStringLiteral("Hold");
    return digits.left(3) + QLatin1Char('.') + digits.mid(3);
}

struct Lines {
    QString a, b;
};

// The lines of one start; fails (nullopt) at the first setting without a text.
class Builder {
public:
    Builder(const QString& read1, const QString& read2) : r1(read1), r2(read2) {}

    bool line(int caption, const std::optional<QString>& value, QString& to) {
        if (!value)
            return false;
        to += labelledLine(caption, *value);
        return true;
    }
    quint8 byte2(int address) const { return lowByte(r2, (address - 0x6A0) / 2); }

    const QString& r1;
    const QString& r2;
};

// A setting the lists have no text for: the device is not one this program can show.
qint16 settingWithoutText() {
    ShowErrorMessage(23);
    CloseCommPort();
    return 1;
}

} // namespace

qint16 StartMonitoring_R3() {
    MonitorState& s = monitorState();
    if (!s.MonitoringActive)
        return 0;
    QString read1, read2, read3;
    if (readRegisters(0x432, 4, read1) != 0)
        return 1;
    s.DeviceFunctionMode = lowByte(read1, 0);
    const quint8 inputWidth = lowByte(read1, 1);
    const quint8 npnPnp = lowByte(read1, 2);
    const quint8 keyProtect = lowByte(read1, 3);
    if (readRegisters(0x6A0, 14, read2) != 0)
        return 1;
    Builder b(read1, read2);
    const quint8 inputMode = b.byte2(0x6A0);
    const quint8 outputMode = b.byte2(0x6A2);
    const quint8 speed = b.byte2(0x6A4);
    const quint8 point = b.byte2(0x6A6);
    const QString prescale = charsAt(read2, {31, 24}) + QLatin1Char('.') + charsAt(read2, {25, 26, 27});
    const QString time1 = charsAt(read2, {54, 55, 48, 49, 50, 51});
    const QString time2 = charsAt(read2, {62, 63, 56, 57, 58, 59});

    QString c;
    if (!b.line(316, inputWidth == 0 ? QStringLiteral("20 ms") : QStringLiteral("1 ms"), c) ||
        !b.line(313, entry(kDecimalPoints, point), c))
        return settingWithoutText();
    s.DevDecimalPoint_R3 = point;
    if (!b.line(315, prescale, c) ||
        !b.line(317, npnPnp == 0 ? QStringLiteral("NPN") : QStringLiteral("PNP"), c) ||
        !b.line(325, entry(kKeyProtect, keyProtect), c))
        return settingWithoutText();

    const int mode = s.DeviceFunctionMode;
    const bool timedOutput = outputMode >= 2 && outputMode <= 8;
    const auto function = [](int id) { return labelledLine(306, LoadResString(id)); };
    Lines t;
    qint16 setting = outputMode;
    if (mode == 3 || mode == 5 || mode == 6) {
        t.a = function(226);
        if (!b.line(312, entry(kInputModes, inputMode), t.a) ||
            !b.line(309, entry(kOutputModes, outputMode), t.a) ||
            (timedOutput && !b.line(311, outputTime(time1), t.a)) ||
            !b.line(314, entry(kCountingSpeeds, speed), t.a))
            return settingWithoutText();
        t.a += c;
    } else if (mode == 4) {
        t.a = function(227);
        t.b = function(227);
        if (!b.line(312, entry(kInputModes, inputMode), t.a) ||
            !b.line(309, entry(kOutputModes, outputMode), t.a) ||
            (outputMode <= 8 && !b.line(335, outputTime(time1), t.a)) ||
            !b.line(314, entry(kCountingSpeeds, speed), t.a) ||
            !b.line(312, entry(kInputModes, inputMode), t.b) ||
            !b.line(309, entry(kOutputModes, outputMode), t.b) ||
            (timedOutput && !b.line(336, outputTime(time2), t.b)) ||
            !b.line(314, entry(kCountingSpeeds, speed), t.b))
            return settingWithoutText();
        t.a += c;
        t.b += c;
    } else if (mode == 7) {
        if (readRegisters(0x6BC, 1, read3) != 0)
            return 1;
        t.a = function(230);
        if (!b.line(312, entry(kDualInputModes, lowByte(read3)), t.a) ||
            !b.line(309, entry(kOutputModes, outputMode), t.a) ||
            !b.line(314, entry(kCountingSpeeds, speed), t.a) ||
            (timedOutput && !b.line(311, outputTime(time1), t.a)))
            return settingWithoutText();
        t.a += c;
        t.b = t.a;
    } else if (mode == 8) {
        if (readRegisters(0x6BE, 4, read3) != 0)
            return 1;
        const quint8 average = lowByte(read3, 1);
        setting = average;
        t.a = function(231);
        if (!b.line(309, entry(kTachoOutputModes, lowByte(read3, 0)), t.a) ||
            !b.line(314, entry(kTachoCountingSpeeds, speed), t.a) ||
            !b.line(313, entry(kDecimalPoints, point), t.a) || !b.line(315, prescale, t.a) ||
            !b.line(318, entry(kAverages, average), t.a) ||
            !b.line(333, charsAt(read3, {16, 17}) + QLatin1Char('.') + charsAt(read3, {18, 19}), t.a) ||
            !b.line(319, charsAt(read3, {20, 21}) + QLatin1Char('.') + charsAt(read3, {22, 23}), t.a) ||
            !b.line(317, npnPnp == 0 ? QStringLiteral("NPN") : QStringLiteral("PNP"), t.a) ||
            !b.line(325, entry(kKeyProtect, keyProtect), t.a))
            return settingWithoutText();
        t.b = t.a;
    } else {
        t.a = c;
    }

    switch (mode) {
    case 3:
        s.txtInformation_B.clear();
        break;
    case 4:
    case 7:
    case 8:
        s.txtInformation_B = typeLine() + t.b;
        break;
    case 5:
        s.txtInformation_B = typeLine() + LoadResString(306) + QStringLiteral(" : ") + LoadResString(228);
        break;
    case 6:
        s.txtInformation_B = typeLine() + LoadResString(306) + QStringLiteral(" : ") + LoadResString(229);
        break;
    default:
        break;
    }
    s.txtInformation_A = typeLine() + t.a;
    InitDisplay_R3(qint16(mode), s.DevDecimalPoint_R3, setting);
    commState().SuppressMessages = true;
    s.Timer1_monitor = true;
    return 0;
}

} // namespace kelmora
