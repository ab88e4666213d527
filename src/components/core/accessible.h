#pragma once

#include <string>
#include <vector>

#include "components/core/graphics.h"

// What a screen reader is told about the things on a form. The core says what each thing is
// and what it is called; a backend hands that to the desktop's accessibility service.
enum TAccessibleRole {
  roNone,        // not shown to a screen reader
  roWindow,      // an ordinary top-level window
  roDialog,      // a box over another window
  roPanel,       // a surface that groups other things
  roStaticText,  // text to be read
  roPushButton,
  roGraphic,       // a picture
  roList,          // a group of items, read in order
  roListItem,      // one of them
  roNotification,  // a message a screen reader speaks each time it is shown
};

using TAccessibleStates = unsigned;
constexpr TAccessibleStates asFocusable = 1;
constexpr TAccessibleStates asFocused = 2;  // what the keys act on, as the chosen pile
constexpr TAccessibleStates asChecked = 4;  // taken up, as a block picked up is

// What changed: the name, the focused state, the checked state, what lies in it, the
// keyboard's focus, which is now on it, or a notification shown anew with its message.
enum TAccessibleChange { acName, acFocused, acChecked, acChildren, acFocus, acShown };

// A thing on a form that a screen reader can read: a control, or a part of what a form shows
// that is no control of its own. It lives as long as the form it is on.
class TAccessible {
 public:
  virtual ~TAccessible() = default;

  virtual TAccessibleRole AccessibleRole() const = 0;
  virtual std::string AccessibleName() const = 0;
  // What a screen reader says of it after its name, if anything.
  virtual std::string AccessibleDescription() const { return {}; }
  virtual TAccessibleStates AccessibleStates() const { return 0; }
  // Where it is, in the client pixels of its form.
  virtual TRect AccessibleBounds() const = 0;
  // What lies in it, in reading order.
  virtual std::vector<TAccessible*> AccessibleChildren() const { return {}; }
  // What it lies in; null for what lies in the form's client area itself.
  virtual TAccessible* AccessibleParent() const { return nullptr; }
  // The thing whose description this text is part of, which a screen reader reads in its place;
  // null for a text read on its own.
  virtual TAccessible* AccessibleDescribed() const { return nullptr; }
};
