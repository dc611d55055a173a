#include "app/QtTranslation.h"

#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kelmora {

namespace {

// The name of Qt's translation for a language identifier, by the captions' rule: "qt_zh_TW" for
// Taiwan, Hong Kong and Macao, "qt_zh_CN" for China and Singapore, empty for every other language.
QString QtTranslationName(int languageId) {
    switch (platform::resourceLanguage(languageId)) {
    case kLangTraditionalChinese:
        return QStringLiteral("qt_zh_TW");
    case kLangSimplifiedChinese:
        return QStringLiteral("qt_zh_CN");
    default:
        return {};
    }
}

} // namespace

QtTranslation::QtTranslation(int languageId) {
    const QString name = QtTranslationName(languageId);
    // qt_* names Qt's catalogues of every module (qtbase_* among them), loaded along with it.
    if (!name.isEmpty() && translator_.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

QtTranslation::~QtTranslation() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

} // namespace kelmora
