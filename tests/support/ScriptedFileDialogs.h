#pragma once
#include "platform/FileDialogs.h"

#include <QList>

namespace kelmora::test {

struct ShownFileDialog {
    bool save; // false: the open dialog
    FileDialogRequest request;
};

// Records every dialog and answers from a script; with an empty script the dialog is cancelled.
class ScriptedFileDialogs final : public FileDialogs {
public:
    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;

    // Queues a dialog that chooses `path`.
    void choose(const QString& path) { answers.append({FileDialogOutcome::Chosen, path}); }

    QList<ShownFileDialog> shown;
    QList<FileDialogResult> answers;

private:
    FileDialogResult answer(bool save, const FileDialogRequest& request);
};

} // namespace kelmora::test
