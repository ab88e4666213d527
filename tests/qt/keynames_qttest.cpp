// The names of the keys beside the menu items, in the language of the game's texts: Qt's own
// catalogue's, but Ctrl as the key itself writes it in Spanish, where that catalogue does not.
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include "components/core/translate.h"
#include "components/qt/qttranslation.h"
#include "resources/program.h"

class KeyNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void menusNameTheKeysAsTheDesktopDoes_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("English") << QByteArray() << "Ctrl+N";
    QTest::newRow("German") << QByteArray("de") << "Strg+N";
    QTest::newRow("Spanish") << QByteArray("es") << "Ctrl+N";
    QTest::newRow("French") << QByteArray("fr") << "Ctrl+N";
  }
  void menusNameTheKeysAsTheDesktopDoes() {
    QFETCH(QByteArray, language);
    QFETCH(QString, shortcut);
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
      QSKIP("no catalogues of Qt's own (package qt6-translations-l10n)");
    qunsetenv("LC_ALL");
    qputenv("LANG", "C.UTF-8");
    qputenv("LANGUAGE", language);
    StartTranslations(TextDomain, QUINDLE_BUILD_LOCALEDIR);
    TranslateQt(*QCoreApplication::instance());
    QCOMPARE(QKeySequence("Ctrl+N").toString(QKeySequence::NativeText), shortcut);
    // A translator takes itself out of the application as it goes.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
      delete translator;
  }
};

QTEST_MAIN(KeyNamesTest)
#include "keynames_qttest.moc"
