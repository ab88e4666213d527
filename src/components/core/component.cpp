/*
 * Keeps the tree of owners: the constructor enters a component in its owner's list, and the
 * destructor empties its own list before leaving its owner's.
 */
#include "components/core/component.h"

#include <algorithm>

bool SameText(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return NameCase(x) == NameCase(y); });
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // The youngest first, so that nothing outlives what it was created after.
  while (!FComponents.empty()) delete FComponents.back();
  // This also ends the owner's loop above, as each deleted component removes itself.
  if (FOwner) std::erase(FOwner->FComponents, this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  auto it = std::ranges::find_if(FComponents, [&](auto* c) { return SameText(c->Name(), AName); });
  return it == FComponents.end() ? nullptr : *it;
}
