#pragma once

#include <QAccessible>
#include <unordered_map>

#include "components/core/accessible.h"

class QWidget;
class TForm;
class TQtBackend;

// Hands what the component core says about its forms to Qt's accessibility, and so to the
// desktop's screen readers: each form's window with the core's role and name, its client area
// and panels with the core's things on them in reading order, and every thing that has no
// widget of its own as an object of its own.
class TQtAccessibility {
 public:
  explicit TQtAccessibility(TQtBackend& ABackend);
  ~TQtAccessibility();

  // The object a screen reader knows a thing on a form by, made when first asked for; the
  // form itself is its window.
  QAccessibleInterface* Interface(TForm& Form, TAccessible& Item);
  // The object of what the thing lies in: its parent, or the form's client area.
  QAccessibleInterface* ParentInterface(TForm& Form, const TAccessible& Item);
  void Changed(TForm& Form, TAccessible& Item, TAccessibleChange Change);
  // The form's window is going away: so do the objects of the things on it.
  void Forget(const TForm& Form);

  TQtBackend& Backend() const { return FBackend; }

 private:
  struct Entry {
    const TForm* Form;
    QAccessible::Id Id;
  };
  TQtBackend& FBackend;
  std::unordered_map<const TAccessible*, Entry> FItems;
};
