#pragma once
// Qt's own texts (the standard buttons of the message boxes, the file dialog's labels) in the language
// the program's captions use: Traditional or Simplified Chinese from Qt's translations where they are
// installed, Qt's English otherwise.
#include <QTranslator>

namespace kelmora {

// Installs Qt's translation for a language for as long as it lives.
class QtTranslation {
public:
    explicit QtTranslation(int languageId);
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace kelmora
