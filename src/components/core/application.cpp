#include "components/core/application.h"

#include <cassert>

#include "components/core/form.h"
#include "components/core/translate.h"

TApplication* Application = nullptr;

TApplication::TApplication(TBackend& ABackend)
    : TComponent(nullptr),
      BiDiMode(WrittenRightToLeft(CatalogueLanguage()) ? bdRightToLeft : bdLeftToRight),
      FBackend(ABackend) {
  Application = this;
}

TApplication::~TApplication() {
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  for (const auto& clear : FReferences) clear();
  Application = nullptr;
}

// The application is owned by nothing and owns every component of the windows at some depth:
// it is where their chain of owners ends, found without a cast at each link.
TApplication& ApplicationOf(const TComponent& Component) {
  const TComponent* c = &Component;
  while (c->Owner()) c = c->Owner();
  assert(dynamic_cast<const TApplication*>(c) &&
         "a component of the windows belongs to the application");
  return *const_cast<TApplication*>(static_cast<const TApplication*>(c));
}

bool TApplication::TakesInput(const TForm& Form) const {
  return !FDragManager.Dragging() && (!FModalForm || FModalForm == &Form);
}

int TApplication::Run() { return FMainForm ? FBackend.Run(*FMainForm) : 0; }

std::string ProgramName(std::string_view ExeName) {
  return std::string(ExeName.substr(ExeName.find_last_of('/') + 1));
}

std::string TitleFromExeName(std::string_view ExeName) {
  const std::string name = ProgramName(ExeName);
  std::string title = name.substr(0, name.find('.'));
  // Only ASCII letters change case; other bytes, UTF-8 or not, stay as they are.
  for (std::size_t i = 1; i < title.size(); ++i)
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  return title;
}
