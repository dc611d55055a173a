// Display records as pictures and as log text.
#include "MonitorFixture.h"
#include "monitor/Display_All.h"
#include "resources/Bitmaps.h"

#include <QtTest>

using namespace kelmora;
using namespace kelmora::test;

// Checks how cell codes become the log row text and how the two display sets get their picture
// names, with each name checked against the bitmap table through HasBitmap.
class TestMonitorDisplay : public QObject {
    Q_OBJECT
private slots:
    // Every case starts from reset monitor state and hooks, so pictures and drawn displays set by
    // one case never reach the next.
    void init() {
        resetMonitorState();
        resetMonitorHooks();
    }

    // Mark codes in these rows: s1 = 1 puts a point after the fourth cell, s0 = s1 = 2 puts colons
    // after the second and fourth, p0 = 1 a point after the third and p1 = 1 one after the fifth.
    // A row not led by a minus gets a leading blank. A blank cell writes 99 and a minus past the
    // first cell writes 98, so "1-2345" becomes " 1982345". Codes 3, 7, 2 and 9 add no mark.
    void rowText_data() {
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<int>("s0");
        QTest::addColumn<int>("s1");
        QTest::addColumn<int>("p0");
        QTest::addColumn<int>("p1");
        QTest::addColumn<QString>("expected");
        QTest::newRow("point after fourth") << "123456" << 0 << 1 << 0 << 0 << " 1234.56";
        QTest::newRow("two colons") << "123456" << 2 << 2 << 0 << 0 << " 12:34:56";
        QTest::newRow("leading minus") << "-00123" << 0 << 0 << 0 << 0 << "-00123";
        QTest::newRow("blank cells") << "___123" << 0 << 0 << 0 << 0 << " 999999123";
        QTest::newRow("colon kept beside points") << "012345" << 2 << 2 << 0 << 0 << " 01:23:45";
        QTest::newRow("colon and point") << "123456" << 2 << 0 << 1 << 0 << " 12:3.456";
        QTest::newRow("both points") << "123456" << 0 << 0 << 1 << 1 << " 123.45.6";
        QTest::newRow("minus inside the row") << "1-2345" << 0 << 0 << 0 << 0 << " 1982345";
        QTest::newRow("codes without a mark") << "123456" << 3 << 7 << 2 << 9 << " 123456";
    }
    void rowText() {
        QFETCH(QString, cellText);
        QFETCH(int, s0);
        QFETCH(int, s1);
        QFETCH(int, p0);
        QFETCH(int, p1);
        QFETCH(QString, expected);
        // The text starts as "old", so the comparison shows the call replaces the whole string
        // instead of appending to it.
        QString text = QStringLiteral("old");
        FormatDisplayRowText(text, {quint8(s0), quint8(s1)}, {quint8(p0), quint8(p1)},
                             cells(cellText.toLatin1().constData()));
        QCOMPARE(text, expected);
    }

    // Clearing set 1 gives every field its dark picture and leaves set 0 as it was; indices 2 and
    // -1 lie outside the two sets and change nothing.
    void clearedSetIsDark() {
        ClearDisplaySet(1);
        const DisplaySetPictures& p = monitorState().pictures[1];
        QCOMPARE(p[image_char_A0], QStringLiteral("image_99"));
        QCOMPARE(p[image_char_B0 + 5], QStringLiteral("image_99"));
        QCOMPARE(p[image_DP_A0], QStringLiteral("image_dp_0"));
        QCOMPARE(p[image_DPCol_B1], QStringLiteral("image_dpcol_0"));
        QCOMPARE(p[image_str_OnOff], QStringLiteral("image_onoff_2"));
        QCOMPARE(p[image_week], QStringLiteral("image_week_0000000"));
        QCOMPARE(p[image_T_B], QStringLiteral("image_t_b_0"));
        // Every name the clear writes must be one the bitmap table holds, so a dark display never
        // asks for a missing picture.
        for (const QString& name : p)
            QVERIFY2(HasBitmap(name), qPrintable(name));
        QVERIFY(monitorState().pictures[0][image_week].isEmpty());
        const auto before = monitorState().pictures;
        ClearDisplaySet(2);
        ClearDisplaySet(-1);
        QCOMPARE(monitorState().pictures, before);
    }

    void drawsEveryField() {
        MonitorState& s = monitorState();
        DisplayState d;
        d.OnOff = 1;
        d.Group = 4;
        d.CountDir = 2;
        d.KP = 1;
        d.RangeMode = 2;
        d.TimerMode = 6;
        d.CharA = cells("-12345");
        d.CharB = cells("__0789");
        d.DPColA = {2, 1};
        d.DPA = {1, 0};
        d.TB = QStringLiteral("1");
        d.CharSpB = QStringLiteral("B");
        d.Week = QStringLiteral("0000101");
        s.DrawnDisplay1 = d;
        d.Week = QStringLiteral("0000000");
        s.DrawnDisplay2 = d;
        int drawn = 0;
        // The lambda holds a reference to the local count, so the connection is tied to this
        // object and ends with it when the case returns.
        QObject counter; // the count ends with this case
        QObject::connect(&monitorNews(), &MonitorNews::displaysDrawn, &counter, [&drawn] { ++drawn; });
        // One call draws display 1 into set 0 and display 2 into set 1, and emits displaysDrawn
        // once.
        DrawDisplays();
        QCOMPARE(drawn, 1);
        const DisplaySetPictures& p = s.pictures[0];
        QCOMPARE(p[image_week], QStringLiteral("image_week_0000101"));
        // The minus in "-12345" draws as picture 98 and the blank cell as 99, the same codes the
        // row text writes.
        QCOMPARE(p[image_char_A0], QStringLiteral("image_98"));
        QCOMPARE(p[image_char_B0], QStringLiteral("image_99"));
        QCOMPARE(p[image_DPCol_A0], QStringLiteral("image_dpcol_2"));
        QCOMPARE(p[image_DP_A0], QStringLiteral("image_dpcol_1")); // points use the three-dot picture
        QCOMPARE(p[image_T_B], QStringLiteral("image_t_b_1"));
        QCOMPARE(p[image_char_sp_B], QStringLiteral("image_B"));
        QCOMPARE(p[image_Group], QStringLiteral("image_group_4"));
        QCOMPARE(p[image_TimerMode], QStringLiteral("image_timermode_6"));
        for (const auto& set : s.pictures) {
            for (const QString& name : set)
                QVERIFY2(HasBitmap(name), qPrintable(name));
        }
        // Set 1 takes display 2's own lamp text, which was changed after display 1 was copied.
        QCOMPARE(s.pictures[1][image_week], QStringLiteral("image_week_0000000"));
    }

    // A lamp text without a picture (all seven lit, which no reading writes): the drawing stops there,
    // display 2 is not redrawn, and the next call starts from the beginning again.
    void missingLampPictureStopsTheDrawing() {
        MonitorState& s = monitorState();
        // Both sets start dark, so the checks below can tell which fields were drawn.
        ClearDisplaySet(0);
        ClearDisplaySet(1);
        s.DrawnDisplay1.TB = s.DrawnDisplay2.TB = QStringLiteral("0");
        s.DrawnDisplay1.CharSpB = s.DrawnDisplay2.CharSpB = QStringLiteral("99");
        s.DrawnDisplay1.CharA = cells("123456");
        s.DrawnDisplay1.Week = QStringLiteral("1111111");
        s.DrawnDisplay2.CharA = cells("654321");
        s.DrawnDisplay2.Week = QStringLiteral("0000000");
        DrawDisplays();
        // Display 1's characters are drawn before its lamps: the last cell of "123456" shows
        // image_6 although the lamp text then fails.
        QCOMPARE(s.pictures[0][image_char_A0 + 5], QStringLiteral("image_6"));
        // The lamp field keeps the dark picture it had.
        QCOMPARE(s.pictures[0][image_week], QStringLiteral("image_week_0000000"));
        // Display 2 is not drawn: its first cell stays dark instead of showing the 6 of "654321".
        QCOMPARE(s.pictures[1][image_char_A0], QStringLiteral("image_99"));
        // With a lamp text that has a picture, the next call draws display 1 and then display 2 as
        // well.
        s.DrawnDisplay1.Week = QStringLiteral("1000001");
        DrawDisplays();
        QCOMPARE(s.pictures[0][image_week], QStringLiteral("image_week_1000001"));
        QCOMPARE(s.pictures[1][image_char_A0], QStringLiteral("image_6"));
    }
};

// Runs under a core application without a GUI, which is enough because only picture names are
// compared.
QTEST_GUILESS_MAIN(TestMonitorDisplay)
#include "tst_monitor_display.moc"
