/*
 * Open and save both go through answer, which records the request with its kind and returns the
 * queued results in order, or a default-made result once the queue is empty.
 */
#include "support/ScriptedFileDialogs.h"

namespace kelmora::test {

FileDialogResult ScriptedFileDialogs::answer(bool save, const FileDialogRequest& request) {
    shown.append({save, request});
    return answers.isEmpty() ? FileDialogResult{} : answers.takeFirst();
}

FileDialogResult ScriptedFileDialogs::open(const FileDialogRequest& request) {
    return answer(false, request);
}

FileDialogResult ScriptedFileDialogs::save(const FileDialogRequest& request) {
    return answer(true, request);
}

} // namespace kelmora::test
