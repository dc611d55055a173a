// The drop-down and digit-group states every editor is made of, and the change batch of its commands.
#include "model/ChangeBatch.h"
#include "model/DigitLabelGroup.h"
#include "model/DropDown.h"

#include <QtTest>

using namespace kelmora;

namespace {

// Fills the digit cells 0 to 5 with one character each; cell 6, the point cell, keeps its starting
// caption.
DigitLabelGroup digitsGroup(const QString& digits) {
    DigitLabelGroup g;
    for (int i = 0; i < 6; ++i)
        g.setCaption(i, digits.mid(i, 1));
    return g;
}

// A model that counts its change notices.
class CountingModel final : public ChangeBatching {
public:
    // Counts each call of emitChanged, so the test sees when a batch delivers its notice.
    int notices = 0;
    using ChangeBatching::markDirty;

private:
    void emitChanged() override { ++notices; }
};

} // namespace

class TestModelTypes : public QObject {
    Q_OBJECT
private slots:
    void dropDownRunsHandlerOnEveryProgramChoice();
    void dropDownRefillAndRange();
    void mouseRule_data();
    void mouseRule();
    void sameCaptionIsNoChange();
    void decimalLayouts_data();
    void decimalLayouts();
    void decimalLayoutOutOfRangeChangesNothing();
    void nestedBatchesNotifyOnceAtTheOuterEnd();
};

void TestModelTypes::dropDownRunsHandlerOnEveryProgramChoice() {
    DropDown d;
    int clicks = 0;
    d.onClick = [&] { ++clicks; };
    d.setEntries({"a", "b", "c"});
    // Filling the list chooses no entry and does not run onClick.
    QCOMPARE(d.index(), -1);
    QCOMPARE(clicks, 0);
    QVERIFY(d.setIndex(1));
    QVERIFY(d.setIndex(1)); // the same entry again still runs the handler
    QCOMPARE(clicks, 2);
    QCOMPARE(d.text(), QStringLiteral("b"));
    // Choosing -1 succeeds, empties the text and does not run the handler.
    QVERIFY(d.setIndex(-1));
    QCOMPARE(clicks, 2);
    QCOMPARE(d.text(), QString());
}

void TestModelTypes::dropDownRefillAndRange() {
    DropDown d;
    int clicks = 0;
    d.onClick = [&] { ++clicks; };
    d.setEntries({"a", "b"});
    QVERIFY(d.setIndex(1));
    QVERIFY(!d.setIndex(2)); // past the end
    QVERIFY(!d.setIndex(-2));
    // Refused indexes return false and leave the choice at 1.
    QCOMPARE(d.index(), 1);
    d.setEntries({"x"}); // refilling chooses nothing and runs nothing
    QCOMPARE(d.index(), -1);
    d.addItem("y");
    QCOMPARE(d.count(), 2);
    d.clear();
    QCOMPARE(d.index(), -1);
    // Only the single valid program choice ran the handler; refilling, addItem and clear ran none.
    QCOMPARE(clicks, 1);
}

void TestModelTypes::mouseRule_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");
    // Button 1 counts a digit up and button 2 down, each wrapping within its own cell without
    // carry; button 4, the point cell 6 and a disabled cell change nothing and report no change.
    QTest::newRow("left counts up") << "123456" << 2 << 1 << true << "124456" << 1;
    QTest::newRow("left wraps 9, no carry") << "199999" << 5 << 1 << true << "199990" << 1;
    QTest::newRow("right counts down") << "123456" << 0 << 2 << true << "023456" << 1;
    QTest::newRow("right wraps 0") << "100000" << 3 << 2 << true << "100900" << 1;
    QTest::newRow("middle does nothing") << "123456" << 1 << 4 << true << "123456" << 0;
    QTest::newRow("point cell does nothing") << "123456" << 6 << 1 << true << "123456" << 0;
    QTest::newRow("disabled cell does nothing") << "123456" << 0 << 1 << false << "123456" << 0;
    // A non-digit is read as 0, so up gives 1 and down gives 9.
    QTest::newRow("non-digit counts as 0, up") << "1X3456" << 1 << 1 << true << "113456" << 1;
    QTest::newRow("non-digit counts as 0, down") << "1X3456" << 1 << 2 << true << "193456" << 1;
}

void TestModelTypes::mouseRule() {
    QFETCH(QString, before);
    QFETCH(int, cell);
    QFETCH(int, button);
    QFETCH(bool, enabled);
    QFETCH(QString, after);
    QFETCH(int, changes);
    DigitLabelGroup g = digitsGroup(before);
    g.setEnabled(cell, enabled);
    int changed = 0;
    // onCaptionChange fires once for each cell whose caption actually changes.
    g.onCaptionChange = [&](int) { ++changed; };
    g.mouseUp(cell, button);
    QCOMPARE(g.digits(), after);
    QCOMPARE(changed, changes);
}

void TestModelTypes::sameCaptionIsNoChange() {
    DigitLabelGroup g = digitsGroup("123456");
    QList<int> changed;
    g.onCaptionChange = [&](int cell) { changed << cell; };
    g.setCaption(0, "1");
    // Cell 6 already shows "0", so setting it again is no change.
    g.setCaption(6, "0");
    QVERIFY(changed.isEmpty());
    ArrangeDecimalPointLabels(2, g); // the point cell turning into "." is a change
    QCOMPARE(changed, QList<int>{6});
}

void TestModelTypes::decimalLayouts_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("pointEnabled");
    // With no decimals the point cell shows "0" ahead of the digits, disabled and not bold;
    // otherwise the point sits before the last n digits, enabled and bold.
    QTest::newRow("0") << 0 << "0123456" << false;
    QTest::newRow("1") << 1 << "12345.6" << true;
    QTest::newRow("2") << 2 << "1234.56" << true;
    QTest::newRow("3") << 3 << "123.456" << true;
}

void TestModelTypes::decimalLayouts() {
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(bool, pointEnabled);
    DigitLabelGroup g = digitsGroup("123456");
    ArrangeDecimalPointLabels(3, g); // from another layout first: only the count decides
    ArrangeDecimalPointLabels(static_cast<unsigned char>(decimals), g);
    QCOMPARE(g.displayText(), shown);
    QCOMPARE(g.isEnabled(6), pointEnabled);
    QCOMPARE(g.pointBold(), pointEnabled);
    // The digits themselves are the same in every layout.
    QCOMPARE(g.digits(), QStringLiteral("123456"));
}

void TestModelTypes::decimalLayoutOutOfRangeChangesNothing() {
    DigitLabelGroup g = digitsGroup("123456");
    ArrangeDecimalPointLabels(2, g);
    int notified = 0;
    g.onChanged = [&] { ++notified; };
    // Counts above 3 leave the layout and onChanged untouched.
    ArrangeDecimalPointLabels(4, g);
    ArrangeDecimalPointLabels(255, g);
    QCOMPARE(notified, 0);
    QCOMPARE(g.displayText(), QStringLiteral("1234.56"));
}

// A command that runs another (a mode command running list handlers) redraws once, at its own end.
void TestModelTypes::nestedBatchesNotifyOnceAtTheOuterEnd() {
    CountingModel m;
    // notify outside a batch calls emitChanged at once.
    m.notify(); // outside a batch: told at once
    QCOMPARE(m.notices, 1);
    m.notices = 0;
    {
        ChangeBatch outer(m);
        {
            ChangeBatch inner(m);
            m.notify();
            m.notify();
        }
        QCOMPARE(m.notices, 0); // the inner end tells nothing
        {
            ChangeBatch quiet(m); // an inner batch with no change
        }
        m.notify();
        QCOMPARE(m.notices, 0);
    }
    // Three notify calls inside the outer batch give a single notice at its end.
    QCOMPARE(m.notices, 1);
    {
        ChangeBatch outer(m);
        ChangeBatch inner(m);
    }
    QCOMPARE(m.notices, 1); // no change, no notice
    {
        ChangeBatch outer(m);
        {
            ChangeBatch inner(m);
            // markDirty records a change without notify; the outer batch still ends with a notice.
            m.markDirty();
        }
    }
    QCOMPARE(m.notices, 2); // a batch marked dirty ends with a notice
}

QTEST_GUILESS_MAIN(TestModelTypes)
#include "tst_model_types.moc"
