#include "components/qt/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <string>

#include "components/core/translate.h"

void TranslateQt(QCoreApplication& App) {
  const std::string language = CatalogueLanguage();
  if (language.empty()) return;
  auto* qt = new QTranslator(&App);
  if (qt->load(QString::fromStdString("qtbase_" + language),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    App.installTranslator(qt);
  else
    delete qt;
}
