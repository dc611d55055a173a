#pragma once
#include <QString>

namespace kelmora {

// The help viewer: opens a help file at its table of contents and closes every help window it opened.
// Its windows belong to no window of the program and live until closeAll().
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const QString& helpFilePath) = 0;
    virtual void closeAll() = 0;
};

} // namespace kelmora
