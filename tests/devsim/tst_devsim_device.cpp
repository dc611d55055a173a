// The simulated device in-process: framing, the two functions, identity, faults, dump, command line.
#include <QTest>

#include "devsim/Device.h"
#include "devsim/Options.h"

using devsim::Device;
using devsim::Faults;

Q_DECLARE_METATYPE(devsim::Faults)

namespace {

// A well-formed frame for the bytes written as hex digits.
QByteArray f(const char* hex) {
    // Builds a complete ASCII frame (colon, hex digits, LRC, CR LF) from the raw bytes, using the
    // framing code under test. Tests that need an LRC worked out independently give the frame text
    // literally instead.
    return devsim::asciiFrame(QByteArray::fromHex(hex));
}

// An empty array. It stands for an exchange where the device sends nothing; exchangeAll compares
// it both with the reply bytes and with the log entry's reply.
const QByteArray kNone; // no reply

// Memory that tells byte order and address wrapping apart.
void loadFixture(Device& d) {
    // Registers are read from byte addresses, with the low byte at the lower address. With these
    // four bytes, a two-register read at 0x101 must give 0x3412 then 0x7856. Any big-endian or
    // word-aligned reading would give different values.
    d.setByte(0x101, 0x12);
    d.setByte(0x102, 0x34);
    d.setByte(0x103, 0x56);
    d.setByte(0x104, 0x78);
    // 0xFFFF and 0x0000 hold different values, so a register read at 0xFFFF shows whether its high
    // byte wraps to address 0 (0xCDAB) or not.
    d.setByte(0xFFFF, 0xAB);
    d.setByte(0x0000, 0xCD);
}

// Feeds each request on its own; checks the replies and that the log holds them as sent.
void exchangeAll(Device& d, const QByteArrayList& requests, const QByteArrayList& expected,
                 int expectedDelay = 0) {
    // A mismatch here would make the loop index out of range in expected.
    QCOMPARE(requests.size(), expected.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        // Each request goes in as its own feed call, so every call may produce at most one reply.
        // An empty reply list counts as the empty kNone reply.
        const std::vector<devsim::Reply> replies = d.feed(requests[i]);
        const QByteArray got = replies.empty() ? QByteArray() : replies.front().bytes;
        QVERIFY(replies.size() <= 1);
        QCOMPARE(got, expected[i]);
        // The delay is only checked when something was sent. Rows with no reply can therefore
        // share one expectedDelay with the rows that answer.
        if (!replies.empty())
            QCOMPARE(replies.front().delayMs, expectedDelay);
        // The log grows by one entry per complete frame, even one left unanswered. Its entries
        // keep the request bytes as they arrived, including any leading noise.
        QCOMPARE(d.log().size(), i + 1);
        QCOMPARE(d.log()[i].request, requests[i]);
        QCOMPARE(d.log()[i].reply, expected[i]);
    }
}

} // namespace

class TestDevsimDevice : public QObject {
    Q_OBJECT
private slots:
    void asciiFrameMatchesKnownFrames_data();
    void asciiFrameMatchesKnownFrames();
    void exchanges_data();
    void exchanges();
    void frameSplitAnywhereIsAnsweredOnce();
    void framesInOneChunkAreAnsweredInOrder();
    void noiseWithoutLineFeedIsBounded();
    void faults_data();
    void r1FunctionModes_data();
    void r1FunctionModes();
    void faults();
    void identity_data();
    void identity();
    void dumpHoldsMemoryAndExchanges();
    void logKeptOnlyWhenAsked();
    void parseNumber_data();
    void parseNumber();
    void optionsRejected_data();
    void optionsRejected();
    void optionsAccepted();
};

void TestDevsimDevice::asciiFrameMatchesKnownFrames_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("frame");
    // The LRC is the two's complement of the byte sum. Here 01+03+04+04+00+01 = 0x0D, and 0x100 -
    // 0x0D = 0xF3.
    QTest::newRow("read 0x404") << QByteArray::fromHex("010304040001") << QByteArray(":010304040001F3\r\n");
    QTest::newRow("write 0x4E0") << QByteArray::fromHex("010604E00000") << QByteArray(":010604E0000015\r\n");
    QTest::newRow("command") << QByteArray::fromHex("01DD00000000") << QByteArray(":01DD0000000022\r\n");
    QTest::newRow("read reply") << QByteArray::fromHex("0103020123") << QByteArray(":0103020123D6\r\n");
    // FF+01 sums to 0x100, which is 0 modulo 256. The LRC must then be 00, not a three-digit 100.
    QTest::newRow("sum is 256") << QByteArray::fromHex("FF01") << QByteArray(":FF0100\r\n");
}

void TestDevsimDevice::asciiFrameMatchesKnownFrames() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, frame);
    QCOMPARE(devsim::asciiFrame(bytes), frame);
}

void TestDevsimDevice::exchanges_data() {
    QTest::addColumn<QByteArrayList>("requests");
    QTest::addColumn<QByteArrayList>("replies");
    QTest::addColumn<int>("commands");

    // Reading register 0x404 of a default device returns 0x010A. The reply sends the high byte
    // first (01 0A), while memory holds 0A at 0x404 and 01 at 0x405.
    QTest::newRow("identity word") << QByteArrayList{f("010304040001")} << QByteArrayList{f("010302010A")}
                                   << 0;
    QTest::newRow("odd start: low byte at the lower address")
        << QByteArrayList{f("010301010002")} << QByteArrayList{f("01030434127856")} << 0;
    // The register at 0xFFFF takes its low byte 0xAB from 0xFFFF and its high byte 0xCD from
    // 0x0000, so the reply data is CD AB.
    QTest::newRow("addresses wrap at 65536")
        << QByteArrayList{f("0103FFFF0001")} << QByteArrayList{f("010302CDAB")} << 0;
    // 127 registers (0x7F) is the largest count accepted. The byte count is 0xFE = 254, followed
    // by 254 zero bytes written as 508 hex digits.
    QTest::newRow("127 registers") << QByteArrayList{f("01030200007F")}
                                   << QByteArrayList{f("0103FE" + QByteArray(254 * 2, '0'))} << 0;
    // Writing 0xBEEF to 0x201 stores EF at 0x201 and BE at 0x202. Reading two registers from 0x200
    // then gives 0xEF00 (bytes 0x200–0x201) and 0x00BE (bytes 0x202–0x203).
    QTest::newRow("write odd address, read back around it")
        << QByteArrayList{f("01060201BEEF"), f("010302000002")}
        << QByteArrayList{f("01060201BEEF"), f("010304EF0000BE")} << 0;
    // Counts outside 1..127 and short read requests get exception 03 (function 0x83). 0x0101 is
    // rejected as well, which shows the count is not cut to its low byte, where it would be 1.
    QTest::newRow("count 0") << QByteArrayList{f("010304040000")} << QByteArrayList{f("018303")} << 0;
    QTest::newRow("count 128") << QByteArrayList{f("010304040080")} << QByteArrayList{f("018303")} << 0;
    QTest::newRow("count 0x0101") << QByteArrayList{f("010304040101")} << QByteArrayList{f("018303")} << 0;
    QTest::newRow("read request too short")
        << QByteArrayList{f("0103040400")} << QByteArrayList{f("018303")} << 0;
    // Functions other than 03, 06 and 0xDD get exception 01, with the function's top bit set: 0x10
    // becomes 0x90 and 0x04 becomes 0x84.
    QTest::newRow("function 0x10") << QByteArrayList{f("01100404000102FFFF")} << QByteArrayList{f("019001")}
                                   << 0;
    QTest::newRow("function 0x04") << QByteArrayList{f("010404040001")} << QByteArrayList{f("018401")} << 0;
    // Function 0xDD is never answered; it only raises commandCount, here once per frame.
    QTest::newRow("command taken silently")
        << QByteArrayList{f("01DD00000000"), f("01DD00000000")} << QByteArrayList{kNone, kNone} << 2;
    // Frames for slave 2 are neither answered nor acted on. The closing read of 0x200 still
    // returns 0, and the 0xDD frame for slave 2 does not count as a command.
    QTest::newRow("other slave: no reply, no write")
        << QByteArrayList{f("020304040001"), f("020602000001"), f("02DD00000000"), f("010302000001")}
        << QByteArrayList{kNone, kNone, kNone, f("0103020000")} << 0;
    // Slave 0 gets no reply, and its write does not land either, as the following read of 0 shows.
    QTest::newRow("broadcast: no reply, no write") << QByteArrayList{f("000602000001"), f("010302000001")}
                                                   << QByteArrayList{kNone, f("0103020000")} << 0;
    // Same request as the identity read, with its LRC off by one (F4 instead of F3). The frame is
    // dropped, and the device still takes the next good frame.
    QTest::newRow("bad LRC ignored, next frame answered")
        << QByteArrayList{":010304040001F4\r\n", f("010304040001")} << QByteArrayList{kNone, f("010302010A")}
        << 0;
    QTest::newRow("bad hex") << QByteArrayList{":0103040400G1F3\r\n"} << QByteArrayList{kNone} << 0;
    QTest::newRow("odd digit count") << QByteArrayList{":010304040001F\r\n"} << QByteArrayList{kNone} << 0;
    QTest::newRow("no colon") << QByteArrayList{"010304040001F3\r\n"} << QByteArrayList{kNone} << 0;
    QTest::newRow("line feed without CR")
        << QByteArrayList{":010304040001F3\n"} << QByteArrayList{kNone} << 0;
    // Frames with fewer than two hex digits, so no LRC byte, are dropped without a reply.
    QTest::newRow("too short for an LRC")
        << QByteArrayList{":01\r\n", ":\r\n"} << QByteArrayList{kNone, kNone} << 0;
    // Bytes before the colon are skipped for parsing, but they stay in the logged request.
    QTest::newRow("noise before the colon")
        << QByteArrayList{"\xFFzz:010304040001F3\r\n"} << QByteArrayList{f("010302010A")} << 0;
    // A second colon throws away the partial frame before it, so only the frame after it is
    // answered.
    QTest::newRow("a colon restarts the frame")
        << QByteArrayList{":0103:010304040001F3\r\n"} << QByteArrayList{f("010302010A")} << 0;
}

void TestDevsimDevice::exchanges() {
    QFETCH(QByteArrayList, requests);
    QFETCH(QByteArrayList, replies);
    QFETCH(int, commands);
    Device d;
    // Only this test loads the fixture. The faults and framing tests run on a device with just its
    // start-up memory.
    loadFixture(d);
    exchangeAll(d, requests, replies);
    QCOMPARE(d.commandCount(), commands);
}

void TestDevsimDevice::frameSplitAnywhereIsAnsweredOnce() {
    const QByteArray request = ":010304040001F3\r\n";
    // Every split point from after the first byte to before the last is tried, on a fresh device
    // each time. A leftover from one cut cannot affect the next.
    for (qsizetype cut = 1; cut < request.size(); ++cut) {
        Device d;
        // The first part holds no line feed, so it yields no reply and no log entry.
        QVERIFY(d.feed(request.left(cut)).empty());
        QVERIFY(d.log().isEmpty());
        const auto replies = d.feed(request.mid(cut));
        QCOMPARE(replies.size(), size_t(1));
        QCOMPARE(replies.front().bytes, f("010302010A"));
        QCOMPARE(d.log().size(), 1);
        // The log entry joins both pieces into the full request as it was sent.
        QCOMPARE(d.log().front().request, request);
    }
}

void TestDevsimDevice::framesInOneChunkAreAnsweredInOrder() {
    Device d;
    // Three frames plus an unfinished tail in one chunk. The write is echoed, the 0xDD command
    // stays silent, and the read returns the 0x1234 just written to 0x4E0.
    const auto replies = d.feed(f("010604E01234") + f("01DD00000000") + f("010304E00001") + ":0103");
    QCOMPARE(replies.size(), size_t(2));
    QCOMPARE(replies[0].bytes, f("010604E01234"));
    QCOMPARE(replies[1].bytes, f("0103021234"));
    QCOMPARE(d.commandCount(), 1);
    // Three log entries against two replies: the silent command is logged too.
    QCOMPARE(d.log().size(), 3);
    // The tail is kept until its line feed comes.
    QCOMPARE(d.feed("04040001F3\r\n").size(), size_t(1));
}

// A million bytes of 'x' with no line feed. Each feed must return nothing, and the final frame
// must still be found after them.
void TestDevsimDevice::noiseWithoutLineFeedIsBounded() {
    Device d;
    for (int i = 0; i < 1000; ++i)
        QVERIFY(d.feed(QByteArray(1000, 'x')).empty());
    // A frame that starts after the noise still counts.
    const auto replies = d.feed(":010304040001F3\r\n");
    QCOMPARE(replies.size(), size_t(1));
    QCOMPARE(replies.front().bytes, f("010302010A"));
    // The logged request keeps some of the noise before the colon, but no more than 2048 bytes in
    // all. This shows the buffer for an unfinished line is capped rather than growing with the
    // noise.
    QVERIFY(d.log().front().request.size() <= 2048);
}

void TestDevsimDevice::faults_data() {
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QByteArrayList>("requests");
    QTest::addColumn<QByteArrayList>("replies");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("reg4E0"); // what the write of 0x0001 to 0x4E0 left behind

    const QByteArray read = f("010304040001");
    const QByteArray readTwo = f("010304040002");
    const QByteArray write = f("010604E00001");
    const QByteArray command = f("01DD00000000");
    const QByteArray answer = f("010302010A");

    // With no faults, the read is answered and the write is echoed and stored, so 0x4E0 ends as 1.
    QTest::newRow("none") << Faults{} << QByteArrayList{read, write} << QByteArrayList{answer, write} << 0
                          << 1;
    Faults noReply;
    noReply.noReply = true;
    // noReply drops the frames entirely: no reply, and the write does not reach memory.
    QTest::newRow("no reply: nothing taken")
        << noReply << QByteArrayList{read, write} << QByteArrayList{kNone, kNone} << 0 << 0;
    Faults late;
    late.lateMs = 250;
    // The delay is reported in the reply's delayMs for the caller to honour; the reply bytes
    // themselves are unchanged.
    QTest::newRow("late") << late << QByteArrayList{read} << QByteArrayList{answer} << 250 << 0;
    Faults badLrc;
    badLrc.badLrc = true;
    // Each sent LRC is the bitwise complement of the correct one. The read's sum 0x11 gives LRC
    // EF, sent as 10. The write's sum 0xEC gives 14, sent as EB. The write is still stored.
    QTest::newRow("bad LRC") << badLrc << QByteArrayList{read, write}
                             << QByteArrayList{":010302010A10\r\n", ":010604E00001EB\r\n"} << 0 << 1;
    Faults garbage;
    // The length is given explicitly because the garbage starts with a NUL byte, which would end a
    // plain C string at once.
    garbage.garbage = QByteArray("\x00\xFFxy", 4);
    QTest::newRow("garbage") << garbage << QByteArrayList{read}
                             << QByteArrayList{QByteArray("\x00\xFFxy", 4) + answer} << 0 << 0;
    Faults exception;
    exception.exceptionCode = 2;
    // Every answered request gets exception 02 instead. The read gives 0x83 02 with LRC 0x7A (256
    // - 0x86), and the write gives 0x86 02 and leaves 0x4E0 at 0. The 0xDD command stays silent.
    QTest::newRow("exception: write not done, command still taken")
        << exception << QByteArrayList{read, write, command}
        << QByteArrayList{":0183027A\r\n", ":01860277\r\n", kNone} << 0 << 0;
    Faults shortReply;
    shortReply.shortReply = true;
    // The last register is dropped but the byte count is kept. Two registers give byte count 04
    // with only 01 0A (LRC ED, from sum 0x13). One register gives byte count 02 and no data (LRC
    // FA, from sum 6). Write replies are untouched.
    QTest::newRow("short reply: byte count kept, LRC fits")
        << shortReply << QByteArrayList{readTwo, read, write}
        << QByteArrayList{":010304010AED\r\n", ":010302FA\r\n", write} << 0 << 1;
    Faults shortException = shortReply;
    shortException.exceptionCode = 3;
    QTest::newRow("short reply leaves exceptions whole")
        << shortException << QByteArrayList{read} << QByteArrayList{f("018303")} << 0 << 0;
    Faults cut;
    cut.cutAfter = 5;
    // The reply is cut to its first five characters. The write is still stored.
    QTest::newRow("cut after 5") << cut << QByteArrayList{read, write} << QByteArrayList{":0103", ":0106"}
                                 << 0 << 1;
    Faults cutAll;
    cutAll.cutAfter = 0;
    QTest::newRow("cut after 0") << cutAll << QByteArrayList{read} << QByteArrayList{kNone} << 0 << 0;
    Faults cutGarbage;
    cutGarbage.garbage = "ab";
    cutGarbage.cutAfter = 3;
    // The garbage is counted in the cut: "ab" plus ":" makes the three bytes allowed.
    QTest::newRow("cut counts the garbage")
        << cutGarbage << QByteArrayList{read} << QByteArrayList{"ab:"} << 0 << 0;
    Faults stop;
    stop.stopAfter = 2;
    QTest::newRow("stop after 2: unanswered frames do not count, then nothing taken")
        << stop << QByteArrayList{read, ":010304040001F4\r\n", command, read, write, read}
        << QByteArrayList{answer, kNone, kNone, answer, kNone, kNone} << 0 << 0;
    Faults stopNow;
    stopNow.stopAfter = 0;
    QTest::newRow("stop after 0") << stopNow << QByteArrayList{read} << QByteArrayList{kNone} << 0 << 0;
    Faults noisy;
    noisy.noisyWrite = 2;
    QTest::newRow("noisy second write: taken, answered with noise")
        << noisy << QByteArrayList{write, read, write, write}
        << QByteArrayList{write, answer, "0000\n", write} << 0 << 1;
}

void TestDevsimDevice::faults() {
    QFETCH(Faults, faults);
    QFETCH(QByteArrayList, requests);
    QFETCH(QByteArrayList, replies);
    QFETCH(int, delayMs);
    QFETCH(int, reg4E0);
    Device d;
    // faults() returns a reference that can be written, so assigning to it changes how the device
    // behaves for every following feed.
    d.faults() = faults;
    exchangeAll(d, requests, replies, delayMs);
    // reg4E0 shows whether a write reached memory, independent of what the reply said.
    QCOMPARE(d.reg(0x4E0), quint16(reg4E0));
}

void TestDevsimDevice::identity_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("checkValue");
    QTest::addColumn<int>("modeByte");

    QTest::newRow("R1") << 1 << 0 << int(kelmora::kFamilyCheckValue) << 0;
    // Type 2 takes mode 5 yet leaves 0x432 at 0. Only type 4 stores its mode there.
    QTest::newRow("R2 ignores the mode") << 2 << 5 << int(kelmora::kFamilyCheckValue) << 0;
    QTest::newRow("R3") << 3 << 0 << 0x33 << 0;
    QTest::newRow("R4 holds its mode") << 4 << 7 << int(kelmora::kFamilyCheckValue) << 7;
}

void TestDevsimDevice::identity() {
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, checkValue);
    QFETCH(int, modeByte);
    const Device d(type, mode, 1, quint8(checkValue));
    QCOMPARE(d.machineType(), type);
    QCOMPARE(d.reg(0x400), quint16(checkValue));
    QCOMPARE(d.reg(0x402), quint16(checkValue));
    // The type goes in the high byte over a fixed 0x0A; type 3, for example, gives 0x030A.
    QCOMPARE(d.reg(0x404), quint16(type << 8 | 0x0A));
    QCOMPARE(d.reg(0x43E), quint16(1));
    QCOMPARE(d.byte(0x432), quint8(modeByte));
    int others = 0;
    // The sweep skips only the low bytes of 0x400, 0x402 and 0x43E, both bytes of 0x404 and the
    // mode byte. Bytes 0x401, 0x403 and 0x43F must therefore be 0, which fits a one-byte check
    // value and the value 1. All other memory must be zero for these modes.
    for (int a = 0; a < 0x10000; ++a)
        if (a != 0x400 && a != 0x402 && a != 0x404 && a != 0x405 && a != 0x43E && a != 0x432)
            others += d.byte(a);
    QCOMPARE(others, 0);
}

void TestDevsimDevice::dumpHoldsMemoryAndExchanges() {
    Device d;
    d.setByte(0xFFFF, 0xEE);
    d.feed(f("010604E00001") + f("020304040001"));
    const QList<QByteArray> lines = d.dump().split('\n');
    // 65536 bytes at 16 per line make 4096 memory lines. The two exchanges add two lines, and the
    // final line feed leaves one empty element after the split.
    QCOMPARE(lines.size(), 4096 + 2 + 1); // the last line ends with a line feed
    // Line index 0x40 holds address 0x400, since each line covers 16 bytes.
    QCOMPARE(lines[0x40], "0400: 5A 00 5A 00 0A 01 00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(lines[0x4E], "04E0: 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QCOMPARE(lines[4095], "FFF0: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 EE");
    // CR and LF appear in the dump as backslash escapes, so each exchange stays on one line.
    QCOMPARE(lines[4096], R"(:010604E0000114\r\n => :010604E0000114\r\n)");
    // The frame for slave 2 got no reply and shows as "(none)". Both frames came in one feed, and
    // each still gets its own line.
    QCOMPARE(lines[4097], R"(:020304040001F2\r\n => (none))");
    QCOMPARE(lines[4098], "");
}

void TestDevsimDevice::logKeptOnlyWhenAsked() {
    Device d;
    // Without the log, replies still come, and the dump holds only the 4096 memory lines with no
    // exchange lines.
    d.setKeepLog(false);
    QCOMPARE(d.feed(f("010604E00001")).size(), size_t(1));
    QVERIFY(d.log().isEmpty());
    QCOMPARE(d.dump().count('\n'), 4096);
}

void TestDevsimDevice::parseNumber_data() {
    QTest::addColumn<QString>("text");
    // parseNumber returns no value on rejection, which value_or turns into -1; no accepted value
    // can be -1 in the range 0..0xFFFF.
    QTest::addColumn<long long>("value"); // -1: rejected
    QTest::newRow("decimal") << "31" << 31LL;
    QTest::newRow("hex") << "0x1f" << 31LL;
    QTest::newRow("hex upper X") << "0X1F" << 31LL;
    // A leading zero does not switch to octal: "010" is ten.
    QTest::newRow("leading zero is decimal") << "010" << 10LL;
    // The upper bound is inclusive, so 0xFFFF is accepted and 65536 is not.
    QTest::newRow("upper bound") << "0xFFFF" << 0xFFFFLL;
    QTest::newRow("past the bound") << "65536" << -1LL;
    QTest::newRow("negative") << "-1" << -1LL;
    QTest::newRow("empty") << "" << -1LL;
    QTest::newRow("bare prefix") << "0x" << -1LL;
    QTest::newRow("trailing letters") << "12a" << -1LL;
}

void TestDevsimDevice::parseNumber() {
    QFETCH(QString, text);
    QFETCH(long long, value);
    QCOMPARE(devsim::parseNumber(text, 0, 0xFFFF).value_or(-1), value);
}

void TestDevsimDevice::optionsRejected_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no type") << QStringList{};
    // Types outside 1..4 are rejected, as is leaving out --type.
    QTest::newRow("type 5") << QStringList{"--type", "5"};
    // Slave addresses must lie in 1..255. Broadcast 0 and 256 both fail.
    QTest::newRow("slave 0") << QStringList{"--type", "1", "--slave", "0"};
    QTest::newRow("slave 256") << QStringList{"--type", "1", "--slave", "256"};
    QTest::newRow("late -1") << QStringList{"--type", "1", "--late", "-1"};
    QTest::newRow("exception 0") << QStringList{"--type", "1", "--exception", "0"};
    // 0 is rejected for --noisy-write and --exception, so the value 0 stays free to mean "off" in
    // Faults.
    QTest::newRow("noisy write 0") << QStringList{"--type", "1", "--noisy-write", "0"};
    // Each --set needs an address up to 0xFFFF, an '=' and a byte up to 255.
    QTest::newRow("set address too big") << QStringList{"--type", "1", "--set", "0x10000=1"};
    QTest::newRow("set byte too big") << QStringList{"--type", "1", "--set", "1=256"};
    QTest::newRow("set without value") << QStringList{"--type", "1", "--set", "0x400"};
    QTest::newRow("unknown option") << QStringList{"--type", "1", "--loud"};
    QTest::newRow("stray argument") << QStringList{"--type", "1", "extra"};
}

void TestDevsimDevice::optionsRejected() {
    QFETCH(QStringList, args);
    QString error;
    QString help;
    QVERIFY(!devsim::parseOptions(QStringList{"kelmora-devsim"} + args, &error, &help));
    // Every rejection must also explain itself through error.
    QVERIFY(!error.isEmpty());
}

void TestDevsimDevice::optionsAccepted() {
    QString error;
    QString help;
    const auto o = devsim::parseOptions({"kelmora-devsim",
                                         "--type",
                                         "4",
                                         "--mode",
                                         "3",
                                         "--slave",
                                         "0x11",
                                         "--baud",
                                         "9600",
                                         "--check-value",
                                         "0x33",
                                         "--dump",
                                         "/tmp/d",
                                         "--no-reply",
                                         "--late",
                                         "150",
                                         "--bad-lrc",
                                         "--garbage",
                                         "xy",
                                         "--exception",
                                         "2",
                                         "--short-reply",
                                         "--cut-after",
                                         "9",
                                         "--stop-after",
                                         "4",
                                         "--noisy-write",
                                         "3",
                                         "--set",
                                         "0x500=0x7F",
                                         "--set",
                                         "1281=18"},
                                        &error, &help);
    QVERIFY2(o, qPrintable(error));
    QCOMPARE(o->machineType, 4);
    QCOMPARE(o->mode, 3);
    QCOMPARE(o->slave, 0x11);
    QCOMPARE(o->baud, 9600);
    QCOMPARE(o->checkValue, quint8(0x33));
    QCOMPARE(o->dumpFile, "/tmp/d");
    QVERIFY(o->faults.noReply);
    QCOMPARE(o->faults.lateMs, 150);
    QVERIFY(o->faults.badLrc);
    QCOMPARE(o->faults.garbage, "xy");
    QCOMPARE(o->faults.exceptionCode, 2);
    QVERIFY(o->faults.shortReply);
    QCOMPARE(o->faults.cutAfter, 9);
    QCOMPARE(o->faults.stopAfter, 4);
    QCOMPARE(o->faults.noisyWrite, 3);
    Device d(o->machineType, o->mode, o->slave, o->checkValue);
    // apply writes the --set bytes into the device and also hands it the faults, as the check of
    // noReply shows.
    o->apply(d);
    QCOMPARE(d.reg(0x500), quint16(0x127F));
    QVERIFY(d.faults().noReply);

    // Without fault options nothing is injected.
    const auto plain = devsim::parseOptions({"kelmora-devsim", "--type", "1"}, &error, &help);
    QVERIFY(plain);
    // Baud 0 means no pacing was asked for.
    QCOMPARE(plain->baud, 0);
    QCOMPARE(plain->slave, 1);
    QCOMPARE(plain->checkValue, kelmora::kFamilyCheckValue);
    QVERIFY(!plain->faults.noReply && !plain->faults.badLrc && !plain->faults.shortReply);
    QCOMPARE(plain->faults.lateMs, 0);
    QCOMPARE(plain->faults.exceptionCode, 0);
    // -1 switches cutAfter and stopAfter off, because 0 is a real setting for both (send nothing,
    // answer nothing).
    QCOMPARE(plain->faults.cutAfter, -1);
    QCOMPARE(plain->faults.stopAfter, -1);
    QCOMPARE(plain->faults.noisyWrite, 0);
}

void TestDevsimDevice::r1FunctionModes_data() {
    QTest::addColumn<int>("mode");
    // The four selector bytes, compared in order with the addresses listed in r1FunctionModes.
    QTest::addColumn<QByteArray>("selectors"); // 0x606, 0x610, 0x630, 0x670
    QTest::addColumn<QByteArray>("summary");   // 0x6F4, 0x6F6

    QTest::newRow("0 timer + counter") << 0 << QByteArray::fromHex("00000000") << QByteArray::fromHex("0000");
    QTest::newRow("1 timer + tachometer")
        << 1 << QByteArray::fromHex("00010000") << QByteArray::fromHex("0001");
    QTest::newRow("2 total counter") << 2 << QByteArray::fromHex("01000100") << QByteArray::fromHex("1100");
    QTest::newRow("3 batch counter") << 3 << QByteArray::fromHex("01000101") << QByteArray::fromHex("1101");
    QTest::newRow("4 two counters") << 4 << QByteArray::fromHex("01000102") << QByteArray::fromHex("1102");
    QTest::newRow("5 2-stage timer") << 5 << QByteArray::fromHex("01000000") << QByteArray::fromHex("0100");
    QTest::newRow("6 tachometer pair") << 6 << QByteArray::fromHex("01000200") << QByteArray::fromHex("2100");
    // Mode 7 is out of range for type 1, so every selector and summary byte stays 0.
    QTest::newRow("7 is no R1 mode") << 7 << QByteArray::fromHex("00000000") << QByteArray::fromHex("0000");
}

void TestDevsimDevice::r1FunctionModes() {
    QFETCH(int, mode);
    QFETCH(QByteArray, selectors);
    QFETCH(QByteArray, summary);
    // The device keeps its default slave and check value here; only type and mode change.
    const Device d(1, mode);
    const int addresses[] = {0x606, 0x610, 0x630, 0x670};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(d.byte(addresses[i]), quint8(selectors[i]));
    QCOMPARE(d.byte(0x6F4), quint8(summary[0]));
    QCOMPARE(d.byte(0x6F6), quint8(summary[1]));
    QCOMPARE(d.byte(0x432), quint8(0)); // the R4 mode byte is not an R1 register
}

QTEST_GUILESS_MAIN(TestDevsimDevice)
#include "tst_devsim_device.moc"
