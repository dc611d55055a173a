#pragma once
// The transfer jobs on the scripted platform: an in-process R1 device behind a port that notes the
// time of every frame, stand-in digit groups for the R1 jobs, and readable wire sequences.
#include "files/Validate_R1.h"
#include "model/DigitLabelGroup.h"
#include "platform/SerialLine.h"
#include "shell/frmMDI.h"
#include "support/TestEnv.h"
#include "transfer/TransferState.h"
#include "transfer/frmWriteProcess1.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

namespace kelmora::test {

// The job dialog as a test presents it, installed for this object's lifetime.
class TestJobDialog final : public JobDialogPresenter {
public:
    explicit TestJobDialog(std::function<void(frmWriteProcess1&)> present) : present_(std::move(present)) {
        transferHooks().jobDialog = this;
    }
    ~TestJobDialog() override { transferHooks().jobDialog = nullptr; }
    TestJobDialog(const TestJobDialog&) = delete;
    TestJobDialog& operator=(const TestJobDialog&) = delete;
    void presentJobDialog(frmWriteProcess1& dialog) override { present_(dialog); }

private:
    std::function<void(frmWriteProcess1&)> present_;
};

// The R2/R3/R4 jobs as a test sets them, installed for this object's lifetime: each member runs
// what the test put in; an empty one fails as a job without that editor does.
class TestR23Jobs final : public R23Jobs {
public:
    TestR23Jobs() { transferHooks().r23Jobs = this; }
    ~TestR23Jobs() override { transferHooks().r23Jobs = nullptr; }
    TestR23Jobs(const TestR23Jobs&) = delete;
    TestR23Jobs& operator=(const TestR23Jobs&) = delete;

    quint16 DownloadSettings_R2() override { return 1; }
    quint16 DownloadSettings_R3() override { return 1; }
    quint16 CompareSettings_R2(quint32& firstDifference) override {
        return onCompareR2 ? onCompareR2(firstDifference) : 24;
    }
    quint16 CompareSettings_R3(quint32&) override { return 24; }
    int FuncMode_R23() override { return 0; }
    quint16 loadUploadedSettings_R23(const QString& tag) override {
        return onLoadUploaded ? onLoadUploaded(tag) : 21;
    }
    void RefreshModeSettingForm_R23(qint16 kind) override {
        if (onRefresh)
            onRefresh(kind);
    }

    std::function<quint16(quint32&)> onCompareR2;
    std::function<quint16(const QString&)> onLoadUploaded;
    std::function<void(qint16)> onRefresh;
};

// The R1 digit groups without an editor; every group starts at 0 0 0 1 0 0, a valid value.
class R1TestValues final : public R1ValueSource {
public:
    R1TestValues();
    const DigitLabelGroup& value(R1Value which) const override { return groups_[index(which)]; }
    DigitLabelGroup& group(R1Value which) { return groups_[index(which)]; }
    // Cells 0 to 5 from six characters.
    void set(R1Value which, const QString& six);
    // "lblTimerSettingA=123456 lblHoldTimeA=000150 ..."
    void apply(const QString& assignments);

private:
    static std::size_t index(R1Value which) { return static_cast<std::size_t>(which); }
    std::array<DigitLabelGroup, kR1ValueCount> groups_;
};

// Sets R1 settings bytes (and KeyProtection) from "TimeRange_A_R1=3 KeyProtection=1 ...".
void applySettings(const QString& assignments);

// One frame the program sent: when (test clock, ms), what ("R400", "W4E0=0000", "DD"), and the
// job dialog's progress at that moment (-1: no dialog).
struct SentFrame {
    qint64 time;
    QString what;
    int progress;
};

// The test port, noting every frame before passing it on.
class RecordingLine final : public SerialLine {
    Q_OBJECT
public:
    explicit RecordingLine(TestEnv& env);
    OpenResult open(const QString& path, const QString& settings) override {
        return inner_.open(path, settings);
    }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    void clearBuffers() override { inner_.clearBuffers(); }
    bool write(const QByteArray& data) override;
    bool flush() override { return inner_.flush(); }
    qint64 bytesAvailable() override { return inner_.bytesAvailable(); }
    int readByte() override { return inner_.readByte(); }

    QList<SentFrame> sent;
    QStringList wire() const;
    // Called with each frame's short form once it has been noted (a test's own doings on the line).
    std::function<void(const QString& what)> onSent;

private:
    TestEnv& env_;
    FakeSerialLine& inner_;
};

// A request frame in the short form of SentFrame::what.
QString describeFrame(const QByteArray& frame);

struct TransferEnv {
    TransferEnv();
    ~TransferEnv();
    TransferEnv(const TransferEnv&) = delete;
    TransferEnv& operator=(const TransferEnv&) = delete;

    QStringList boxes() const;
    // What the device received, in the short form.
    QStringList deviceLog() const;
    qint64 timeOf(const QString& what) const; // the first frame of that form; -1 when none

    TestEnv env;
    frmMDI mdi;
    RecordingLine line{env};
    R1TestValues values;
};

// The three identity reads, the six summary reads and the end of every download.
QStringList identityReads();
QStringList summaryReads();
QStringList takeOver(const QString& keyProtection);

} // namespace kelmora::test
