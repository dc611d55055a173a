#pragma once
// Qt's own texts (the standard buttons of the message boxes, the file dialog's labels) in the language
// the program's captions use: Traditional or Simplified Chinese from Qt's translations where they are
// installed, Qt's English otherwise.
#include <QString>
#include <QTranslator>

namespace kelmora {

// The name of Qt's translation for a language identifier, by the captions' rule: "qt_zh_TW" for
// Taiwan, Hong Kong and Macao, "qt_zh_CN" for China and Singapore, empty for every other language.
QString QtTranslationName(int languageId);

// Installs Qt's translation for a language for as long as it lives.
class QtTranslation {
public:
    explicit QtTranslation(int languageId);
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace kelmora
