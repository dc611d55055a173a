#pragma once
#include "platform/FileDialogs.h"

class QWidget;

namespace kelmora {

class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;

    // "kmf(*.kmf)|*.kmf" as a Qt name filter: "kmf(*.kmf) (*.kmf)".
    static QString qtFilter(const QString& filter);

private:
    QWidget* parent_;
};

} // namespace kelmora
