#pragma once

#include <QAccessible>
#include <unordered_map>

#include "components/core/accessible.h"

class QWidget;
class TForm;

// Asks Qt, before it starts, to join the desktop's accessibility bus whenever there is one, as
// the desktop's other programs do, and not only when a screen reader is said to listen as it
// starts: Qt 6.4 asks that once, so that a screen reader started after the game would never
// find it. A player who turned the bus off for every program (NO_AT_BRIDGE=1) has it off here
// too.
void JoinAccessibilityBus();

// Hands what the component core says about its forms to Qt's accessibility, and so to the
// desktop's screen readers: each form's window with the core's role and name, its client area
// and panels with the core's things on them in reading order, and every thing that has no
// widget of its own as an object of its own. Qt asks for the objects of the windows it is
// given, each of which knows this module.
class TQtAccessibility {
 public:
  TQtAccessibility();
  ~TQtAccessibility();
  TQtAccessibility(const TQtAccessibility&) = delete;
  TQtAccessibility& operator=(const TQtAccessibility&) = delete;

  // The object a screen reader knows a thing on a form by, made when first asked for; the
  // form itself is its window.
  QAccessibleInterface* Interface(TForm& Form, TAccessible& Item);
  // The object of what the thing lies in: its parent, or the form's client area.
  QAccessibleInterface* ParentInterface(TForm& Form, const TAccessible& Item);
  void Changed(TForm& Form, TAccessible& Item, TAccessibleChange Change);
  // The form's window has got the keyboard: once the desktop has been told of it, a screen
  // reader hears where the keys act.
  void Activated(TForm& Form, QWidget& Window);
  // The form's window is going away: so do the objects of the things on it.
  void Forget(const TForm& Form);

 private:
  struct Entry {
    const TForm* Form;
    QAccessible::Id Id;
  };
  // Has a screen reader draw again the line of where the keys act on the form.
  void RedrawFocusLine(TForm& Form, QWidget& Client);

  std::unordered_map<const TAccessible*, Entry> FItems;
};
