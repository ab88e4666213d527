#include "components/core/faces.h"

#include <algorithm>
#include <cstdlib>

#include "components/core/application.h"
#include "components/core/backend.h"
#include "components/core/form.h"
#include "components/core/stdctrls.h"
#include "components/core/translate.h"

namespace {

// How many pixels smaller than the face it stands in for a stand-in may be.
constexpr int MostSmaller = 3;

// Whether every text in a font of that name fits its room in the face, smaller by some pixels.
bool AllFit(const std::vector<TTextToFit>& Texts, const std::string& Name, const std::string& Face,
            int Smaller, TBackend& Backend) {
  return std::ranges::all_of(Texts, [&](const TTextToFit& t) {
    if (t.Font.Name != Name) return true;
    TFont font = t.Font;
    font.Name = Face;
    // Negative means character height, so the size is reduced on the absolute value: -11 with
    // Smaller 2 gives -9.
    font.Height = -(std::abs(t.Font.Height) - Smaller);
    const TSize needed = Backend.TextRectExtent(font, t.Text, t.Room);
    return needed.cx <= t.Room.cx && needed.cy <= t.Room.cy;
  });
}

// The font a text in Font is shown in: its stand-in where one was chosen.
TFont ShownFont(TFont Font, const std::vector<TStandIn>& StandIns) {
  // The loop runs on after a match, yet no font is replaced twice: ChooseStandIns lists only names
  // the backend lacks and faces it has.
  for (const TStandIn& s : StandIns)
    if (s.Name == Font.Name && !s.Face.empty()) {
      Font.Name = s.Face;
      Font.Height = -(std::abs(Font.Height) - s.Smaller);
    }
  return Font;
}

// Makes room on its parent, and on the parent's parent up to the form, for a control that has
// grown by Wider and Taller pixels and whose bottom was at OldBottom.
void MakeRoom(TControl& Control, int OldBottom, int Wider, int Taller) {
  TWinControl* parent = Control.Parent();
  if (!parent) return;
  auto* form = dynamic_cast<TForm*>(parent);
  // Control already has its new bounds, so what lay below it is told by OldBottom. If a label at
  // 10 grows from 13 to 26 pixels high, OldBottom is 23 and a control at 30 moves to 43.
  for (TControl* c : parent->Controls())
    if (c != &Control && c->Top() >= OldBottom)
      c->SetBounds(c->Left() + (form ? Wider / 2 : 0), c->Top() + Taller, c->Width(), c->Height());
  if (form) {
    form->SetClientSize(form->ClientWidth() + Wider, form->ClientHeight() + Taller);
    return;
  }
  // Taken before the parent grows, as the next level up needs the old edge.
  const int bottom = parent->Top() + parent->Height();
  parent->SetBounds(parent->Left(), parent->Top(), parent->Width() + Wider,
                    parent->Height() + Taller);
  MakeRoom(*parent, bottom, Wider, Taller);
}

void GrowToText(TLabel& Label, const TFont& Font, TBackend& Backend) {
  const TWinControl* parent = Label.Parent();
  const TSize room{Label.Width(), Label.Height()};
  if (!parent) return;
  TSize needed = Backend.TextRectExtent(Font, Label.Caption(), room);
  if (needed.cx <= room.cx && needed.cy <= room.cy) return;
  int margin = Label.Left();
  for (const TControl* c : parent->Controls()) margin = std::min(margin, c->Left());
  // With a client width of 300, a least left margin of 8 and the label at 20, this is 272. A label
  // that is already wider keeps its width.
  const int widest = std::max(room.cx, parent->ClientWidth() - margin - Label.Left());
  // The huge height leaves only the width to limit the wrapping.
  needed = Backend.TextRectExtent(Font, Label.Caption(), {widest, 1 << 16});
  const int width = std::max(room.cx, needed.cx);
  const int height = std::max(room.cy, needed.cy);
  const int bottom = Label.Top() + Label.Height();
  Label.SetBounds(Label.Left(), Label.Top(), width, height);
  // Only the width beyond widest is passed on, since up to there the parent has room: 290 against
  // 272 widens it by 18.
  MakeRoom(Label, bottom, std::max(0, width - widest), height - room.cy);
}

}  // namespace

std::vector<TTextToFit> TextsToFit(const TApplication& Application, bool LabelsGrow) {
  std::vector<TTextToFit> texts;
  for (int f = 0; f < Application.ComponentCount(); ++f) {
    auto* form = dynamic_cast<TForm*>(Application.Components(f));
    if (!form) continue;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      TComponent* component = form->Components(i);
      if (auto* label = dynamic_cast<TLabel*>(component); label && !label->AutoSize) {
        // Kept inside the branch, so that a growing label is simply left out.
        if (!LabelsGrow)
          texts.push_back({form->Font, label->Caption(), {label->Width(), label->Height()}});
      } else if (auto* button = dynamic_cast<TButton*>(component))
        texts.push_back({form->Font, button->Caption, {button->Width(), button->Height()}});
    }
  }
  return texts;
}

std::vector<TStandIn> ChooseStandIns(const TApplication& Application, TBackend& Backend,
                                     std::span<const char* const> StandIns, bool LabelsGrow) {
  const std::vector<TTextToFit> texts = TextsToFit(Application, LabelsGrow);
  std::vector<TStandIn> standIns;
  std::vector<std::string> names;
  for (const TTextToFit& t : texts) {
    if (std::ranges::find(names, t.Font.Name) != names.end()) continue;
    names.push_back(t.Font.Name);
    if (Backend.HasFace(t.Font.Name)) continue;
    TStandIn standIn;
    standIn.Name = t.Font.Name;
    // Size outranks the order of the faces: a later face that fits at full size beats an earlier
    // one that fits only a pixel smaller. The break leaves just the inner loop; the test on Face
    // ends this one.
    for (int by = 0; by <= MostSmaller && standIn.Face.empty(); ++by)
      for (const char* face : StandIns)
        if (Backend.HasFace(face) && AllFit(texts, t.Font.Name, face, by, Backend)) {
          standIn.Face = face;
          standIn.Smaller = by;
          standIn.Pixels = std::abs(t.Font.Height) - by;
          break;
        }
    // Added even when nothing fitted; Face is then empty and ShownFont keeps the original font.
    standIns.push_back(standIn);
  }
  return standIns;
}

void GrowLabelsToTexts(TApplication& Application, TBackend& Backend,
                       const std::vector<TStandIn>& StandIns) {
  for (int f = 0; f < Application.ComponentCount(); ++f) {
    auto* form = dynamic_cast<TForm*>(Application.Components(f));
    if (!form) continue;
    // Each label starts from the bounds that earlier growth left, so a form already widened offers
    // later labels more width.
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* label = dynamic_cast<TLabel*>(form->Components(i)); label && !label->AutoSize)
        GrowToText(*label, ShownFont(form->Font, StandIns), Backend);
  }
}

std::vector<TStandIn> FitTexts(TApplication& Application, TBackend& Backend,
                               std::span<const char* const> StandIns) {
  const bool grow = Translating();
  std::vector<TStandIn> standIns = ChooseStandIns(Application, Backend, StandIns, grow);
  if (grow) GrowLabelsToTexts(Application, Backend, standIns);
  return standIns;
}
