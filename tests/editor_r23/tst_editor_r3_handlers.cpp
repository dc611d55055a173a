// The R3 drop-down handlers and digit rules: the long and short output lists, the dual counter's
// addition and subtraction, the output times, the sign of the set values, the decimal point, the
// pictures, and the three mouse rules of the digit groups.
#include "tst_editor_r3_fixture.h"

#include <QTemporaryDir>

using namespace kelmora;
using namespace kelmora::test;

namespace {

// The twelve output entries, numbered 0 to 11. In the 1-stage lists the entry index equals the
// stored output byte.
const QStringList kLongOutputs{"0 : N", "1 : F", "2 : C",   "3 : R", "4 : K-1", "5 : P",
                               "6 : Q", "7 : A", "8 : K-2", "9 : D", "10 : L",  "11 : H"};
// The first eight entries, "0 : N" to "7 : A", shown for one-direction inputs. Entries 8 to 11 are
// the signed outputs, which these inputs drop.
const QStringList kShortOutputs = kLongOutputs.mid(0, 8);

// The path the panels request for a picture: the file name under the relative folder Picture/kxb/.
QString picture(const char* name) {
    return QStringLiteral("Picture/kxb/") + QLatin1String(name);
}

} // namespace

class TestEditorR3Handlers : public QObject {
    Q_OBJECT
private slots:
    void upDownInputAddsSignedOutputs();
    void oneDirectionInputDropsSignedOutputs();
    void inputWithinOneGroupKeepsTheList();
    void sameInputEntryAgain();
    void totalCounterReloadsBothPictures();
    void batchCounterInputs();
    void batchCounterBackFromTimerMode();
    void batchHandlerOutsideBatchModes_data();
    void batchHandlerOutsideBatchModes();
    void dualCounterAddAndSub();
    void dualCounterSubtractionEntries_data();
    void dualCounterSubtractionEntries();
    void dualCounterListsRebuiltOnEntry();
    void firstOutputTime();
    void firstOutputSign();
    void secondStageOutputTimes_data();
    void secondStageOutputTimes();
    void decimalPoint();
    void tachometerPicture();
    void pictureNames_data();
    void pictureNames();
    void missingPictureKeepsThePreviousOne();
    void digitRules_data();
    void digitRules();
    void signCellSequences();
    void digitCaptionsMarkChanged();
};

// Input 2 is an up/down input, so the long list returns and "3 : R" stays selected. The picture
// name is built from mode group 0, input 2 and output 3. The change flag is cleared after the
// output choice, so the flag seen at the end comes from the input choice alone.
void TestEditorR3Handlers::upDownInputAddsSignedOutputs() {
    R3PanelsFixture f;
    f.enterMode(3);
    f.panels.choose(f.list("cboOutputMode_1st_R3"), 3);
    f.changed = false;
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 2);
    QCOMPARE(f.list("cboOutputMode_1st_R3").entries(), kLongOutputs);
    QCOMPARE(f.list("cboOutputMode_1st_R3").text(), QStringLiteral("3 : R"));
    QCOMPARE(r3().InputMode_1st_R3, quint8(2));
    QCOMPARE(f.panels.requestedPicture(Panels_R3::kChannelA), picture("image_0_2_3_1.jpg"));
    QVERIFY(f.changed);
}

// Output 10 is chosen under up/down input 4, and then the input switches to 1. The list shrinks to
// eight entries and the stored output falls back to 7, the last short entry. The negative set
// value is cleared to 000000, and the picture is rebuilt with output 7.
void TestEditorR3Handlers::oneDirectionInputDropsSignedOutputs() {
    R3PanelsFixture f;
    f.enterMode(3);
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 4);
    f.panels.choose(f.list("cboOutputMode_1st_R3"), 10);
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_1st_R3"), QStringLiteral("-00123"));
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 1);
    QCOMPARE(r3().OutputMode_1st_R3, quint8(7));
    QCOMPARE(f.list("cboOutputMode_1st_R3").entries(), kShortOutputs);
    QCOMPARE(f.list("cboOutputMode_1st_R3").text(), QStringLiteral("7 : A"));
    QCOMPARE(r3().InputMode_1st_R3, quint8(1));
    QCOMPARE(f.group("lblCounterSetting_1st_R3").digits(), QStringLiteral("000000"));
    QCOMPARE(f.group("lblHoldCounter_1st_R3").displayText(), QStringLiteral("000.500"));
    QCOMPARE(f.panels.requestedPicture(Panels_R3::kChannelA), picture("image_0_1_7_1.jpg"));
}

// Inputs 2 and 3 are both up/down, so the long list and index 11 survive. The picture name writes
// input 3 as 2 and output 11 as B. Exactly one picture is requested, on channel A.
void TestEditorR3Handlers::inputWithinOneGroupKeepsTheList() {
    R3PanelsFixture f;
    f.enterMode(3);
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 2);
    f.panels.choose(f.list("cboOutputMode_1st_R3"), 11);
    f.forget();
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 3);
    QCOMPARE(f.list("cboOutputMode_1st_R3").entries(), kLongOutputs);
    QCOMPARE(f.list("cboOutputMode_1st_R3").index(), 11);
    QCOMPARE(r3().InputMode_1st_R3, quint8(3));
    QCOMPARE(f.pictures, QStringList{"A image_0_2_B_1.jpg"});
}

// The 1-stage handler does nothing at all for the stored entry; the 2-stage one stores and
// reloads its picture without marking a change.
void TestEditorR3Handlers::sameInputEntryAgain() {
    R3PanelsFixture f;
    f.enterMode(3);
    // After enterMode(3) the stored input is the default 0, so choosing entry 0 here repeats the
    // stored entry.
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 0);
    QVERIFY(!f.changed);
    QVERIFY(f.pictures.isEmpty());
    f.enterMode(4);
    f.panels.choose(f.list("cboCountInputMode_2nd_R3"), 0);
    QVERIFY(!f.changed);
    // The 2-stage counter shares picture group 0 with the 1-stage counter.
    QCOMPARE(f.pictures, QStringList{"A image_0_0_0_1.jpg"});
}

// In the total counter an input choice reloads channel A with group 0 and then channel B with
// group 1, in that order.
void TestEditorR3Handlers::totalCounterReloadsBothPictures() {
    R3PanelsFixture f;
    f.enterMode(5);
    f.panels.choose(f.list("cboCountInputMode_1st_R3"), 1);
    QCOMPARE(f.pictures, (QStringList{"A image_0_1_0_1.jpg", "B image_1_0_0_1.jpg"}));
}

// The batch counter has five inputs and starts with the short output list. Input 2 brings the long
// list and loads both pictures, with B in group 2. After output 9 under input 2, going back to
// input 0 stores 7, as the 1-stage counter does.
void TestEditorR3Handlers::batchCounterInputs() {
    R3PanelsFixture f;
    f.enterMode(6);
    QCOMPARE(f.list("cboCountInputMode_batch_R3").entries(),
             (QStringList{"0:Up", "1:Down", "2:Up / Down  A", "3:Up / Down  B", "4:Up / Down  C"}));
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), kShortOutputs);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 2);
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), kLongOutputs);
    QCOMPARE(r3().InputMode_Batch_R3, quint8(2));
    QCOMPARE(f.pictures, (QStringList{"A image_0_2_0_1.jpg", "B image_2_0_0_1.jpg"}));
    f.panels.choose(f.list("cboOutputMode_batch_R3"), 9);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 0);
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), kShortOutputs);
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(7));
}

// An R4 editor keeps the R3 bytes through a timer mode: back in the batch counter the rebuilt
// short list meets a stored up/down input; the defaults still end at eight entries and "0 : N".
void TestEditorR3Handlers::batchCounterBackFromTimerMode() {
    R3PanelsFixture f;
    f.enterMode(6);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 4);
    f.panels.choose(f.list("cboOutputMode_batch_R3"), 11);
    // Writing the mode byte directly leaves the batch bytes at input 4 and output 11. The next
    // enterMode(6) then meets them without any handler having cleared them.
    r23().FuncMode_R23 = 0;
    f.enterMode(6);
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), kShortOutputs);
    QCOMPARE(f.list("cboOutputMode_batch_R3").index(), 0);
    QCOMPARE(f.list("cboCountInputMode_batch_R3").index(), 0);
    QCOMPARE(r3().InputMode_Batch_R3, quint8(0));
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(0));
}

void TestEditorR3Handlers::batchHandlerOutsideBatchModes_data() {
    QTest::addColumn<int>("mode");
    // Modes 3, 4 and 5 and the tachometer, mode 8, are the modes outside the batch and dual
    // counters.
    for (int mode : {3, 4, 5, 8})
        QTest::addRow("mode %d", mode) << mode;
}

// Outside the batch and dual counter the handler only marks the change.
void TestEditorR3Handlers::batchHandlerOutsideBatchModes() {
    QFETCH(int, mode);
    R3PanelsFixture f;
    f.enterMode(mode);
    // The byte is set directly to a value other than the chosen entry 0, so an unchanged 3
    // afterwards shows the handler stored nothing.
    r3().InputMode_Batch_R3 = 3;
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 0);
    QCOMPARE(r3().InputMode_Batch_R3, quint8(3));
    QVERIFY(f.pictures.isEmpty());
    QVERIFY(f.changed);
}

// In the dual counter the batch input list becomes ADD and SUB.
void TestEditorR3Handlers::dualCounterAddAndSub() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    f.enterMode(7);
    QCOMPARE(f.list("cboCountInputMode_batch_R3").entries(), (QStringList{"0:ADD", "1:SUB"}));
    // The ADD output list is the long list except that its last entry, "11 : H ", carries a
    // trailing space.
    QStringList add = kLongOutputs;
    add.last() = QStringLiteral("11 : H ");
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), add);

    p.choose(f.list("cboOutputMode_batch_R3"), 10);
    DigitLabelGroup& value = f.group("lblCounterSetting_batch_1_R3");
    DigitLabelGroup& hold = f.group("lblHoldCounter_batch_R3");
    R3PanelsFixture::setDigits(value, QStringLiteral("-00500"));
    f.forget();
    // SUB leaves four entries. Entry index 0 to 3 maps to bytes 8 to 11, so index 0 stores 8. All
    // four are signed, so -00500 keeps its minus, and "0 : K-2" enables the output time at
    // 000.500.
    p.choose(f.list("cboCountInputMode_batch_R3"), 1);
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), (QStringList{"0 : K-2", "1 : D", "2 : L", "3 : H"}));
    QCOMPARE(f.list("cboOutputMode_batch_R3").index(), 0);
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(8));
    QCOMPARE(R3PanelsFixture::enabledCells(hold), QStringLiteral("1111111"));
    QCOMPARE(hold.displayText(), QStringLiteral("000.500"));
    QVERIFY(p.label(QStringLiteral("lblOutputTime_batch_R3")).enabled);
    QCOMPARE(value.digits(), QStringLiteral("-00500"));
    QCOMPARE(f.pictures.last(), QStringLiteral("A image_3_0_0_1.jpg"));
    // "0 : K-2" is a signed mode: the first cell takes the minus.
    R3PanelsFixture::setDigits(value, QStringLiteral("000500"));
    // A down release (button 2) on a first cell of 0 gives the minus, as in signCellSequences.
    p.lblMouseUp(value, 0, 2);
    QCOMPARE(value.digits(), QStringLiteral("-00500"));

    // Going back to ADD restores the twelve entries at "0 : N" and byte 0. The output time is
    // greyed at 000.000, and the set value is cleared, since 0 is unsigned.
    p.choose(f.list("cboCountInputMode_batch_R3"), 0);
    QCOMPARE(f.list("cboOutputMode_batch_R3").entries(), add);
    QCOMPARE(f.list("cboOutputMode_batch_R3").text(), QStringLiteral("0 : N"));
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(0));
    QCOMPARE(hold.displayText(), QStringLiteral("000.000"));
    QCOMPARE(R3PanelsFixture::enabledCells(hold), QStringLiteral("0000000"));
    QCOMPARE(value.digits(), QStringLiteral("000000"));
}

void TestEditorR3Handlers::dualCounterSubtractionEntries_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("hold");
    QTest::addColumn<bool>("holdEnabled");
    // The stored byte is the entry index plus 8. Only "0 : K-2" enables the output time, at
    // 000.500.
    QTest::newRow("0 : K-2") << 0 << 8 << "000.500" << true;
    QTest::newRow("1 : D") << 1 << 9 << "000.000" << false;
    QTest::newRow("2 : L") << 2 << 10 << "000.000" << false;
    QTest::newRow("3 : H") << 3 << 11 << "000.000" << false;
}

void TestEditorR3Handlers::dualCounterSubtractionEntries() {
    QFETCH(int, entry);
    QFETCH(int, stored);
    QFETCH(QString, hold);
    QFETCH(bool, holdEnabled);
    R3PanelsFixture f;
    f.enterMode(7);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 1);
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_batch_1_R3"), QStringLiteral("-12345"));
    f.panels.choose(f.list("cboOutputMode_batch_R3"), entry);
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(stored));
    QCOMPARE(f.list("cboOutputMode_batch_R3").index(), entry);
    QCOMPARE(f.group("lblHoldCounter_batch_R3").displayText(), hold);
    QCOMPARE(f.group("lblHoldCounter_batch_R3").isEnabled(3), holdEnabled);
    QCOMPARE(f.group("lblCounterSetting_batch_1_R3").digits(), QStringLiteral("-12345"));
    f.changed = false;
    // Choosing the entry that is already stored must neither mark a change nor alter the byte.
    f.panels.choose(f.list("cboOutputMode_batch_R3"), entry);
    QVERIFY(!f.changed);
    QCOMPARE(r3().OutputMode_Batch_R3, quint8(stored));
}

// Leaving for the batch counter and coming back does not restore SUB. Both lists are rebuilt at
// their first entry, and the output list has all twelve entries.
void TestEditorR3Handlers::dualCounterListsRebuiltOnEntry() {
    R3PanelsFixture f;
    f.enterMode(7);
    f.panels.choose(f.list("cboCountInputMode_batch_R3"), 1);
    f.enterMode(6);
    f.enterMode(7);
    QCOMPARE(f.list("cboCountInputMode_batch_R3").entries(), (QStringList{"0:ADD", "1:SUB"}));
    QCOMPARE(f.list("cboCountInputMode_batch_R3").index(), 0);
    QCOMPARE(f.list("cboOutputMode_batch_R3").count(), 12);
    QCOMPARE(f.list("cboOutputMode_batch_R3").text(), QStringLiteral("0 : N"));
}

void TestEditorR3Handlers::firstOutputTime() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    DigitLabelGroup& hold = f.group("lblHoldCounter_1st_R3");
    f.enterMode(3);
    // Output 2 enables the output time: all seven cells and the label turn on, and the default
    // 000.500 is shown.
    p.choose(f.list("cboOutputMode_1st_R3"), 2);
    QCOMPARE(hold.displayText(), QStringLiteral("000.500"));
    QCOMPARE(R3PanelsFixture::enabledCells(hold), QStringLiteral("1111111"));
    QVERIFY(p.label(QStringLiteral("lblOutputTime_R3_1st")).enabled);
    // Output 0 greys the time and resets it to 000.000.
    p.choose(f.list("cboOutputMode_1st_R3"), 0);
    QCOMPARE(hold.displayText(), QStringLiteral("000.000"));
    QCOMPARE(R3PanelsFixture::enabledCells(hold), QStringLiteral("0000000"));
    QVERIFY(!p.label(QStringLiteral("lblOutputTime_R3_1st")).enabled);
    p.choose(f.list("cboOutputMode_1st_R3"), 2);
    R3PanelsFixture::setDigits(hold, QStringLiteral("012340"));
    // Going from output 2 to output 5 keeps the time enabled, so the typed value survives. Its
    // digits 012340 are shown as 012.340.
    p.choose(f.list("cboOutputMode_1st_R3"), 5);
    QCOMPARE(hold.displayText(), QStringLiteral("012.340"));
    QVERIFY(hold.isEnabled(0));
}

void TestEditorR3Handlers::firstOutputSign() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    DigitLabelGroup& value = f.group("lblCounterSetting_1st_R3");
    f.enterMode(3);
    p.choose(f.list("cboCountInputMode_1st_R3"), 2);
    // Outputs 10 and 9 are both signed, so the minus survives the switch between them.
    p.choose(f.list("cboOutputMode_1st_R3"), 10);
    R3PanelsFixture::setDigits(value, QStringLiteral("-00123"));
    p.choose(f.list("cboOutputMode_1st_R3"), 9);
    QCOMPARE(value.digits(), QStringLiteral("-00123"));
    // Output 7 is unsigned, so the negative value is cleared. displayText has seven characters,
    // the six digits and the point cell.
    p.choose(f.list("cboOutputMode_1st_R3"), 7);
    QCOMPARE(value.displayText(), QStringLiteral("0000000"));
    // A positive value is left alone.
    R3PanelsFixture::setDigits(value, QStringLiteral("900123"));
    p.choose(f.list("cboOutputMode_1st_R3"), 3);
    QCOMPARE(value.digits(), QStringLiteral("900123"));
}

// Output 0 enables only the first time, at 000.000. Output 3 enables both, with only the second at
// 000.500. Output 8 shows both at 000.500, and output 9 greys both.
void TestEditorR3Handlers::secondStageOutputTimes_data() {
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("hold1");
    QTest::addColumn<bool>("hold1Enabled");
    QTest::addColumn<QString>("hold2");
    QTest::addColumn<bool>("hold2Enabled");
    QTest::newRow("0 : N") << 0 << "000.000" << true << "000.000" << false;
    QTest::newRow("3 : R") << 3 << "000.000" << true << "000.500" << true;
    QTest::newRow("8 : K-2") << 8 << "000.500" << true << "000.500" << true;
    QTest::newRow("9 : D") << 9 << "000.000" << false << "000.000" << false;
}

void TestEditorR3Handlers::secondStageOutputTimes() {
    QFETCH(int, output);
    QFETCH(QString, hold1);
    QFETCH(bool, hold1Enabled);
    QFETCH(QString, hold2);
    QFETCH(bool, hold2Enabled);
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    f.enterMode(4);
    p.choose(f.list("cboCountInputMode_2nd_R3"), 2);
    // Both set values are negative before the output choice, so the sign check below sees whether
    // that choice cleared them.
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_2nd_1_R3"), QStringLiteral("-00001"));
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_2nd_2_R3"), QStringLiteral("-00002"));
    p.choose(f.list("cboOutputMode_2nd_R3"), output);
    const DigitLabelGroup& h1 = f.group("lblHoldCounter_2nd_1_R3");
    const DigitLabelGroup& h2 = f.group("lblHoldCounter_2nd_2_R3");
    QCOMPARE(h1.displayText(), hold1);
    QCOMPARE(R3PanelsFixture::enabledCells(h1),
             QString(7, hold1Enabled ? QLatin1Char('1') : QLatin1Char('0')));
    QCOMPARE(p.label(QStringLiteral("lblOutputTime1_2nd_R3")).enabled, hold1Enabled);
    QCOMPARE(h2.displayText(), hold2);
    QCOMPARE(R3PanelsFixture::enabledCells(h2),
             QString(7, hold2Enabled ? QLatin1Char('1') : QLatin1Char('0')));
    QCOMPARE(p.label(QStringLiteral("lblOutputTime2_2nd_R3")).enabled, hold2Enabled);
    // Both set values keep their sign only in the signed modes.
    const bool signedMode = output >= 8;
    QCOMPARE(f.group("lblCounterSetting_2nd_1_R3").caption(0),
             signedMode ? QStringLiteral("-") : QStringLiteral("0"));
    QCOMPARE(f.group("lblCounterSetting_2nd_2_R3").caption(0),
             signedMode ? QStringLiteral("-") : QStringLiteral("0"));
}

void TestEditorR3Handlers::decimalPoint() {
    R3PanelsFixture f;
    Panels_R3& p = f.panels;
    // No mode chosen yet: only the byte.
    p.choose(f.list("cboDotAdj_Comm_R3"), 2);
    QCOMPARE(r3().DecimalPoint_R3, quint8(2));
    QCOMPARE(f.group("lblCounterSetting_1st_R3").displayText(), QStringLiteral("0000000"));

    f.enterMode(4);
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_2nd_1_R3"), QStringLiteral("123456"));
    // With two places the value 123456 shows as 1234.56, while its digits stay 123456, so the
    // point is added only when shown. Value 2 shows 0000.00, with its point cell enabled and bold.
    // The 1-stage group, which is not in this mode, is left unpointed.
    p.choose(f.list("cboDotAdj_Comm_R3"), 2);
    QCOMPARE(f.group("lblCounterSetting_2nd_1_R3").displayText(), QStringLiteral("1234.56"));
    QCOMPARE(f.group("lblCounterSetting_2nd_1_R3").digits(), QStringLiteral("123456"));
    QCOMPARE(f.group("lblCounterSetting_2nd_2_R3").displayText(), QStringLiteral("0000.00"));
    QVERIFY(f.group("lblCounterSetting_2nd_2_R3").isEnabled(6) &&
            f.group("lblCounterSetting_2nd_2_R3").pointBold());
    QCOMPARE(f.group("lblCounterSetting_1st_R3").displayText(), QStringLiteral("0000000"));

    f.enterMode(6);
    // In the batch counter only value 1 takes the point, so with three places it shows 000.000
    // while value 2 stays at 0000000.
    p.choose(f.list("cboDotAdj_Comm_R3"), 3);
    QCOMPARE(f.group("lblCounterSetting_batch_1_R3").displayText(), QStringLiteral("000.000"));
    QCOMPARE(f.group("lblCounterSetting_batch_2_R3").displayText(), QStringLiteral("0000000"));

    // The sign stays where it is, and so does the rule of the first cell.
    f.enterMode(3);
    p.choose(f.list("cboCountInputMode_1st_R3"), 2);
    p.choose(f.list("cboOutputMode_1st_R3"), 8);
    R3PanelsFixture::setDigits(f.group("lblCounterSetting_1st_R3"), QStringLiteral("-00150"));
    p.choose(f.list("cboDotAdj_Comm_R3"), 2);
    // With two places -00150 shows as -001.50, and the minus stays in the first cell.
    QCOMPARE(f.group("lblCounterSetting_1st_R3").displayText(), QStringLiteral("-001.50"));
    QCOMPARE(f.group("lblCounterSetting_1st_R3").digits(), QStringLiteral("-00150"));
    // An up release on the minus gives 0, as in the "-", "0" step of signCellSequences.
    p.lblMouseUp(f.group("lblCounterSetting_1st_R3"), 0, 1);
    QCOMPARE(f.group("lblCounterSetting_1st_R3").caption(0), QStringLiteral("0"));
}

void TestEditorR3Handlers::tachometerPicture() {
    R3PanelsFixture f;
    f.enterMode(8);
    // In the tachometer the output goes to the frequency byte, and the picture uses group 4.
    f.panels.choose(f.list("cboOutputMode_freq_R3"), 2);
    QCOMPARE(r3().OutputMode_Freq_R3, quint8(2));
    QCOMPARE(f.panels.requestedPicture(Panels_R3::kChannelA), picture("image_4_0_2_1.jpg"));
}

// The names read image_<group>_<input>_<output>_1.jpg. Modes 3 and 4 give group 0, and modes 5 to
// 8 give groups 1 to 4. Inputs 2 to 4 all give 2. Outputs 10 and 11 give A and B. For modes 5 and
// 6 this function gives the names seen on channel B.
void TestEditorR3Handlers::pictureNames_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("file");
    QTest::newRow("1-stage") << 3 << 0 << 0 << "image_0_0_0_1.jpg";
    QTest::newRow("2-stage as 1-stage") << 4 << 1 << 6 << "image_0_1_6_1.jpg";
    QTest::newRow("up/down 3 as 2, output 11") << 3 << 4 << 11 << "image_0_2_B_1.jpg";
    QTest::newRow("output 10") << 4 << 3 << 10 << "image_0_2_A_1.jpg";
    QTest::newRow("total B") << 5 << 0 << 0 << "image_1_0_0_1.jpg";
    QTest::newRow("batch B") << 6 << 0 << 0 << "image_2_0_0_1.jpg";
    QTest::newRow("dual") << 7 << 0 << 0 << "image_3_0_0_1.jpg";
    QTest::newRow("tachometer") << 8 << 0 << 3 << "image_4_0_3_1.jpg";
}

void TestEditorR3Handlers::pictureNames() {
    QFETCH(int, mode);
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(QString, file);
    QCOMPARE(Panels_R3::outputPictureFile(quint8(mode), quint8(input), quint8(output)),
             QStringLiteral("Picture/kxb/") + file);
}

// A temporary folder, set as KELMORA_HOME, holds only the 4x3 picture for tachometer output 0.
void TestEditorR3Handlers::missingPictureKeepsThePreviousOne() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Picture/kxb")));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(home.filePath(QStringLiteral("Picture/kxb/image_4_0_0_1.jpg")), "JPG"));
    qputenv("KELMORA_HOME", home.path().toUtf8());
    {
        R3PanelsFixture f;
        f.panels.ShowOutputPicture_R3(8, 0, 0, 0);
        QCOMPARE(f.panels.shownPictureFile(Panels_R3::kChannelA), picture("image_4_0_0_1.jpg"));
        // Output 1 has no file. The request is recorded, but the shown file and image stay those
        // of output 0, and channel B shows nothing.
        f.panels.ShowOutputPicture_R3(8, 0, 1, 0);
        QCOMPARE(f.panels.requestedPicture(Panels_R3::kChannelA), picture("image_4_0_1_1.jpg"));
        QCOMPARE(f.panels.shownPictureFile(Panels_R3::kChannelA), picture("image_4_0_0_1.jpg"));
        QCOMPARE(f.panels.picture(Panels_R3::kChannelA).size(), QSize(4, 3));
        QVERIFY(f.panels.shownPictureFile(Panels_R3::kChannelB).isEmpty());
    }
    qunsetenv("KELMORA_HOME");
}

// Each row sets one group's digits and releases one cell. Button 1 steps a digit up and button 2
// steps it down, while 4, the middle button, changes nothing. The rows cover plain wrapping, the
// point cell, the sign cell under signed bytes 8 to 11 and unsigned bytes below 8, and groups that
// must never become all zeros.
void TestEditorR3Handlers::digitRules_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("byte"); // the output byte set first: "1st", "2nd", "batch" or none
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("reachable"); // every cell enabled first (else the defaults' states)

    // Plain digits: each wraps by itself.
    QTest::newRow("9 up wraps, no carry") << "lblCounterSetting_freq_1_R3"
                                          << "" << 0 << "000019" << 5 << 1 << "000010" << true;
    QTest::newRow("0 down wraps") << "lblCounterSetting_freq_2_R3"
                                  << "" << 0 << "000000" << 0 << 2 << "900000" << true;
    QTest::newRow("batch value takes no sign") << "lblCounterSetting_batch_2_R3"
                                               << "batch" << 8 << "900000" << 0 << 1 << "000000" << true;
    QTest::newRow("startup time may be zero") << "lblDelay2StartTime_freq_R3"
                                              << "" << 0 << "000001" << 5 << 2 << "000000" << true;
    QTest::newRow("middle button") << "lblCounterSetting_1st_R3"
                                   << "1st" << 8 << "100000" << 0 << 4 << "100000" << true;
    QTest::newRow("point cell") << "lblHoldCounter_1st_R3"
                                << "" << 0 << "000100" << 6 << 1 << "000100" << true;
    QTest::newRow("prescale point cell") << "lblMagnification_Comm_R3"
                                         << "" << 0 << "001000" << 6 << 2 << "001000" << true;
    // The sign cell.
    QTest::newRow("unsigned: 9 up is 0") << "lblCounterSetting_1st_R3"
                                         << "1st" << 7 << "900000" << 0 << 1 << "000000" << true;
    QTest::newRow("unsigned: 0 down is 9") << "lblCounterSetting_1st_R3"
                                           << "1st" << 7 << "000000" << 0 << 2 << "900000" << true;
    QTest::newRow("minus from a file, up") << "lblCounterSetting_1st_R3"
                                           << "1st" << 7 << "-00000" << 0 << 1 << "100000" << true;
    QTest::newRow("minus from a file, down") << "lblCounterSetting_1st_R3"
                                             << "1st" << 7 << "-00000" << 0 << 2 << "900000" << true;
    QTest::newRow("minus stays while digits step") << "lblCounterSetting_1st_R3"
                                                   << "1st" << 8 << "-00000" << 3 << 1 << "-00100" << true;
    QTest::newRow("2-stage value 2 at 9 : D") << "lblCounterSetting_2nd_2_R3"
                                              << "2nd" << 9 << "900000" << 0 << 1 << "-00000" << true;
    QTest::newRow("2-stage value 1 at 7 : A") << "lblCounterSetting_2nd_1_R3"
                                              << "2nd" << 7 << "900000" << 0 << 1 << "000000" << true;
    QTest::newRow("batch value 1 at 11 : H") << "lblCounterSetting_batch_1_R3"
                                             << "batch" << 11 << "000000" << 0 << 2 << "-00000" << true;
    // Never all zeros.
    QTest::newRow("prescale 1 stays") << "lblMagnification_Comm_R3"
                                      << "" << 0 << "001000" << 2 << 2 << "001000" << true;
    QTest::newRow("prescale 1 up") << "lblMagnification_Comm_R3"
                                   << "" << 0 << "001000" << 2 << 1 << "002000" << true;
    QTest::newRow("prescale other digit down") << "lblMagnification_Comm_R3"
                                               << "" << 0 << "001000" << 3 << 2 << "001900" << true;
    QTest::newRow("auto-zero 9 stays") << "lblAuto2ZeroTime_freq_R3"
                                       << "" << 0 << "000009" << 5 << 1 << "000009" << true;
    QTest::newRow("auto-zero 9 down") << "lblAuto2ZeroTime_freq_R3"
                                      << "" << 0 << "000009" << 5 << 2 << "000008" << true;
    QTest::newRow("another digit is set") << "lblHoldCounter_batch_R3"
                                          << "" << 0 << "000011" << 5 << 2 << "000010" << true;
    // Starting from all zeros, either step gives a non-zero value, so the release goes through.
    QTest::newRow("all zeros, up") << "lblHoldCounter_2nd_2_R3"
                                   << "" << 0 << "000000" << 3 << 1 << "000100" << true;
    QTest::newRow("all zeros, down") << "lblHoldCounter_1st_R3"
                                     << "" << 0 << "000000" << 3 << 2 << "000900" << true;
    // Whether the first 2-stage time may reach zero depends on the output byte: it may under 7 and
    // may not under 8.
    QTest::newRow("output time 1 at 7 : A may be zero")
        << "lblHoldCounter_2nd_1_R3"
        << "2nd" << 7 << "000001" << 5 << 2 << "000000" << true;
    QTest::newRow("output time 1 at 8 : K-2 stays") << "lblHoldCounter_2nd_1_R3"
                                                    << "2nd" << 8 << "000001" << 5 << 2 << "000001" << true;
    // Greyed cells take no release, but the scan still reads them.
    QTest::newRow("auto-zero greyed cell") << "lblAuto2ZeroTime_freq_R3"
                                           << "" << 0 << "009999" << 0 << 1 << "009999" << false;
    QTest::newRow("greyed digit counts as set") << "lblAuto2ZeroTime_freq_R3"
                                                << "" << 0 << "010001" << 5 << 2 << "010000" << false;
}

void TestEditorR3Handlers::digitRules() {
    QFETCH(QString, group);
    QFETCH(QString, byte);
    QFETCH(int, value);
    QFETCH(QString, start);
    QFETCH(int, cell);
    QFETCH(int, button);
    QFETCH(QString, result);
    QFETCH(bool, reachable);
    R3PanelsFixture f;
    DigitLabelGroup& g = *f.panels.digitGroup(group);
    // Rows marked reachable enable every cell first, so a greyed default cell cannot hide the rule
    // under test.
    if (reachable)
        g.setAllEnabled(true);
    // The digits are set before the output byte is written directly. No handler runs, so the byte
    // cannot change the start value.
    R3PanelsFixture::setDigits(g, start);
    if (byte == QLatin1String("1st"))
        r3().OutputMode_1st_R3 = quint8(value);
    else if (byte == QLatin1String("2nd"))
        r3().OutputMode_2nd_R3 = quint8(value);
    else if (byte == QLatin1String("batch"))
        r3().OutputMode_Batch_R3 = quint8(value);
    f.panels.lblMouseUp(g, cell, button);
    QCOMPARE(g.digits(), result);
    // After any release the point cell must read either a point or 0.
    QVERIFY(g.caption(6) == QLatin1String(".") || g.caption(6) == QLatin1String("0"));
}

void TestEditorR3Handlers::signCellSequences() {
    R3PanelsFixture f;
    DigitLabelGroup& g = f.group("lblCounterSetting_1st_R3");
    // Byte 8 is signed, so the first cell's cycle includes the minus.
    r3().OutputMode_1st_R3 = 8;
    const auto run = [&](const char* from, int button) {
        g.setCaption(0, QString::fromLatin1(from));
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            f.panels.lblMouseUp(g, 0, button);
            seen << g.caption(0);
        }
        return seen;
    };
    // Up from 8 runs 9, minus, 0, 1, so the minus sits between 9 and 0 in the cycle. Down from 1
    // runs the same cycle backwards.
    QCOMPARE(run("8", 1), (QStringList{"9", "-", "0", "1"}));
    QCOMPARE(run("1", 2), (QStringList{"0", "-", "9", "8"}));
}

// Every caption change marks the settings changed, also a release that keeps the digit.
void TestEditorR3Handlers::digitCaptionsMarkChanged() {
    R3PanelsFixture f;
    DigitLabelGroup& g = f.group("lblAuto2ZeroTime_freq_R3");
    R3PanelsFixture::setDigits(g, QStringLiteral("000009"));
    f.changed = false;
    // Stepping 9 up would make all zeros, so the digit stays 9, yet the release still marks the
    // change.
    f.panels.lblMouseUp(g, 5, 1);
    QCOMPARE(g.digits(), QStringLiteral("000009"));
    QVERIFY(f.changed);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEditorR3Handlers)
#include "tst_editor_r3_handlers.moc"
