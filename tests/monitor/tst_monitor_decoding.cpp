// The start and the live values of each machine type, register values written out by hand.
#include "MonitorFixture.h"
#include "monitor/Display_All.h"
#include "monitor/Monitor_All.h"

#include <QtTest>
#include <array>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Checks how StartMonitoring and MonitorTick decode a simulated device's registers for machine
// types 1 to 4. Each test builds a MonitorEnv for a machine type and function and writes register
// bytes by hand with m.bytes. It calls StartMonitoring, which must return 0, to build the
// information texts and display layout, then writes live bytes and calls MonitorTick to decode
// digits, lamps, pictures and log texts. Results are read back from the shared monitor state, so a
// byte only counts if it is written before the call that reads it. Exchange counts and the request
// log fix how many reads each step makes and which ones. kType1 is the first line of every type-1
// information text.
const QString kType1 = QStringLiteral("Type :   : Orsanti 1-S / 1-M / 1-L");

// Shorthand for the shared state that StartMonitoring and MonitorTick fill. It is shared by all
// tests, so a value one test leaves behind is still there for the next unless a start or tick
// overwrites it.
MonitorState& st() {
    return monitorState();
}

// Whole common part of an R1 device: 1 ms, PNP, power saving register 0x0100, mode summary.
void r1Common(MonitorEnv& m) {
    m.bytes(0x49A, {0});
    m.bytes(0x54E, {1});
    // The power-saving register named above; startReads shows the start fetches it as two
    // registers (696/2).
    m.bytes(0x696, {0x00, 0x01});
    // These six menu bytes come back in kR1Common with each byte's two hex digits swapped: 0x12
    // becomes "21", 0x34 becomes "43", and so on up to 0xBC as "CB".
    m.bytes(0x6F4, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
}

// The lines every type-1 start appends after its function lines, produced from the bytes r1Common
// writes. The menu line begins with a space.
const QStringList kR1Common{"Input Signal Width : 1 ms", "NPN / PNP Input Mode : PNP", "Power Saving : ON",
                            " Menu : 21436587A9CB"};

// One tick of a device of `type` in `function` whose status bytes read `bytes` (address, byte):
// both displays light the lamps `week`, in their state and their picture.
void lampsOnBothDisplays(int type, int function, std::initializer_list<std::pair<int, int>> bytes,
                         const QString& week) {
    // The status bytes are written only after StartMonitoring, so they reach the decoder through
    // the tick alone.
    MonitorEnv m(type, function);
    QCOMPARE(StartMonitoring(), qint16(0));
    for (const auto& [address, byte] : bytes)
        m.bytes(address, {byte});
    MonitorTick();
    QVERIFY(!st().MonitorTickFailed);
    // Both work records and both picture sets must carry the same seven-character pattern, so a
    // lamp decoded for only one display fails here.
    QCOMPARE(st().WorkDisplay1.Week, week);
    QCOMPARE(st().WorkDisplay2.Week, week);
    QCOMPARE(st().pictures[0][image_week], "image_week_" + week);
    QCOMPARE(st().pictures[1][image_week], "image_week_" + week);
}

} // namespace

// Each slot is one test. A _data slot feeds rows to the slot of the same name through QFETCH.
// Every test builds its own MonitorEnv, but all of them read the one shared monitor state.
class TestMonitorDecoding : public QObject {
    Q_OBJECT
private slots:
    void r1TimerAndCounter() {
        // Type 1 in function 0 puts a timer on channel A and a 1-stage counter on channel B, as
        // the two information texts below show.
        MonitorEnv m(1, 0);
        r1Common(m);
        m.bytes(0x45A, {0x00});
        m.bytes(0x498, {3});
        // Input mode 1 counts up, so display 2 gets CountDir 1 and reads its values from the up
        // registers (see r1CounterInputMode).
        m.bytes(0x55E, {1});
        // Output code 5 appears in the text as "5 ( P-1 ) ". The total-style output line shows the
        // raw code with its name.
        m.bytes(0x560, {5});
        m.bytes(0x554, {2});
        m.bytes(0x54C, {0x01});
        m.bytes(0x550, {0x45, 0x03, 0x12});
        // Every byte read at start is written above this call. Bytes written later only matter to
        // ticks.
        QCOMPARE(StartMonitoring(), qint16(0));
        // The start also switches communication messages off, which r3FailedTick relies on when it
        // expects no message after a failed read.
        QVERIFY(st().Timer1_monitor);
        QVERIFY(commState().SuppressMessages);
        // crlf joins the lines with "\r\n", the separator the other tests split on.
        QCOMPARE(st().txtInformation_A,
                 crlf(QStringList{kType1, "Function Selection : Timer", "Time Range : 0.01~9999.99 Sec",
                                  "Time Mode : Up", "Output Mode : 3"} +
                      kR1Common));
        QCOMPARE(st().txtInformation_B,
                 crlf(QStringList{kType1, "Function Selection : 1-stage Counter",
                                  "Input Mode : 1 : Individual (Up)", "Output Mode : 5 ( P-1 ) ",
                                  "Decimal Point Position : 2", "Counting Speed : 100 Hz",
                                  "Prescale Value : 12.345"} +
                      kR1Common));
        // d1 and d2 are references into the shared state, so after MonitorTick they show the
        // tick's results without being fetched again.
        const DisplayState& d1 = st().WorkDisplay1;
        QCOMPARE(d1.Group, quint8(1));
        // TimerMode 4 is the seconds pictogram, the same unit r2TimeRanges expects for the 0.01 s
        // range.
        QCOMPARE(d1.TimerMode, quint8(4));
        QCOMPARE(d1.CountDir, quint8(1));
        QCOMPARE(d1.DPColA, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(d1.DPColB, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(d1.RangeMode, quint8(2));
        const DisplayState& d2 = st().WorkDisplay2;
        QCOMPARE(d2.Group, quint8(2));
        QCOMPARE(d2.TimerMode, quint8(0));
        QCOMPARE(d2.CountDir, quint8(1));
        QCOMPARE(d2.DPColA, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(d2.DPA, (std::array<quint8, 2>{0, 0}));

        // Live values: timer present 123456 (byte 0x4A1 not shown), set 001000, counter window at
        // position 2, KP, ON, OUT1 and OUT2.
        m.bytes(0x4A0, {0x56, 0x99, 0x34, 0x12});
        // The 0x10 at 0x45E becomes the middle "10" of 001000, and the zero bytes fill the other
        // cells.
        m.bytes(0x45C, {0x00, 0x00, 0x10, 0x00});
        m.bytes(0x4FE, {1});
        m.bytes(0x4E0, {1});
        m.bytes(0x5DA, {0x30});
        m.bytes(0x5E0, {0x10, 0x02, 0x43, 0x00, 0x65, 0x77});
        // The counter's set value comes from bytes 0x556, 0x558 and 0x559, high first, so 0x99 at
        // 0x556 gives 000099.
        m.bytes(0x556, {0x99, 0x00, 0x00, 0x00});
        // Exchanges are counted from here, so the start's reads do not count toward the 7 of this
        // tick.
        const int before = m.exchanges();
        MonitorTick();
        QVERIFY(!st().MonitorTickFailed);
        QCOMPARE(m.exchanges() - before, 7);
        QCOMPARE(d1.CharA, cells("123456"));
        QCOMPARE(d1.CharB, cells("001000"));
        QCOMPARE(d2.CharA, cells("654321"));
        QCOMPARE(d2.CharB, cells("000099"));
        QCOMPARE(d1.KP, quint8(1));
        QCOMPARE(d2.KP, quint8(1));
        QCOMPARE(d1.OnOff, quint8(1));
        QCOMPARE(d2.OnOff, quint8(1));
        QCOMPARE(d1.Week, QStringLiteral("0000101"));
        QCOMPARE(d2.Week, QStringLiteral("0000101"));
        // The log text is the upper row with its point. The leading space stands where a minus
        // would go; compare "-234.56" in r3OneStageCounter.
        QCOMPARE(st().LogTexts[0], QStringLiteral(" 1234.56"));
        QCOMPARE(st().LogTexts[1], QStringLiteral(" 6543.21"));
        // The drawn copy matches the work record only after a tick that succeeded; r3FailedTick
        // checks the opposite.
        QCOMPARE(st().DrawnDisplay1, d1);
        QCOMPARE(st().pictures[0][image_week], QStringLiteral("image_week_0000101"));

        // A hexadecimal letter where a digit belongs keeps that cell; the rest moves on.
        m.bytes(0x4A0, {0x5A, 0x99, 0x44, 0x12});
        MonitorTick();
        QCOMPARE(d1.CharA, cells("124456"));
    }

    // The counter pair reads the device's own decimal point; a batch output code outside its list
    // has no mode number.
    void r1BatchCounterPair() {
        // Function 3 is the counter pair: a batch or total counter on channel A beside a 1-stage
        // counter on channel B.
        MonitorEnv m(1, 3);
        r1Common(m);
        // A stale decimal point. The start must replace it with the one read from 0x67A, whose 1
        // gives DPA {1,0} below.
        st().DevCounterDecimalPoint = 2; // left by an earlier run
        m.bytes(0x67A, {1});
        // Input mode 4 counts down, so the second counter reads its down registers and display 1
        // takes its direction too.
        m.bytes(0x55E, {4});
        // Code 5 is none of 4, 10, 12 or 13, so channel B's output line keeps the name P-1 but has
        // no number before it.
        m.bytes(0x560, {5});
        m.bytes(0x54C, {3});
        m.bytes(0x554, {3});
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(st().txtInformation_A,
                 crlf(QStringList{kType1, "Batch counter", "Output Mode : 1"} + kR1Common));
        QCOMPARE(st().txtInformation_B,
                 crlf(QStringList{kType1, "1-stage Counter", "Input Mode : 4 : Individual (Down)",
                                  "Output Mode :  ( P-1 ) ", "Counting Speed : 5K Hz"} +
                      kR1Common));
        const DisplayState& d2 = st().WorkDisplay2;
        QCOMPARE(d2.DPA, (std::array<quint8, 2>{1, 0}));
        QCOMPARE(d2.DPColA, (std::array<quint8, 2>{0, 0}));
        QCOMPARE(st().WorkDisplay1.CountDir, quint8(2)); // follows the second counter, which counts down
        // Second counter counts down: present value at 0x5E6, set value at 0x55A.
        m.bytes(0x680, {0x56, 0x00, 0x34, 0x12});
        m.bytes(0x5E6, {0x89, 0x07, 0x56, 0x00, 0x34, 0x12});
        m.bytes(0x55A, {0x01, 0x00, 0x00, 0x00});
        const int before = m.exchanges();
        MonitorTick();
        // The counter pair reads six exchanges per tick, one fewer than the timer and counter.
        QCOMPARE(m.exchanges() - before, 6);
        QCOMPARE(st().WorkDisplay1.CharA, cells("123456"));
        QCOMPARE(d2.CharA, cells("456789"));
        QCOMPARE(d2.CharB, cells("000001"));
        QCOMPARE(st().WorkDisplay1.OnOff, quint8(1));
        QCOMPARE(st().LogTexts[1], QStringLiteral(" 456.789"));
    }

    // The second counter's output line: the batch counter numbers its output codes 4, 10, 12 and 13
    // by their place in its own list; the total counter shows the code itself.
    void r1CounterPairOutputLine_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("batch, K-1") << 1 << 4 << "Output Mode : 0 ( K-1 ) ";
        QTest::newRow("batch, K-2") << 1 << 10 << "Output Mode : 1 ( K-2 ) ";
        QTest::newRow("batch, P-2 not in its list") << 1 << 11 << "Output Mode :  ( P-2 ) ";
        QTest::newRow("batch, Q-1") << 1 << 12 << "Output Mode : 2 ( Q-1 ) ";
        QTest::newRow("batch, Q-2") << 1 << 13 << "Output Mode : 3 ( Q-2 ) ";
        QTest::newRow("total, Q-1") << 0 << 12 << "Output Mode : 12 ( Q-1 ) ";
    }
    void r1CounterPairOutputLine() {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, line);
        MonitorEnv m(1, 3);
        r1Common(m);
        // 0x670 chooses channel A's kind: 1 is the batch counter and 0 the total counter,
        // following the data rows.
        m.bytes(0x670, {kind});
        m.bytes(0x55E, {0});
        // The input mode is held at 0 (up) so that only the output code varies.
        m.bytes(0x560, {code});
        QCOMPARE(StartMonitoring(), qint16(0));
        const QStringList lines = st().txtInformation_B.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(3), line);
    }

    // A function group the monitor does not know: common lines only, ticks read nothing.
    void r1UnknownFunctionGroup() {
        MonitorEnv m(1, 0);
        r1Common(m);
        // 0x606 is the first function read of every type-1 start. For group 2, startReads shows no
        // further function reads.
        m.bytes(0x606, {2});
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(st().txtInformation_A, crlf(QStringList{kType1} + kR1Common));
        // With no function lines, both channels' texts are the same type line plus the common
        // lines.
        QCOMPARE(st().txtInformation_B, st().txtInformation_A);
        const int before = m.exchanges();
        // A marker in the log text: a tick that reads nothing must also leave it unchanged.
        st().LogTexts[1] = QStringLiteral("kept");
        MonitorTick();
        // The tick makes no exchange at all for an unknown group.
        QCOMPARE(m.exchanges(), before);
        QCOMPARE(st().LogTexts[1], QStringLiteral("kept"));
    }

    void r2Timer() {
        MonitorEnv m(2, 0);
        // Range code 5 is the minute range, "1 min ~ 999999 min", as listed in r2TimeRanges.
        m.bytes(0x440, {5});
        // Output-time bytes, read from 0x448, 0x447 and 0x446 as 00 01 50, print as "0001.50 s".
        // Mode A has an output time, so the line appears.
        m.bytes(0x446, {0x50, 0x01, 0x00});
        m.bytes(0x438, {3});
        // A stale text from an earlier start. This R2 function leaves txtInformation_B empty, so
        // the start must clear it.
        st().txtInformation_B = QStringLiteral("from an earlier run");
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(st().txtInformation_A,
                 crlf(QStringList{"Type :   : Orsanti 2-S / 2-M / 2-L", "Function Selection : Timer",
                                  "Time Range : 1 min ~ 999999 min", "Time Mode : Up",
                                  "Output Mode : A : Signal ON delay 1", "Output Time : 0001.50 s",
                                  "Input Signal Width : 20 ms", "NPN / PNP Input Mode : NPN",
                                  "Key Protect Level : KP-4", ""}));
        QVERIFY(st().txtInformation_B.isEmpty());
        // Display 2 is not used by this function, so all six of its upper cells are blanks.
        QCOMPARE(st().WorkDisplay2.CharA, cells("______"));
        // Unit 3 is the minute pictogram, the same one r2TimeRanges expects for range code 5.
        QCOMPARE(st().WorkDisplay1.TimerMode, quint8(3));

        // Counting in a minute range: the unit blinks, one tick dark, one lit.
        m.bytes(0x4D2, {0x01});
        // 0x502 to 0x504 hold 56, 34, 12, read high first as 123456. The 0x99 at 0x505 is ignored.
        m.bytes(0x502, {0x56, 0x34, 0x12, 0x99});
        m.bytes(0x50A, {0x08});
        m.bytes(0x429, {0x08});
        const int before = m.exchanges();
        MonitorTick();
        // A type-2 timer tick takes eight exchanges.
        QCOMPARE(m.exchanges() - before, 8);
        const DisplayState& d1 = st().WorkDisplay1;
        QCOMPARE(d1.CharA, cells("123456"));
        QCOMPARE(d1.Week, QStringLiteral("1000100"));
        QCOMPARE(st().WorkDisplay2.Week, QStringLiteral("0000000"));
        const quint8 first = d1.TimerMode;
        MonitorTick();
        // Blinking alternates the unit between 0 and 3. Whichever tick starts dark, the two values
        // sum to 3 and one of them is 0.
        QCOMPARE(quint8(first + d1.TimerMode), quint8(3));
        QVERIFY(first == 0 || d1.TimerMode == 0);
        m.bytes(0x4D2, {0x05}); // bit 2 set: no blinking
        MonitorTick();
        // With bit 2 set, the unit stays at 3 on two consecutive ticks.
        QCOMPARE(d1.TimerMode, quint8(3));
        MonitorTick();
        QCOMPARE(d1.TimerMode, quint8(3));
        // The unused display writes no log text.
        QVERIFY(st().LogTexts[1].isEmpty());
    }

    void r2DutyRatio_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("row");
        // 0x44E and 0x44F hold the duty ratio as decimal digits, low byte first: 00 01 reads 100
        // and 50 00 reads 050. Leading cells with no digit are blanks.
        QTest::newRow("100 %") << 0x00 << 0x01 << "___100";
        QTest::newRow("50 %") << 0x50 << 0x00 << "___050";
    }
    void r2DutyRatio() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, row);
        MonitorEnv m(2, 0);
        // Output mode 9 (Z) uses both displays, so channel B repeats channel A's text and display
        // 2 joins as group 2.
        m.bytes(0x444, {9});
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(st().txtInformation_B, st().txtInformation_A);
        QCOMPARE(st().WorkDisplay2.Group, quint8(2));
        m.bytes(0x44E, {low, high});
        m.bytes(0x502, {0x56, 0x34, 0x12});
        MonitorTick();
        // Display 1's lower row shows the ratio, and display 2's upper row shows the present value
        // from 0x502.
        QCOMPARE(st().WorkDisplay1.CharB, cells(row.toLatin1().constData()));
        QCOMPARE(st().WorkDisplay2.CharA, cells("123456"));
    }

    void r2TwinTimer() {
        MonitorEnv m(2, 1);
        // 0x460 is the OFF range (code 0, hundredths of a second) and 0x462 is the ON range (code
        // 6, hours and minutes).
        m.bytes(0x460, {0, 0, 6});
        QCOMPARE(StartMonitoring(), qint16(0));
        QVERIFY(st().txtInformation_A.contains("OFF Time Range : 0.01 s ~ 9999.99 s\r\n"));
        QVERIFY(st().txtInformation_A.contains("ON Time Range : 0 h 01 min ~ 9999 h 59 min\r\n"));
        // With 1 at 0x680 the tick shows the ON phase: unit 5 and the colon position {0,2} of the
        // hours-and-minutes range. r2TimeRanges reaches the OFF range with 0 here.
        m.bytes(0x680, {1});
        m.bytes(0x800, {0});
        const int before = m.exchanges();
        MonitorTick();
        // The twin timer's tick takes ten exchanges.
        QCOMPARE(m.exchanges() - before, 10);
        const DisplayState& d1 = st().WorkDisplay1;
        QCOMPARE(d1.DPColA, (std::array<quint8, 2>{0, 2}));
        QCOMPARE(d1.TimerMode, quint8(5));
        QCOMPARE(d1.DPColB, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(d1.Group, quint8(1));
    }

    // RST1, OUT1 and OUT2 lit with RST2 dark, on both displays of the 2-stage Timer: the tick draws
    // both, lamps and digits.
    void r2TwoStageTimerLamps() {
        MonitorEnv m(2, 2);
        QCOMPARE(StartMonitoring(), qint16(0));
        m.bytes(0x502, {0x56, 0x34, 0x12});
        // 0x18 sets bits 3 and 4, lighting OUT1 and OUT2. 0x429 bit 3 lights RST1, and 0x424 bit 0
        // clear leaves RST2 dark: 1000101.
        m.bytes(0x50A, {0x18});
        m.bytes(0x429, {0x08});
        m.bytes(0x424, {0x00});
        MonitorTick();
        QVERIFY(!st().MonitorTickFailed);
        QCOMPARE(st().WorkDisplay1.Week, QStringLiteral("1000101"));
        // Each of the two picture sets must show the same lamps and digits: 123456 drawn as
        // image_1 to image_6, and key protect at level 0.
        for (const DisplaySetPictures& p : st().pictures) {
            QCOMPARE(p[image_week], QStringLiteral("image_week_1000101"));
            QCOMPARE(p[image_char_A0], QStringLiteral("image_1"));
            QCOMPARE(p[image_char_A0 + 5], QStringLiteral("image_6"));
            QCOMPARE(p[image_str_KP], QStringLiteral("image_kp_0"));
        }
    }

    void r3OneStageCounter() {
        MonitorEnv m(3, 3);
        // Output code 3 is R, the fourth name in r3OutputTimeLine's list. R has an output time, so
        // that line appears.
        m.bytes(0x6A2, {3});
        m.bytes(0x6A6, {2});
        m.bytes(0x6A8, {0x45, 0x23, 0x01});
        // Output time 1 is read from 0x6B6, 0x6B5 and 0x6B4 as 00 01 50, giving "000.150".
        m.bytes(0x6B4, {0x50, 0x01, 0x00});
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(
            st().txtInformation_A,
            crlf(QStringList{"Type :   : Orsanti 3-S / 3-M / 3-L", "Function Selection : 1-stage Counter",
                             "Input Mode : UP", "Output Mode : R", "Output Time : 000.150",
                             "Counting Speed : 30 Hz", "Input Signal Width : 20 ms",
                             "Decimal Point Position : --.--", "Prescale Value : 12.345",
                             "NPN / PNP Input Mode : NPN", "Key Protect Level : KP-1", ""}));
        // This function uses display 1 only, so channel B's text is empty and display 2 shows
        // blanks.
        QVERIFY(st().txtInformation_B.isEmpty());
        QCOMPARE(st().WorkDisplay1.DPColA, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(st().WorkDisplay2.CharB, cells("______"));

        // Present value -23456 (sign register 1), set value 000789.
        m.bytes(0x924, {0x56, 0x34, 0x12, 0x00, 0x01, 0x00});
        // The set value is read from 0x6AF, 0x6AE and 0x6AC, high first: 00 07 89 gives 000789.
        m.bytes(0x6AC, {0x89, 0x07, 0x00, 0x00});
        m.bytes(0x50C, {0x02}); // RST1 lit, RST2 dark
        m.bytes(0x50A, {0x18});
        const int before = m.exchanges();
        MonitorTick();
        // The 1-stage counter's tick takes seven exchanges.
        QCOMPARE(m.exchanges() - before, 7);
        QCOMPARE(st().WorkDisplay1.CharA, cells("-23456"));
        QCOMPARE(st().WorkDisplay1.CharB, cells("000789"));
        QCOMPARE(st().WorkDisplay1.Week, QStringLiteral("1000101"));
        QCOMPARE(st().WorkDisplay2.Week, QStringLiteral("0000000"));
        QCOMPARE(st().WorkDisplay2.CharA, cells("______"));
        // The minus takes the place of the leading space that positive log texts carry.
        QCOMPARE(st().LogTexts[0], QStringLiteral("-234.56"));
        // Both displays are drawn, display 1's lamps included.
        QCOMPARE(st().pictures[0][image_char_A0], QStringLiteral("image_98"));
        QCOMPARE(st().pictures[0][image_week], QStringLiteral("image_week_1000101"));
        // image_98 is the minus cell, and image_99 is a blank cell of the unused display.
        QCOMPARE(st().pictures[1][image_char_A0], QStringLiteral("image_99"));
        QCOMPARE(st().pictures[1][image_week], QStringLiteral("image_week_0000000"));
    }

    void r3TotalCounter() {
        // Function 5 is the total counter. Its value appears on display 2 and its text on channel
        // B.
        MonitorEnv m(3, 5);
        // Decimal point code 1 gives one decimal on the upper row, DPA {0,1}, hence " 65432.1".
        m.bytes(0x6A6, {1});
        QCOMPARE(StartMonitoring(), qint16(0));
        QCOMPARE(st().txtInformation_B,
                 QStringLiteral("Type :   : Orsanti 3-S / 3-M / 3-L\r\nFunction Selection : Total counter"));
        QCOMPARE(st().WorkDisplay2.TB, QStringLiteral("1"));
        QCOMPARE(st().WorkDisplay2.DPA, (std::array<quint8, 2>{0, 1}));
        QCOMPARE(st().WorkDisplay2.DPB, (std::array<quint8, 2>{0, 0}));
        // The twelve bytes hold two values. 0x924's 123456 goes to display 1, and 0x92A's 21 43
        // 65, read high first as 654321, goes to display 2. Both sign registers stay 0.
        m.bytes(0x924, {0x56, 0x34, 0x12, 0, 0, 0, 0x21, 0x43, 0x65, 0, 0, 0});
        // Preset digits, so the test can see the tick blank the lower row instead of leaving it
        // unchanged.
        st().WorkDisplay2.CharB = cells("123456");
        MonitorTick();
        QCOMPARE(st().WorkDisplay2.CharA, cells("654321"));
        QCOMPARE(st().WorkDisplay2.CharB, cells("______"));
        QCOMPARE(st().LogTexts[1], QStringLiteral(" 65432.1"));
    }

    void r3Tachometer_data() {
        QTest::addColumn<int>("average");
        QTest::addColumn<int>("group");
        // 0x6C0 holds the averaging code. Codes 0 and 1 put display 1 in group 1, and code 2 puts
        // it in group 0.
        QTest::newRow("average off") << 0 << 1;
        QTest::newRow("average 2") << 1 << 1;
        QTest::newRow("average 4") << 2 << 0;
    }
    void r3Tachometer() {
        QFETCH(int, average);
        QFETCH(int, group);
        // Type 4 in function 8 takes the tachometer path. startReads shows its start reading 0x432
        // twice.
        MonitorEnv m(4, 8);
        m.bytes(0x6A4, {1});
        m.bytes(0x6C0, {average});
        QCOMPARE(StartMonitoring(), qint16(0));
        QVERIFY(st().txtInformation_A.contains("Counting Speed : 10K Hz\r\n"));
        // The tachometer's text has no input-signal-width line.
        QVERIFY(!st().txtInformation_A.contains("Input Signal Width"));
        QCOMPARE(st().WorkDisplay1.Group, quint8(group));
        m.bytes(0x924, {0x56, 0x34, 0x12});
        const int before = m.exchanges();
        MonitorTick();
        // The tachometer's tick takes nine exchanges.
        QCOMPARE(m.exchanges() - before, 9);
        // Only 0x924 is written, and display 2's upper row must match display 1 cell for cell.
        QCOMPARE(st().WorkDisplay2.CharA, st().WorkDisplay1.CharA);
        QVERIFY(st().LogTexts[1].isEmpty());
    }

    // The reads of each start, in order: hexadecimal address, and "/n" for n registers. Every start
    // first tests the identity (0x400, 0x402) and reads the machine type (0x404).
    void startReads_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("address"); // a byte set before the start (0: none)
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("reads");
        // Every type-1 start ends with these reads, the ones r1Common's bytes answer. The six menu
        // bytes are fetched one register at a time.
        const QString r1Common = QStringLiteral(" 49A 54E 696/2 6F4 6F5 6F6 6F7 6F8 6F9");
        QTest::newRow("R1 timer and counter")
            << 1 << 0 << 0 << 0 << "606 45A 498 610 55E 560 554 54C 550/2" + r1Common;
        QTest::newRow("R1 timer and tachometer")
            << 1 << 1 << 0 << 0 << "606 45A 498 610 614 554 54C 612 550/2 626/2" + r1Common;
        // 0x610 = 2 names no channel-B kind, so the function reads stop right after 0x610.
        QTest::newRow("R1 channel B of no kind") << 1 << 0 << 0x610 << 2 << "606 45A 498 610" + r1Common;
        // The counter pair also reads the second counter's own decimal point (see r1BatchCounterPair).
        QTest::newRow("R1 total counter pair")
            << 1 << 2 << 0 << 0 << "606 630 670 67A 55E 560 54C 554" + r1Common;
        QTest::newRow("R1 2-stage timer") << 1 << 5 << 0 << 0 << "606 630 63A 63C" + r1Common;
        QTest::newRow("R1 tachometer pair") << 1 << 6 << 0 << 0 << "606 630 694 614 54C 612 626/2" + r1Common;
        // Group 2 stops right after reading 0x606, matching r1UnknownFunctionGroup.
        QTest::newRow("R1 function group 2") << 1 << 0 << 0x606 << 2 << "606" + r1Common;
        QTest::newRow("R2 timer, output mode A") << 2 << 0 << 0 << 0 << "432 440 442 444 446/2 434 436 438";
        // Output mode d drops the 446/2 output-time read, as r2OutputTimeLine asserts for every
        // mode.
        QTest::newRow("R2 timer, output mode d") << 2 << 0 << 0x444 << 6 << "432 440 442 444 434 436 438";
        QTest::newRow("R2 twin timer") << 2 << 1 << 0 << 0 << "432 460 462 464 466 434 436 438";
        QTest::newRow("R2 2-stage timer") << 2 << 2 << 0 << 0 << "432 480 482 484 434 436 438";
        // Function mode 3 reads only the registers common to all type-2 starts.
        QTest::newRow("R2 function mode 3") << 2 << 3 << 0 << 0 << "432 434 436 438";
        QTest::newRow("R3 1-stage counter") << 3 << 3 << 0 << 0 << "432/4 6A0/14";
        QTest::newRow("R3 dual counter") << 3 << 7 << 0 << 0 << "432/4 6A0/14 6BC";
        QTest::newRow("R3 tachometer") << 3 << 8 << 0 << 0 << "432/4 6A0/14 6BE/4";
        // Type 4 reads 0x432 once more before its function reads: singly for the twin timer, and
        // as four registers for the tachometer.
        QTest::newRow("R4 twin timer") << 4 << 1 << 0 << 0 << "432 432 460 462 464 466 434 436 438";
        QTest::newRow("R4 tachometer") << 4 << 8 << 0 << 0 << "432 432/4 6A0/14 6BE/4";
    }
    void startReads() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QString, reads);
        MonitorEnv m(type, mode);
        // Address 0 means the row writes no byte, so the start runs on the simulator's default
        // bytes.
        if (address != 0)
            m.bytes(address, {value});
        QCOMPARE(StartMonitoring(), qint16(0));
        QStringList sent;
        for (const devsim::Exchange& e : m.device->log()) {
            // ":", slave, function, address, count, LRC, each in hexadecimal.
            QCOMPARE(e.request.mid(1, 4), QByteArray("0103"));
            // Characters 5 to 8 and 9 to 12 are the address and the count in hexadecimal. A count
            // of 1 is written bare, any other as "/n".
            const int at = e.request.mid(5, 4).toInt(nullptr, 16);
            const int count = e.request.mid(9, 4).toInt(nullptr, 16);
            sent << QString::number(at, 16).toUpper() +
                        (count == 1 ? QString() : QStringLiteral("/%1").arg(count));
        }
        // The identity and type reads open every start and are added here, so each row lists only
        // what follows them.
        QCOMPARE(sent.join(QLatin1Char(' ')), "400 402 404 " + reads);
    }

    // ---- Decoders, one table each over their codes ----------------------------------------------

    // Channel B's counter: input modes 0, 1, 2 and 6 count up (present value at 0x5E0, set value at
    // 0x556, the Up pictogram), every other mode counts down (0x5E6, 0x55A, Dw); the counter pair's
    // first display follows the second counter's direction.
    void r1CounterInputMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text"); // the information lines after "Function Selection : "
        QTest::addColumn<bool>("up");
        QTest::newRow("0 command up") << 0 << "1-stage Counter|Input Mode : 0 : Command (Up)" << true;
        QTest::newRow("1 individual up") << 1 << "1-stage Counter|Input Mode : 1 : Individual (Up)" << true;
        QTest::newRow("2 quadrature up")
            << 2 << "1-stage Counter|Input Mode : 2 : Quadrature inputs (Up)" << true;
        QTest::newRow("3 command down") << 3 << "1-stage Counter|Input Mode : 3 : Command (Down)" << false;
        QTest::newRow("4 individual down")
            << 4 << "1-stage Counter|Input Mode : 4 : Individual (Down)" << false;
        QTest::newRow("5 quadrature down")
            << 5 << "1-stage Counter|Input Mode : 5 : Quadrature inputs (Down)" << false;
        QTest::newRow("6 increment") << 6 << "1-stage Counter|Input Mode : 6 : Increment" << true;
        QTest::newRow("7 decrement") << 7 << "1-stage Counter|Input Mode : 7 : Decrement" << false;
        QTest::newRow("8 beyond the list")
            << 8 << "Output Mode : 0 ( N-1 ) |Decimal Point Position : 0" << false;
    }
    void r1CounterInputMode() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(bool, up);
        // Both sub-tests get the same bytes: the mode at 0x55E and both the up and down blocks, so
        // only the direction decides which block is shown.
        const auto counterBytes = [mode](MonitorEnv& m) {
            r1Common(m);
            m.bytes(0x55E, {mode});
            // Up: present 123456, set 332211; down: present 654321, set 665544.
            m.bytes(0x5E0, {0x00, 0x00, 0x56, 0x00, 0x34, 0x12});
            m.bytes(0x5E6, {0x00, 0x00, 0x21, 0x00, 0x43, 0x65});
            // Set values take bytes 0, 2 and 3 of each four-byte block, high first: 33 22 11 for
            // up and 66 55 44 for down.
            m.bytes(0x556, {0x11, 0x00, 0x22, 0x33});
            m.bytes(0x55A, {0x44, 0x00, 0x55, 0x66});
        };
        // CountDir 1 is up and 2 is down. The direction picture's name carries the same number.
        const quint8 dir = up ? 1 : 2;
        const QString present = up ? QStringLiteral(" 123456") : QStringLiteral(" 654321");
        const char* set = up ? "332211" : "665544";
        {
            MonitorEnv m(1, 0); // timer and counter
            counterBytes(m);
            QCOMPARE(StartMonitoring(), qint16(0));
            const QStringList lines = st().txtInformation_B.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.mid(1, 2).join(QLatin1Char('|')), "Function Selection : " + text);
            QCOMPARE(st().WorkDisplay2.CountDir, dir);
            MonitorTick();
            QVERIFY(!st().MonitorTickFailed);
            QCOMPARE(st().LogTexts[1], present);
            QCOMPARE(st().WorkDisplay2.CharB, cells(set));
            QCOMPARE(st().pictures[1][image_CountDir], QStringLiteral("image_countdir_%1").arg(dir));
        }
        {
            MonitorEnv m(1, 3); // the counter pair
            counterBytes(m);
            // Kind 1 makes channel A a batch counter, as in r1BatchCounterPair.
            m.bytes(0x670, {1});
            // Cleared so that a decimal point left by an earlier test cannot shift this sub-test's
            // digits.
            st().DevCounterDecimalPoint = 0;
            QCOMPARE(StartMonitoring(), qint16(0));
            // In the pair, display 1 takes the second counter's direction as well as display 2.
            QCOMPARE(st().WorkDisplay1.CountDir, dir);
            QCOMPARE(st().WorkDisplay2.CountDir, dir);
            MonitorTick();
            QVERIFY(!st().MonitorTickFailed);
            QCOMPARE(st().LogTexts[1], present);
            QCOMPARE(st().WorkDisplay2.CharB, cells(set));
            QCOMPARE(st().pictures[0][image_CountDir], QStringLiteral("image_countdir_%1").arg(dir));
            QCOMPARE(st().pictures[1][image_CountDir], QStringLiteral("image_countdir_%1").arg(dir));
        }
    }

    // Every time range code in the three timer modes: its range line, its unit pictogram and where
    // its point or colon stands in the digits 123456, on every row that shows a time.
    void r2TimeRanges_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("timerRange");
        QTest::addColumn<QString>("twinRange"); // Twin Timer and 2-stage Timer
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("row");
        QTest::newRow("0 hundredths of a second") << 0 << "0.01 s ~ 9999.99 s"
                                                  << "0.01 s ~ 9999.99 s" << 4 << " 1234.56";
        QTest::newRow("1 tenths of a second") << 1 << "0.1 s ~ 99999.9 s"
                                              << "0.1 s ~ 99999.9 s" << 4 << " 12345.6";
        QTest::newRow("2 seconds") << 2 << "1 s ~ 999999 s"
                                   << "1 ~ 999999 s" << 4 << " 123456";
        QTest::newRow("3 minutes and seconds") << 3 << "0 min 1 s ~ 9999 min 59 s"
                                               << "0 min 01 s ~ 9999 min 59 s" << 6 << " 1234:56";
        QTest::newRow("4 tenths of a minute") << 4 << "0.1 min ~ 99999.9 min"
                                              << "0.1 min ~ 99999.9 min" << 3 << " 12345.6";
        QTest::newRow("5 minutes") << 5 << "1 min ~ 999999 min"
                                   << "1 min ~ 999999 min" << 3 << " 123456";
        QTest::newRow("6 hours and minutes") << 6 << "0 h 1 min ~ 9999 h 59 min"
                                             << "0 h 01 min ~ 9999 h 59 min" << 5 << " 1234:56";
        QTest::newRow("7 tenths of an hour") << 7 << "0.1 h ~ 99999.9 h"
                                             << "0.1 h ~ 99999.9 h" << 2 << " 12345.6";
        QTest::newRow("8 hours") << 8 << "1 h ~ 999999 h"
                                 << "1 h ~ 999999 h" << 2 << " 123456";
        QTest::newRow("9 thousandths of a second") << 9 << "0.001 s ~ 999.999 s"
                                                   << "0.001 s ~ 999.999 s" << 4 << " 123.456";
    }
    void r2TimeRanges() {
        QFETCH(int, code);
        QFETCH(QString, timerRange);
        QFETCH(QString, twinRange);
        QFETCH(int, unit);
        QFETCH(QString, row);
        // Builds the lower row's text from its point columns, points and cells, so it can be
        // compared with the row strings in the data.
        const auto lowerRow = [](const DisplayState& d) {
            QString text;
            FormatDisplayRowText(text, d.DPColB, d.DPB, d.CharB);
            return text;
        };
        const DisplayState& d1 = st().WorkDisplay1;
        const DisplayState& d2 = st().WorkDisplay2;
        // The present value at 0x502 and every set value read: 123456.
        const auto digits = [](MonitorEnv& m, std::initializer_list<int> addresses) {
            for (int a : addresses)
                m.bytes(a, {0x56, 0x34, 0x12});
        };
        for (int output : {3, 9}) { // a timer of one display; Z, on both
            MonitorEnv m(2, 0);
            // The range code under test. The output mode is written next.
            m.bytes(0x440, {code});
            m.bytes(0x444, {output});
            digits(m, {0x502, 0x44A});
            QCOMPARE(StartMonitoring(), qint16(0));
            QCOMPARE(st().txtInformation_A.split(QStringLiteral("\r\n")).value(2),
                     "Time Range : " + timerRange);
            MonitorTick();
            QVERIFY(!st().MonitorTickFailed);
            // The log text comes from display 1's upper row, the present value at 0x502.
            QCOMPARE(st().LogTexts[0], row);
            QCOMPARE(d1.TimerMode, quint8(unit));
            if (output == 9) {
                QCOMPARE(UpperRowText(d2), row);
                QCOMPARE(lowerRow(d2), row);                        // the cycle time
                QCOMPARE(d1.DPColB, (std::array<quint8, 2>{0, 0})); // the duty ratio has no point
                QCOMPARE(d1.DPB, (std::array<quint8, 2>{0, 0}));
                QCOMPARE(d2.TimerMode, quint8(unit));
            } else {
                QCOMPARE(lowerRow(d1), row);
            }
        }
        {
            MonitorEnv m(2, 1); // Twin Timer, OFF phase, group A: both rows in the OFF range
            m.bytes(0x460, {code});
            m.bytes(0x462, {code});
            // 0 at 0x680 and 0x800 selects the OFF phase and group A, so both rows use the OFF
            // range.
            m.bytes(0x680, {0});
            m.bytes(0x800, {0});
            digits(m, {0x502, 0x506});
            QCOMPARE(StartMonitoring(), qint16(0));
            const QStringList lines = st().txtInformation_A.split(QStringLiteral("\r\n"));
            // Twin ranges write the minutes or seconds with two digits, for example "0 min 01 s",
            // where the Timer writes "0 min 1 s".
            QCOMPARE(lines.value(2), "OFF Time Range : " + twinRange);
            QCOMPARE(lines.value(3), "ON Time Range : " + twinRange);
            MonitorTick();
            QVERIFY(!st().MonitorTickFailed);
            QCOMPARE(st().LogTexts[0], row);
            QCOMPARE(lowerRow(d1), row);
            QCOMPARE(d1.TimerMode, quint8(unit));
        }
        {
            MonitorEnv m(2, 2); // 2-stage Timer: both displays
            m.bytes(0x482, {code});
            // All three value blocks hold 123456, so every time row reads the same whichever block
            // feeds it.
            digits(m, {0x502, 0x486, 0x48A});
            QCOMPARE(StartMonitoring(), qint16(0));
            QCOMPARE(st().txtInformation_A.split(QStringLiteral("\r\n")).value(3),
                     "Time Range : " + twinRange);
            MonitorTick();
            QVERIFY(!st().MonitorTickFailed);
            QCOMPARE(st().LogTexts[0], row);
            QCOMPARE(lowerRow(d1), row);
            QCOMPARE(UpperRowText(d2), row);
            QCOMPARE(lowerRow(d2), row);
            QCOMPARE(d1.TimerMode, quint8(unit));
            QCOMPARE(d2.TimerMode, quint8(unit));
        }
    }

    // The lamps of an R2 device: RST1 by bit 3 of byte 0x429, RST2 by bit 0 of 0x424, OUT1 and
    // OUT2 by bits 3 and 4 of 0x50A; on both displays of the 2-stage Timer.
    void r2Lamps_data() {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("rst1");
        QTest::addColumn<int>("rst2");
        QTest::addColumn<QString>("week");
        // Week positions: RST1 is first, RST2 third, OUT1 fifth and OUT2 seventh. Every other
        // position stays 0 in every row.
        QTest::newRow("all dark") << 0x00 << 0x00 << 0x00 << "0000000";
        QTest::newRow("OUT1 alone") << 0x08 << 0x00 << 0x00 << "0000100";
        QTest::newRow("OUT2 alone") << 0x10 << 0x00 << 0x00 << "0000001";
        QTest::newRow("OUT1 and OUT2") << 0x18 << 0x00 << 0x00 << "0000101";
        QTest::newRow("RST1 alone") << 0x00 << 0x08 << 0x00 << "1000000";
        QTest::newRow("RST2 alone") << 0x00 << 0x00 << 0x01 << "0010000";
        QTest::newRow("RST1, RST2 and OUT1") << 0x08 << 0x08 << 0x01 << "1010100";
        // Every bit is set except the four lamp bits, so no lamp lights. This proves only bit 3 of
        // 0x429, bit 0 of 0x424 and bits 3 and 4 of 0x50A count.
        QTest::newRow("every other bit") << 0xE7 << 0xF7 << 0xFE << "0000000";
    }
    void r2Lamps() {
        QFETCH(int, outputs);
        QFETCH(int, rst1);
        QFETCH(int, rst2);
        QFETCH(QString, week);
        lampsOnBothDisplays(2, 2, {{0x50A, outputs}, {0x429, rst1}, {0x424, rst2}}, week);
    }

    // The lamps of an R3 device: RST1 and RST2 lit while bits 0 and 1 of 0x50C are clear, OUT1 and
    // OUT2 by bits 3 and 4 of 0x50A; on both displays of the 2-stage Counter.
    void r3Lamps_data() {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("resets");
        QTest::addColumn<QString>("week");
        // Reset bits are active low. 0x03 keeps both lamps dark, 0x02 (bit 0 clear) lights RST1,
        // and 0x01 lights RST2.
        QTest::newRow("all dark") << 0x00 << 0x03 << "0000000";
        QTest::newRow("OUT1 alone") << 0x08 << 0x03 << "0000100";
        QTest::newRow("OUT2 alone") << 0x10 << 0x03 << "0000001";
        QTest::newRow("OUT1 and OUT2") << 0x18 << 0x03 << "0000101";
        QTest::newRow("other output bits") << 0xE7 << 0x03 << "0000000";
        QTest::newRow("RST1 alone") << 0x00 << 0x02 << "1000000";
        QTest::newRow("RST2 alone") << 0x00 << 0x01 << "0010000";
        QTest::newRow("RST1 and RST2, other reset bits set") << 0x00 << 0xFC << "1010000";
        QTest::newRow("RST2 and OUT2") << 0x10 << 0x01 << "0010001";
    }
    void r3Lamps() {
        QFETCH(int, outputs);
        QFETCH(int, resets);
        QFETCH(QString, week);
        // Function 4 is the 2-stage Counter, which lights its lamps on both displays.
        lampsOnBothDisplays(3, 4, {{0x50A, outputs}, {0x50C, resets}}, week);
    }

    // The Dual Counter's display 2 shows block 0x930: each value takes the sign of its own register
    // (0x934 for the first, 0x93A for the second), read as four decimal characters, high byte first.
    void r3DualCounterSigns_data() {
        QTest::addColumn<int>("firstSign");  // the register at 0x934
        QTest::addColumn<int>("secondSign"); // the register at 0x93A
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("both plus") << 0x0000 << 0x0000 << "123456"
                                   << "654321";
        QTest::newRow("first minus") << 0x0001 << 0x0000 << "-23456"
                                     << "654321";
        QTest::newRow("second minus") << 0x0000 << 0x0001 << "123456"
                                      << "-54321";
        QTest::newRow("both minus") << 0x0001 << 0x0001 << "-23456"
                                    << "-54321";
        // Signs read high byte first as four characters. 0100 turns the value minus, while 0A00,
        // whose A is no decimal digit, reads as 0 and leaves it plus.
        QTest::newRow("second minus in its high byte") << 0x0000 << 0x0100 << "123456"
                                                       << "-54321";
        QTest::newRow("second 0A00 reads as 0") << 0x0001 << 0x0A00 << "-23456"
                                                << "654321";
    }
    void r3DualCounterSigns() {
        QFETCH(int, firstSign);
        QFETCH(int, secondSign);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        MonitorEnv m(3, 7);
        QCOMPARE(StartMonitoring(), qint16(0));
        m.bytes(0x924, {0x11, 0x11, 0x11, 0x00, 0x00, 0x00}); // display 1: 111111, no sign
        // Each value is three digit bytes, a 0x99 filler and a little-endian sign register. So the
        // second value starts at 0x936 and its sign sits at 0x93A.
        m.bytes(0x930, {0x56, 0x34, 0x12, 0x99, firstSign & 0xFF, firstSign >> 8, //
                        0x21, 0x43, 0x65, 0x99, secondSign & 0xFF, secondSign >> 8});
        MonitorTick();
        QVERIFY(!st().MonitorTickFailed);
        QCOMPARE(st().WorkDisplay1.CharA, cells("111111"));
        QCOMPARE(st().WorkDisplay2.CharA, cells(upper.toLatin1().constData()));
        QCOMPARE(st().WorkDisplay2.CharB, cells(lower.toLatin1().constData()));
        // image_98 is the minus cell. Otherwise the first cell is the plain digit, 1 for the upper
        // row and 6 for the lower.
        QCOMPARE(st().pictures[1][image_char_A0], upper.startsWith('-') ? "image_98" : "image_1");
        QCOMPARE(st().pictures[1][image_char_B0], lower.startsWith('-') ? "image_98" : "image_6");
        // Display 2's values write no log text.
        QVERIFY(st().LogTexts[1].isEmpty());
    }

    // ---- The output-time line -------------------------------------------------------------------

    // The Timer reads and shows its output time (bytes 0x448, 0x447, 0x446) in output modes A to
    // b-1 (0 to 5); d, E, F and Z (6 to 9) have none and do not read it.
    void r2OutputTimeLine_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("timed");
        QTest::newRow("0 A") << 0 << "A : Signal ON delay 1" << true;
        QTest::newRow("1 A-1") << 1 << "A-1 : Signal ON delay 2" << true;
        QTest::newRow("2 A-2") << 2 << "A-2 : Power ON delay 1" << true;
        QTest::newRow("3 A-3") << 3 << "A-3 : Power ON delay 2" << true;
        QTest::newRow("4 b") << 4 << "b : Repeat cycle 1" << true;
        QTest::newRow("5 b-1") << 5 << "b-1 : Repeat cycle 2" << true;
        QTest::newRow("6 d") << 6 << "d : Signal OFF delay" << false;
        QTest::newRow("7 E") << 7 << "E : Interval" << false;
        QTest::newRow("8 F") << 8 << "F : Cumulative" << false;
        QTest::newRow("9 Z") << 9 << "Z : ON/OFF-duty adjustable flicker" << false;
    }
    void r2OutputTimeLine() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, timed);
        MonitorEnv m(2, 0);
        m.bytes(0x444, {mode});
        // Output-time bytes, read from 0x448, 0x447 and 0x446 as 00 01 50, give "0001.50 s"
        // whenever the mode shows the line.
        m.bytes(0x446, {0x50, 0x01, 0x00});
        QCOMPARE(StartMonitoring(), qint16(0));
        const QStringList lines = st().txtInformation_A.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(4), "Output Mode : " + name);
        QCOMPARE(lines.value(5), timed ? QStringLiteral("Output Time : 0001.50 s")
                                       : QStringLiteral("Input Signal Width : 20 ms"));
        bool read = false;
        for (const devsim::Exchange& e : m.device->log())
            read = read || e.request.mid(5, 4) == "0446";
        QCOMPARE(read, timed);
    }

    // The counters show output time 1 (bytes 0x6B6, 0x6B5, 0x6B4) in output modes C to K-2 (2 to
    // 8); the 2-stage Counter shows it as "Output Time 1" in modes N to K-2 (0 to 8) and output
    // time 2 (0x6BA, 0x6B9, 0x6B8) beside display 2 in modes 2 to 8.
    void r3OutputTimeLine_data() {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("timedA");
        QTest::addColumn<bool>("timedB");
        struct Code {
            const char* name;
            bool timed;     // 2 to 8
            bool upToEight; // 0 to 8
        };
        // Twelve codes in order 0 to 11. The nine from 0 to 8 count as upToEight, and the seven
        // from 2 to 8 as timed.
        const std::array<Code, 12> codes{{{"N", false, true},
                                          {"F", false, true},
                                          {"C", true, true},
                                          {"R", true, true},
                                          {"K-1", true, true},
                                          {"P", true, true},
                                          {"Q", true, true},
                                          {"A", true, true},
                                          {"K-2", true, true},
                                          {"D", false, false},
                                          {"L", false, false},
                                          {"H", false, false}}};
        // Five functions times twelve codes make 60 rows. Only function 4 uses upToEight for
        // channel A and timed for channel B; the other functions use timed alone.
        for (int function : {3, 4, 5, 6, 7}) {
            for (int mode = 0; mode < int(codes.size()); ++mode) {
                const Code& c = codes[size_t(mode)];
                QTest::addRow("function %d, %d %s", function, mode, c.name)
                    << function << mode << QString::fromLatin1(c.name)
                    << (function == 4 ? c.upToEight : c.timed) << (function == 4 && c.timed);
            }
        }
    }
    void r3OutputTimeLine() {
        QFETCH(int, function);
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, timedA);
        QFETCH(bool, timedB);
        MonitorEnv m(3, function);
        m.bytes(0x6A2, {mode});
        // Output time 1 at 0x6B6, 0x6B5 and 0x6B4 reads 00 01 50, giving 000.150. Output time 2 at
        // 0x6BA, 0x6B9 and 0x6B8 reads 00 02 50, giving 000.250. Byte 0x6B7 lies between them.
        m.bytes(0x6B4, {0x50, 0x01, 0x00, 0x00, 0x50, 0x02, 0x00});
        QCOMPARE(StartMonitoring(), qint16(0));
        const QStringList a = st().txtInformation_A.split(QStringLiteral("\r\n"));
        const QStringList b = st().txtInformation_B.split(QStringLiteral("\r\n"));
        QCOMPARE(a.value(3), "Output Mode : " + name);
        const QString speed = QStringLiteral("Counting Speed : 30 Hz");
        switch (function) {
        case 4:
            QCOMPARE(a.value(4), timedA ? QStringLiteral("Output Time 1 : 000.150") : speed);
            QCOMPARE(b.value(3), "Output Mode : " + name);
            QCOMPARE(b.value(4), timedB ? QStringLiteral("Output Time 2 : 000.250") : speed);
            break;
        case 7: // after the counting speed
            QCOMPARE(a.value(4), speed);
            QCOMPARE(a.value(5), timedA ? QStringLiteral("Output Time : 000.150")
                                        : QStringLiteral("Input Signal Width : 20 ms"));
            // Function 7 gives both channels the same text.
            QCOMPARE(st().txtInformation_B, st().txtInformation_A);
            break;
        default:
            QCOMPARE(a.value(4), timedA ? QStringLiteral("Output Time : 000.150") : speed);
            break;
        }
    }

    // A failed read in the middle of a tick: the reads before it stay in the work record, nothing
    // is drawn, the log texts stay.
    void r3FailedTick() {
        MonitorEnv m(3, 4);
        QCOMPARE(StartMonitoring(), qint16(0));
        // A first good tick sets the drawn record, whose set value 000000 is the baseline compared
        // below.
        MonitorTick();
        st().LogTexts[0] = QStringLiteral("last");
        // A new set value of 111111, which the failing tick reads before the fault.
        m.bytes(0x6AC, {0x11, 0x11, 0x11});
        // The simulator stops answering after two more exchanges, so the tick fails partway, after
        // the set value has been read.
        m.device->faults().stopAfter = m.exchanges() + 2;
        MonitorTick();
        QVERIFY(st().MonitorTickFailed);
        QCOMPARE(st().WorkDisplay1.CharB, cells("111111"));
        QCOMPARE(st().DrawnDisplay1.CharB, cells("000000"));
        QCOMPARE(st().LogTexts[0], QStringLiteral("last"));
        // Error code 1 records the failed exchange, while no message is shown and the port stays
        // open.
        QCOMPARE(commState().LastErrorCode, 1);
        QVERIFY(m.env.messages.shown.isEmpty());
        QVERIFY(IsCommPortOpen());
    }
};

// Runs the tests without a GUI application object. The moc include supplies the Q_OBJECT code for
// this class, which is defined in the .cpp file.
QTEST_GUILESS_MAIN(TestMonitorDecoding)
#include "tst_monitor_decoding.moc"
