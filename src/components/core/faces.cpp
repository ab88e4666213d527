#include "components/core/faces.h"

#include <algorithm>
#include <cstdlib>

#include "components/core/application.h"
#include "components/core/backend.h"
#include "components/core/form.h"
#include "components/core/stdctrls.h"

namespace {

const char* const StandInFaces[] = {"DejaVu Sans Condensed",
                                    "Liberation Sans Narrow",
                                    "Nimbus Sans Narrow",
                                    "DejaVu Sans",
                                    "Liberation Sans",
                                    "Nimbus Sans",
                                    "FreeSans"};
// How many pixels smaller than the face it stands in for a stand-in may be.
constexpr int MostSmaller = 3;

// Whether every text in a font of that name fits its room in the face, smaller by some pixels.
bool AllFit(const std::vector<TTextToFit>& Texts, const std::string& Name, const std::string& Face,
            int Smaller, TBackend& Backend) {
  return std::ranges::all_of(Texts, [&](const TTextToFit& t) {
    if (t.Font.Name != Name) return true;
    TFont font = t.Font;
    font.Name = Face;
    font.Height = -(std::abs(t.Font.Height) - Smaller);
    const TSize needed = Backend.TextRectExtent(font, t.Text, t.Room);
    return needed.cx <= t.Room.cx && needed.cy <= t.Room.cy;
  });
}

}  // namespace

std::vector<TTextToFit> TextsToFit(const TApplication& Application) {
  std::vector<TTextToFit> texts;
  for (int f = 0; f < Application.ComponentCount(); ++f) {
    auto* form = dynamic_cast<TForm*>(Application.Components(f));
    if (!form) continue;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* component = form->Components(i);
      if (auto* label = dynamic_cast<TLabel*>(component); label && !label->AutoSize)
        texts.push_back({form->Font, label->Caption(), {label->Width(), label->Height()}});
      else if (auto* button = dynamic_cast<TButton*>(component))
        texts.push_back({form->Font, button->Caption, {button->Width(), button->Height()}});
    }
  }
  return texts;
}

std::vector<TStandIn> ChooseStandIns(const TApplication& Application, TBackend& Backend) {
  const std::vector<TTextToFit> texts = TextsToFit(Application);
  std::vector<TStandIn> standIns;
  std::vector<std::string> names;
  for (const TTextToFit& t : texts) {
    if (std::ranges::find(names, t.Font.Name) != names.end()) continue;
    names.push_back(t.Font.Name);
    if (Backend.HasFace(t.Font.Name)) continue;
    TStandIn standIn;
    standIn.Name = t.Font.Name;
    for (int by = 0; by <= MostSmaller && standIn.Face.empty(); ++by)
      for (const char* face : StandInFaces)
        if (Backend.HasFace(face) && AllFit(texts, t.Font.Name, face, by, Backend)) {
          standIn.Face = face;
          standIn.Smaller = by;
          standIn.Pixels = std::abs(t.Font.Height) - by;
          break;
        }
    standIns.push_back(standIn);
  }
  return standIns;
}
