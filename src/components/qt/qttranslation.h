#pragma once

class QCoreApplication;

// Qt's own texts in the language of the game's: the names of the keys beside the menu items
// ("Strg+N" in German) as the desktop's other programs show them, from Qt's catalogue of that
// language where one is installed, but "Ctrl" in Spanish. With the game's texts in English
// nothing is loaded, and Qt's stay its own English. Qt's catalogue of a language written from
// the right also turns Qt's own layout direction; the windows take theirs from the forms
// instead, so that they read the same whether it is installed or not.
void TranslateQt(QCoreApplication& App);
