#include "components/qt/qtaccessible.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "components/core/form.h"
#include "components/qt/formwindow.h"
#include "components/qt/qtbackend.h"

namespace {

TQtAccessibility* Bridge = nullptr;  // Qt asks its factories without a context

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
    case roNone:
    case roClient:
      break;
  }
  return QAccessible::Client;
}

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
std::vector<QAccessibleInterface*> Children(TForm& Form, const TAccessible& Item) {
  std::vector<QAccessibleInterface*> children;
  for (TAccessible* child : Item.AccessibleChildren())
    if (QAccessibleInterface* i = Bridge->Interface(Form, *child)) children.push_back(i);
  return children;
}

QAccessibleInterface* ChildOf(TForm& Form, const TAccessible& Item, int Index) {
  const auto children = Children(Form, Item);
  return Index >= 0 && Index < int(children.size()) ? children[Index] : nullptr;
}

QAccessibleInterface* ChildAt(TForm& Form, const TAccessible& Item, int X, int Y) {
  for (QAccessibleInterface* child : Children(Form, Item))
    if (child->rect().contains(X, Y)) return child;
  return nullptr;
}

int IndexOf(TForm& Form, const TAccessible& Item, const QAccessibleInterface* Child) {
  const auto children = Children(Form, Item);
  const auto it = std::ranges::find(children, Child);
  return it == children.end() ? -1 : int(it - children.begin());
}

// A form's window, of the role and with the name the core gives it.
class TWindowAccessible : public QAccessibleWidget {
 public:
  explicit TWindowAccessible(TFormWindow* Window)
      : QAccessibleWidget(Window, ToRole(Window->Form().AccessibleRole())), FForm(Window->Form()) {}

  QString text(QAccessible::Text Text) const override {
    if (Text == QAccessible::Name) return ToQString(FForm.AccessibleName());
    return QAccessibleWidget::text(Text);
  }

 private:
  TForm& FForm;
};

// The client area of a form or a panel, holding what the core puts on it.
class TClientAccessible : public QAccessibleWidget {
 public:
  TClientAccessible(TClientWidget* Client, TForm& AForm)
      : QAccessibleWidget(Client, Client->Control().ParentForm() == &Client->Control()
                                      ? QAccessible::Client
                                      : ToRole(Client->Control().AccessibleRole())),
        FControl(Client->Control()),
        FForm(AForm) {}

  int childCount() const override { return int(FControl.AccessibleChildren().size()); }
  QAccessibleInterface* child(int Index) const override { return ChildOf(FForm, FControl, Index); }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return IndexOf(FForm, FControl, Child);
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    return ChildAt(FForm, FControl, X, Y);
  }
  QString text(QAccessible::Text Text) const override {
    if (Text != QAccessible::Name) return QAccessibleWidget::text(Text);
    return ToQString(&FControl == &FForm ? FForm.ClientAccessibleName()
                                         : FControl.AccessibleName());
  }

 private:
  TWinControl& FControl;
  TForm& FForm;
};

// A thing that has no widget of its own: a text, a picture, a part of the board.
class TItemAccessible : public QAccessibleInterface {
 public:
  TItemAccessible(TForm& AForm, TAccessible& AItem) : FForm(AForm), FItem(AItem) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* client = Bridge->Backend().ClientOf(FForm);
    return client ? client->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return Bridge->ParentInterface(FForm, FItem); }
  QAccessibleInterface* child(int Index) const override { return ChildOf(FForm, FItem, Index); }
  int childCount() const override { return int(FItem.AccessibleChildren().size()); }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    return IndexOf(FForm, FItem, Child);
  }
  QAccessibleInterface* childAt(int X, int Y) const override { return ChildAt(FForm, FItem, X, Y); }
  QString text(QAccessible::Text Text) const override {
    return Text == QAccessible::Name ? ToQString(FItem.AccessibleName()) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QWidget* client = Bridge->Backend().ClientOf(FForm);
    if (!client) return {};
    const TRect r = FItem.AccessibleBounds();
    return {client->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
  }
  QAccessible::Role role() const override { return ToRole(FItem.AccessibleRole()); }
  QAccessible::State state() const override {
    QAccessible::State state = ToState(FItem.AccessibleStates());
    QWidget* client = Bridge->Backend().ClientOf(FForm);
    state.invisible = !client || !client->isVisible();
    return state;
  }

 private:
  TForm& FForm;
  TAccessible& FItem;
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
  if (!Bridge) return nullptr;
  if (auto* window = dynamic_cast<TFormWindow*>(Object)) return new TWindowAccessible(window);
  if (auto* client = dynamic_cast<TClientWidget*>(Object))
    if (TForm* form = client->Control().ParentForm()) return new TClientAccessible(client, *form);
  return nullptr;
}

}  // namespace

TQtAccessibility::TQtAccessibility(TQtBackend& ABackend) : FBackend(ABackend) {
  Bridge = this;
  QAccessible::installFactory(Factory);
}

TQtAccessibility::~TQtAccessibility() {
  QAccessible::removeFactory(Factory);
  for (auto& [item, entry] : FItems) QAccessible::deleteAccessibleInterface(entry.Id);
  Bridge = nullptr;
}

QAccessibleInterface* TQtAccessibility::Interface(TForm& Form, TAccessible& Item) {
  if (&Item == &Form) {
    QWidget* client = FBackend.ClientOf(Form);
    return client ? QAccessible::queryAccessibleInterface(client->window()) : nullptr;
  }
  if (auto* control = dynamic_cast<TWinControl*>(&Item)) {
    QWidget* widget = FBackend.ClientOf(*control);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }
  if (auto it = FItems.find(&Item); it != FItems.end())
    return QAccessible::accessibleInterface(it->second.Id);
  auto* made = new TItemAccessible(Form, Item);
  FItems[&Item] = {&Form, QAccessible::registerAccessibleInterface(made)};
  return made;
}

QAccessibleInterface* TQtAccessibility::ParentInterface(TForm& Form, const TAccessible& Item) {
  if (TAccessible* parent = Item.AccessibleParent()) return Interface(Form, *parent);
  QWidget* client = FBackend.ClientOf(Form);
  return client ? QAccessible::queryAccessibleInterface(client) : nullptr;
}

void TQtAccessibility::Changed(TForm& Form, TAccessible& Item, TAccessibleChange Change) {
  if (!QAccessible::isActive() || !FBackend.ClientOf(Form)) return;
  QAccessibleInterface* iface = Interface(Form, Item);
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
  }
}

void TQtAccessibility::Forget(const TForm& Form) {
  std::erase_if(FItems, [&](const auto& entry) {
    if (entry.second.Form != &Form) return false;
    QAccessible::deleteAccessibleInterface(entry.second.Id);
    return true;
  });
}
