#include "components/qt/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <string>

#include "components/core/translate.h"

namespace {

// Qt's Spanish catalogue writes the Ctrl key out in full ("Control+N"), where the key itself,
// the desktop's GTK programs and Qt without its catalogue write "Ctrl": the menus keep "Ctrl".
// Asked before Qt's catalogue, as the translator installed last is.
class TSpanishCtrl : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* Context, const char* Source, const char* /*Disambiguation*/,
                    int /*N*/) const override {
    return qstrcmp(Context, "QShortcut") == 0 && qstrcmp(Source, "Ctrl") == 0
               ? QString::fromLatin1(Source)
               : QString();
  }
};

}  // namespace

void TranslateQt(QCoreApplication& App) {
  const std::string language = CatalogueLanguage();
  if (language.empty()) return;
  auto* qt = new QTranslator(&App);
  if (qt->load(QString::fromStdString("qtbase_" + language),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    App.installTranslator(qt);
  else
    delete qt;
  if (language == "es") App.installTranslator(new TSpanishCtrl(&App));
}
