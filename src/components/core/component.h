#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A component is owned by another and destroyed with it. The owner keeps its components in
// the order they were created and finds them by name, without regard to case.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  const std::string& Name() const { return FName; }
  void SetName(std::string AName) { FName = std::move(AName); }
  TComponent* Owner() const { return FOwner; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const {
    assert(Index >= 0 && Index < ComponentCount());
    return FComponents[static_cast<std::size_t>(Index)];
  }
  TComponent* FindComponent(std::string_view AName) const;

 private:
  std::string FName;
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
};

// Names are the same in either case: a character of a name as names are compared.
constexpr char NameCase(char C) {
  return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}
bool SameText(std::string_view a, std::string_view b);
