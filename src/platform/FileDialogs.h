#pragma once
#include <QString>

namespace kelmora {

// What a file dialog is shown with. `filter` is "description|pattern" pairs joined by "|",
// e.g. "kmf(*.kmf)|*.kmf"; `fileName` is what the name field starts with.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString initialFolder;
    QString fileName;
};

enum class FileDialogOutcome {
    Chosen,      // `path` holds the chosen file
    Cancelled,   // the user closed the dialog without a choice
    InvalidName, // the dialog itself refused the typed name
};

struct FileDialogResult {
    FileDialogOutcome outcome = FileDialogOutcome::Cancelled;
    QString path; // the full path of the chosen file, as the user chose it
};

// The open and save dialogs, so tests can script them. The save dialog never asks about an
// existing file and never adds an extension: the program asks its own question.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual FileDialogResult open(const FileDialogRequest& request) = 0;
    virtual FileDialogResult save(const FileDialogRequest& request) = 0;
};

} // namespace kelmora
