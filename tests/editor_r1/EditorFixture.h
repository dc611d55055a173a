#pragma once
// A main window and an R1 editor window object on the scripted platform, every shared state reset.
#include "editor_r1/frmModeSetting_R1.h"
#include "model/Declare_R1.h"
#include "shell/frmMDI.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QtTest>

namespace kelmora::test {

struct EditorFixture {
    TestEnv env;
    frmMDI mdi;
    frmModeSetting_R1 editor;

    EditorFixture() { mdi.MDIForm_Load(); }

    // New's part of the editor: shown, then function mode 0, then no unsaved changes.
    void openNew() {
        editor.Show();
        editor.mFuncModeSelect_0_Click();
        mdi.SettingsChanged = false;
    }

    // The file names only: where they are looked for is the same for all.
    QString pictureA() const {
        return editor.requestedPicture(kImage_Output_A).section(QLatin1Char('/'), -2);
    }
    QString pictureB() const {
        return editor.requestedPicture(kImage_Output_B).section(QLatin1Char('/'), -2);
    }
};

// A program folder of its own, for the pictures a test puts there.
class ProgramFolder {
public:
    ProgramFolder() {
        previous_ = qgetenv("KELMORA_HOME");
        qputenv("KELMORA_HOME", dir_.path().toLocal8Bit());
    }
    ~ProgramFolder() {
        if (previous_.isEmpty())
            qunsetenv("KELMORA_HOME");
        else
            qputenv("KELMORA_HOME", previous_);
    }
    // Writes a small JPEG at `relative` (e.g. "Picture/kxd/Output_ST/x.jpg") in `colour`.
    void addPicture(const QString& relative, QColor colour) const {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "JPG"));
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace kelmora::test
