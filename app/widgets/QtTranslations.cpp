#include "app/widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstallQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // qt_ru is the catalog that loads qtbase_ru and the other modules' files beside it.
    if (translator->load(QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
