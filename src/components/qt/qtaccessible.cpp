#include "components/qt/qtaccessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "components/core/application.h"
#include "components/core/form.h"
#include "components/core/keys.h"
#include "components/qt/formwindow.h"
#include "components/qt/handle.h"

namespace {

// The switch has no default: roNone leaves it and becomes Client, the role of a plain client area.
QAccessible::Role ToRole(TAccessibleRole Role) {
  switch (Role) {
    case roWindow:
      return QAccessible::Window;
    case roDialog:
      return QAccessible::Dialog;
    case roPanel:
      return QAccessible::Pane;
    case roStaticText:
      return QAccessible::StaticText;
    case roPushButton:
      return QAccessible::PushButton;
    case roGraphic:
      return QAccessible::Graphic;
    case roList:
      return QAccessible::List;
    case roListItem:
      return QAccessible::ListItem;
    case roNotification:
      return QAccessible::Notification;
    case roNone:
      break;
  }
  return QAccessible::Client;
}

// Checkable and checked come from the one flag asChecked, so a thing without that flag is given as
// neither.
QAccessible::State ToState(TAccessibleStates States) {
  QAccessible::State state;
  state.focusable = (States & asFocusable) != 0;
  state.focused = (States & asFocused) != 0;
  state.checkable = state.checked = (States & asChecked) != 0;
  return state;
}

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

// The children of a thing as Qt's objects, the one of them at an index, and the one at a point
// of the screen.
// The objects of a thing on a form and of what lies in it, and the module that makes them.
struct TThing {
  // References only: the bridge, the form and the item have to outlive every interface that holds
  // this struct.
  TQtAccessibility& Bridge;
  TForm& Form;
  const TAccessible& Item;

  // The list is built anew at each call, and asking for it makes and registers the interfaces not
  // yet made. A child that has none, such as a window control without a widget, is left out, and
  // those after it move up one index.
  std::vector<QAccessibleInterface*> Children() const {
    std::vector<QAccessibleInterface*> children;
    for (TAccessible* child : Item.AccessibleChildren())
      if (QAccessibleInterface* i = Bridge.Interface(Form, *child)) children.push_back(i);
    return children;
  }

  QAccessibleInterface* ChildOf(int Index) const {
    const auto children = Children();
    return Index >= 0 && Index < int(children.size()) ? children[Index] : nullptr;
  }

  // Rectangles are in the screen's pixels, like X and Y. Where children overlap, the first in the
  // core's order is taken.
  QAccessibleInterface* ChildAt(int X, int Y) const {
    for (QAccessibleInterface* child : Children())
      if (child->rect().contains(X, Y)) return child;
    return nullptr;
  }

  // Comparing pointers is enough, since the bridge hands out the same interface for an item as
  // long as it is registered. A stranger, or null, gives -1.
  int IndexOf(const QAccessibleInterface* Child) const {
    const auto children = Children();
    const auto it = std::ranges::find(children, Child);
    return it == children.end() ? -1 : int(it - children.begin());
  }
};

// A form's window, of the role and with the name the core gives it.
class TWindowAccessible : public QAccessibleWidget {
 public:
  // The role is read once, as the interface is made; the name and the description are asked of the
  // form at every call.
  explicit TWindowAccessible(TFormWindow& Window)
      : QAccessibleWidget(&Window.Widget(), ToRole(Window.Form().AccessibleRole())),
        FForm(Window.Form()) {}

  QString text(QAccessible::Text Text) const override {
    if (Text == QAccessible::Name) return ToQString(FForm.AccessibleName());
    if (Text == QAccessible::Description) return ToQString(FForm.AccessibleDescription());
    return QAccessibleWidget::text(Text);
  }

 private:
  TForm& FForm;
};

// The client area of a form or a panel, holding what the core puts on it.
class TClientAccessible : public QAccessibleWidget {
 public:
  TClientAccessible(TClientWidget* Client, TQtAccessibility& Bridge, TForm& Form)
      : QAccessibleWidget(Client, RoleOf(*Client, Form)), FThing{Bridge, Form, Client->Control()} {}

  // The core's list is counted directly, so that counting makes no interfaces.
  int childCount() const override { return int(FThing.Item.AccessibleChildren().size()); }
  QAccessibleInterface* child(int Index) const override { return FThing.ChildOf(Index); }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return FThing.IndexOf(Child);
  }
  QAccessibleInterface* childAt(int X, int Y) const override { return FThing.ChildAt(X, Y); }
  QString text(QAccessible::Text Text) const override {
    // A form has two interfaces, its window's and its client area's. The window already speaks the
    // form's own name and description, so the client area has separate ones; a panel has only its
    // own name.
    const bool form = &FThing.Item == &FThing.Form;
    if (Text == QAccessible::Name)
      return ToQString(form ? FThing.Form.ClientAccessibleName() : FThing.Item.AccessibleName());
    if (Text == QAccessible::Description && form)
      return ToQString(FThing.Form.ClientAccessibleDescription());
    return QAccessibleWidget::text(Text);
  }
  QAccessible::State state() const override {
    // Qt's state of the widget is the base. For a form the core can only add focusable and focused
    // to it, never clear them; for a panel Qt's state stands as it is.
    QAccessible::State state = QAccessibleWidget::state();
    if (&FThing.Item == &FThing.Form) {
      const QAccessible::State own = ToState(FThing.Form.ClientAccessibleStates());
      state.focusable |= own.focusable;
      state.focused |= own.focused;
    }
    return state;
  }

 private:
  // Static because it runs for the base class's constructor, before FThing exists. A form's client
  // area has a role apart from the form's, which is its window's.
  static QAccessible::Role RoleOf(TClientWidget& Client, TForm& Form) {
    if (&Client.Control() != &Form) return ToRole(Client.Control().AccessibleRole());
    return Form.ClientAccessibleRole() == roNone ? QAccessible::Client
                                                 : ToRole(Form.ClientAccessibleRole());
  }

  TThing FThing;
};

// A thing that has no widget of its own: a text, a picture, a part of the board.
class TItemAccessible : public QAccessibleInterface {
 public:
  TItemAccessible(TQtAccessibility& Bridge, TForm& Form, const TAccessible& Item)
      : FThing{Bridge, Form, Item} {}

  bool isValid() const override { return true; }
  // There is no QObject behind the item, so Qt cannot find this interface by object; the bridge
  // keeps its identifier instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* client = Client();
    return client ? client->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return FThing.Bridge.ParentInterface(FThing.Form, FThing.Item);
  }
  QAccessibleInterface* child(int Index) const override { return FThing.ChildOf(Index); }
  int childCount() const override { return int(FThing.Item.AccessibleChildren().size()); }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return FThing.IndexOf(Child);
  }
  QAccessibleInterface* childAt(int X, int Y) const override { return FThing.ChildAt(X, Y); }
  QString text(QAccessible::Text Text) const override {
    if (Text == QAccessible::Name) return ToQString(FThing.Item.AccessibleName());
    if (Text == QAccessible::Description) return ToQString(FThing.Item.AccessibleDescription());
    return {};
  }
  // A text read as part of another thing's description says so, and a screen reader then
  // leaves it out where it reads that thing.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation Match) const override {
    // Match is a set of flags: unless it includes Labelled, or when the item describes nothing,
    // there is no relation to give.
    TAccessible* described = FThing.Item.AccessibleDescribed();
    if (!described || !(Match & QAccessible::Labelled)) return {};
    QAccessibleInterface* other = FThing.Bridge.Interface(FThing.Form, *described);
    if (!other) return {};
    return {{other, QAccessible::Labelled}};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QWidget* client = Client();
    if (!client) return {};
    // The bounds are in the pixels of the form's client area, even for an item inside another.
    // With the client area's corner at (300, 200) on the screen, an item at (10, 20) is reported
    // at (310, 220), its size unchanged.
    const TRect r = FThing.Item.AccessibleBounds();
    return {client->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
  }
  QAccessible::Role role() const override { return ToRole(FThing.Item.AccessibleRole()); }
  QAccessible::State state() const override {
    QAccessible::State state = ToState(FThing.Item.AccessibleStates());
    QWidget* client = Client();
    // An item shows only as its form does: with no client widget, or a hidden one, it is invisible
    // whatever the core's flags.
    state.invisible = !client || !client->isVisible();
    return state;
  }

 private:
  // Looked up at every use and never kept: the form's handle is cleared when its widget goes, and
  // this gives null from then on.
  QWidget* Client() const { return ClientOf(FThing.Form); }

  TThing FThing;
};

// A menu's title on a form's menu bar, or an item of one of its menus, as Qt presents them,
// whose action acts only when the form takes input: not while a block is dragged, nor under a
// box. While it does not, the entry offers no action, and a screen reader that asks for one is
// refused. An item's action answers at once and is done from the event loop afterwards: the
// box an item opens runs until the player closes it, and the screen reader that pressed the
// item must not wait for that.
class TMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TMenuEntryAccessible(QWidget& Owner, QAction& Entry, TForm& Form)
      : FOwner(&Owner), FEntry(&Entry), FForm(Form) {}

  void* interface_cast(QAccessible::InterfaceType Type) override {
    return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  bool isValid() const override { return FOwner && FEntry; }
  QObject* object() const override { return FEntry; }
  QWindow* window() const override { return FOwner->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(FOwner);
  }
  int childCount() const override { return FEntry->menu() ? 1 : 0; }
  QAccessibleInterface* child(int Index) const override {
    return Index == 0 && FEntry->menu() ? QAccessible::queryAccessibleInterface(FEntry->menu())
                                        : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return Child && Child == child(0) ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text Text) const override {
    if (Text == QAccessible::Name)
      return QString::fromStdString(WithoutAccessMark(FEntry->text().toStdString()));
    if (Text == QAccessible::Accelerator) {
      if (!FEntry->shortcut().isEmpty()) return FEntry->shortcut().toString();
      const QKeySequence mnemonic = QKeySequence::mnemonic(FEntry->text());
      return mnemonic.toString(QKeySequence::NativeText);
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const auto* bar = qobject_cast<QMenuBar*>(FOwner);
    const QRect place = bar ? bar->actionGeometry(FEntry) : Menu()->actionGeometry(FEntry);
    return place.translated(FOwner->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    return FEntry->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    const auto* bar = qobject_cast<QMenuBar*>(FOwner);
    QAccessible::State state;
    state.invisible = !FOwner->isVisible() || !FEntry->isVisible();
    state.focused = (bar ? bar->activeAction() : Menu()->activeAction()) == FEntry;
    state.disabled = FEntry->isSeparator() || !FEntry->isEnabled();
    return state;
  }

  QStringList actionNames() const override {
    if (FEntry->isSeparator() || !FEntry->isEnabled() || !FForm.App().TakesInput(FForm)) return {};
    return {FEntry->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& Name) override {
    if (!actionNames().contains(Name)) return;
    if (Name == pressAction())
      QMetaObject::invokeMethod(FEntry, &QAction::trigger, Qt::QueuedConnection);
    else if (FEntry->menu()->isVisible())
      FEntry->menu()->hide();
    else if (auto* bar = qobject_cast<QMenuBar*>(FOwner))
      bar->setActiveAction(FEntry);
    else
      Menu()->setActiveAction(FEntry);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenu* Menu() const { return static_cast<QMenu*>(FOwner.data()); }

  QPointer<QWidget> FOwner;  // the menu bar or the menu the entry is on
  QPointer<QAction> FEntry;
  TForm& FForm;
};

// The menu bar of a form's window, or the menu of it, that shows an entry.
QWidget* OwnerOf(QAction& Entry) {
  for (QObject* object : Entry.associatedObjects())
    if (qobject_cast<QMenuBar*>(object) || qobject_cast<QMenu*>(object))
      return static_cast<QWidget*>(object);
  return nullptr;
}

// The window of the form whose menu bar shows an entry; a menu is a window of its own, opened
// from the bar.
TFormWindow* FormWindowOf(QWidget& Owner) {
  QWidget* bar = qobject_cast<QMenu*>(&Owner) ? Owner.parentWidget() : &Owner;
  return bar ? dynamic_cast<TFormWindow*>(bar->window()) : nullptr;
}

// Qt asks without a context: the windows of forms, their client areas and their menus' entries
// bring their own.
QAccessibleInterface* Factory(const QString&, QObject* Object) {
  if (auto* entry = qobject_cast<QAction*>(Object))
    if (QWidget* owner = OwnerOf(*entry))
      if (TFormWindow* window = FormWindowOf(*owner))
        return new TMenuEntryAccessible(*owner, *entry, window->Form());
  if (auto* window = dynamic_cast<TFormWindow*>(Object)) return new TWindowAccessible(*window);
  if (auto* client = dynamic_cast<TClientWidget*>(Object))
    if (auto* window = dynamic_cast<TFormWindow*>(client->window()))
      return new TClientAccessible(client, window->Accessibility(), window->Form());
  return nullptr;
}

}  // namespace

void JoinAccessibilityBus() {
  if (qgetenv("NO_AT_BRIDGE") == "1") return;
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

TQtAccessibility::TQtAccessibility() { QAccessible::installFactory(Factory); }

TQtAccessibility::~TQtAccessibility() {
  // The factory goes first, so that Qt can make no more interfaces that refer to this bridge.
  // Those of widgets are Qt's to delete; only the registered items are deleted here.
  QAccessible::removeFactory(Factory);
  for (auto& [item, entry] : FItems) QAccessible::deleteAccessibleInterface(entry.Id);
}

QAccessibleInterface* TQtAccessibility::Interface(TForm& Form, TAccessible& Item) {
  // This test has to come before the one for window controls: a form is one too, and its handle is
  // the client area, where the interface wanted here is the window's.
  if (&Item == &Form) {
    QWidget* client = ClientOf(Form);
    return client ? QAccessible::queryAccessibleInterface(client->window()) : nullptr;
  }
  if (auto* control = dynamic_cast<TWinControl*>(&Item)) {
    QWidget* widget = ClientOf(*control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }
  if (auto it = FItems.find(&Item); it != FItems.end())
    return QAccessible::accessibleInterface(it->second.Id);
  auto* made = new TItemAccessible(*this, Form, Item);
  // Once registered, the interface belongs to Qt and is deleted by its identifier, never directly.
  // The form is noted beside it so that Forget can find all that belongs to one form.
  FItems[&Item] = {&Form, QAccessible::registerAccessibleInterface(made)};
  return made;
}

// An item with no parent in the core lies directly on the form, and its parent is the client area
// rather than the window.
QAccessibleInterface* TQtAccessibility::ParentInterface(TForm& Form, const TAccessible& Item) {
  if (TAccessible* parent = Item.AccessibleParent()) return Interface(Form, *parent);
  QWidget* client = ClientOf(Form);
  return client ? QAccessible::queryAccessibleInterface(client) : nullptr;
}

void TQtAccessibility::Changed(TForm& Form, TAccessible& Item, TAccessibleChange Change) {
  // Without a screen reader there is nobody to tell, and play should cost nothing for it.
  if (!QAccessible::isActive()) return;
  QWidget* client = ClientOf(Form);
  if (!client) return;
  // The keyboard's focus on a form is on its client area, and so is what lies in it.
  QAccessibleInterface* iface = &Item == &Form && (Change == acFocus || Change == acChildren)
                                    ? QAccessible::queryAccessibleInterface(client)
                                    : Interface(Form, Item);
  if (!iface) return;
  switch (Change) {
    case acName: {
      QAccessibleEvent event(iface, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case acFocused:
    case acChecked: {
      QAccessible::State changed;
      changed.focused = Change == acFocused;
      changed.checked = Change == acChecked;
      QAccessibleStateChangeEvent event(iface, changed);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case acChildren: {
      QAccessibleEvent event(iface, QAccessible::ObjectReorder);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case acFocus: {
      QAccessibleEvent event(iface, QAccessible::Focus);
      QAccessible::updateAccessibility(&event);
      break;
    }
    case acShown: {
      RedrawFocusLine(Form, *client);
      QAccessibleEvent event(iface, QAccessible::ObjectShow);
      QAccessible::updateAccessibility(&event);
      break;
    }
  }
}

// A screen reader shows a notification on the braille display for a few seconds, then puts back
// the line it last drew of where the keys act; drawn before the news that came since, that line
// may be out of date. Orca takes no news of a changed name from Qt, which sends the object in
// place of the name, but draws an object's line again when its text selection is said to
// change. So before a notification is shown, the thing the keys act on, or the client area with
// the keyboard, is said to have a new selection, and the line put back is today's.
void TQtAccessibility::RedrawFocusLine(TForm& Form, QWidget& Client) {
  if (!Client.isActiveWindow()) return;
  QAccessibleInterface* focus = nullptr;
  for (const auto& [item, entry] : FItems)
    if (entry.Form == &Form && (item->AccessibleStates() & asFocused) != 0)
      focus = QAccessible::accessibleInterface(entry.Id);
  if (!focus && Client.hasFocus()) focus = QAccessible::queryAccessibleInterface(&Client);
  if (!focus) return;
  QAccessibleTextSelectionEvent event(focus, -1, -1);
  QAccessible::updateAccessibility(&event);
}

void TQtAccessibility::Activated(TForm& Form, QWidget& Window) {
  // Not run once the window is gone: the window is the timer's context.
  QTimer::singleShot(0, &Window, [this, &Form, &Window] {
    // This runs from the event loop, after the activation has been dealt with, and the window may
    // have lost the input again by then. The form is asked for its focus only when there is a
    // reader to hear it.
    if (Window.isActiveWindow() && QAccessible::isActive())
      if (TAccessible* focus = Form.TakeAccessibleFocus()) Changed(Form, *focus, acFocus);
  });
}

// The registry is keyed by address: an entry left behind would give a new item at the same address
// the old item's interface. The interface is deleted before its entry goes, as the entry holds the
// only identifier kept for it.
void TQtAccessibility::Forget(const TForm& Form) {
  std::erase_if(FItems, [&](const auto& entry) {
    if (entry.second.Form != &Form) return false;
    QAccessible::deleteAccessibleInterface(entry.second.Id);
    return true;
  });
}
