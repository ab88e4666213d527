#include "windows/form1.h"

#include <array>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/translate.h"
#include "windows/aboutboxes.h"
#include "windows/boardreading.h"
#include "windows/keyboardplay.h"

TForm1* Form1 = nullptr;

std::string MovesCaption(int Moves) {
  // TRANSLATORS: The main window's title after a move; %1$d is the number of moves made.
  // "Quindle" is the game's name: keep it as it is.
  return Format(Tr("Quindle - Moves : %1$d"), {Moves});
}

namespace {

// One row of the menu. Member pointers name fields without needing a form, so the table can be
// constant.
struct TMenuDesign {
  TMenuItem* TForm1::*Field;
  TMenuItem* TForm1::*Parent;  // null for an entry of the menu bar
  const char* Name;
  // Marked for translation and shown in the player's language; a separator line is the same in
  // every language.
  const char* Caption;
  TShortCut ShortCut;
  // The key every desktop program ends with or shows its help on, which the menu does not show.
  TShortCut DesktopShortCut;
  void (TForm1::*OnClick)(TObject*);
};

constexpr TMenuDesign MenuItems[] = {
    // TRANSLATORS: The main window's menu bar, the first menu. "&" marks the access letter
    // (Alt and the letter open the menu): it must differ from the one of "&Help".
    {&TForm1::File1, nullptr, "File1", TrMark("&File"), scNone, scNone, nullptr},
    // TRANSLATORS: The File menu's first item, shown with "Ctrl+N" beside it. Its access letter
    // must differ from the one of "&Exit".
    {&TForm1::NewGame1, &TForm1::File1, "NewGame1", TrMark("&New Game"), ShortCut('N', ssCtrl),
     scNone, &TForm1::NewGame1Click},
    {&TForm1::N2, &TForm1::File1, "N2", "-", scNone, scNone, nullptr},
    // TRANSLATORS: The File menu's last item: ends the game at once. Shown with "Ctrl+X" beside
    // it; its access letter must differ from the one of "&New Game".
    {&TForm1::Exit1, &TForm1::File1, "Exit1", TrMark("&Exit"), ShortCut('X', ssCtrl),
     ShortCut('Q', ssCtrl), &TForm1::Exit1Click},
    // TRANSLATORS: The main window's menu bar, the second menu. Its access letter must differ
    // from the one of "&File".
    {&TForm1::Help1, nullptr, "Help1", TrMark("&Help"), scNone, scNone, nullptr},
    // TRANSLATORS: The Help menu's first item: shows the rules of the game. Shown with "Ctrl+R"
    // beside it; its access letter must differ from the one of "&About".
    {&TForm1::Rules1, &TForm1::Help1, "Rules1", TrMark("&Rules"), ShortCut('R', ssCtrl),
     ShortCut(vkF1, 0), &TForm1::Rules1Click},
    {&TForm1::N1, &TForm1::Help1, "N1", "-", scNone, scNone, nullptr},
    // TRANSLATORS: The Help menu's last item: shows the box about the game. Shown with "Ctrl+A"
    // beside it; its access letter must differ from the one of "&Rules".
    {&TForm1::About1, &TForm1::Help1, "About1", TrMark("&About"), ShortCut('A', ssCtrl), scNone,
     &TForm1::About1Click},
};

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption(Form1Caption);
  SetBounds(152, 117, 0, 0);
  SetClientSize(480, 174);
  BorderStyle = bsSingle;
  BorderIcons = biSystemMenu | biMinimize;
  for (const TPieceDesign& d : Form1Pieces) {
    auto* piece = new TShape(this);
    this->*d.Field = piece;
    piece->SetName(d.Name);
    piece->SetBounds(d.Left, d.Top, d.Width, PieceHeight);
    piece->Brush.Color = d.Color;
    piece->SetHint(d.Hint);
    piece->SetDragMode(d.DragMode);
    // The board reads from the left in every language: the left pile is the one on the left,
    // where Left goes, and is called so.
    piece->SetBiDiMode(bdLeftToRight);
    if (d.AcceptsDrops) {
      piece->OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                 bool& Accept) { RDragOver(Sender, Source, X, Y, State, Accept); };
      piece->OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) {
        RDragDrop(Sender, Source, X, Y);
      };
    }
    piece->SetParent(this);
  }
  FBoard = std::make_unique<TBoard>(std::array{A, B, C, D, E}, std::array{L, M, R});

  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  for (const TMenuDesign& d : MenuItems) {
    auto* item = new TMenuItem(this);
    this->*d.Field = item;
    item->SetName(d.Name);
    item->Caption = d.Caption;
    if (!item->IsLine()) item->Caption = Tr(d.Caption);
    item->ShortCut = d.ShortCut;
    if (d.DesktopShortCut != scNone) item->SecondaryShortCuts.push_back(d.DesktopShortCut);
    if (d.OnClick) item->OnClick = [this, f = d.OnClick](TObject* Sender) { (this->*f)(Sender); };
    (d.Parent ? this->*d.Parent : &MainMenu1->Items())->Add(item);
  }
  Menu = MainMenu1;

  KeyPreview = true;
  OnKeyDown = [this](TObject* Sender, TKey& Key, TShiftState Shift) {
    FormKeyDown(Sender, Key, Shift);
  };
  OnMouseDown = [this](TObject* Sender, TMouseButton Button, int X, int Y) {
    FormMouseDown(Sender, Button, X, Y);
  };
  OnDeactivate = [this](TObject* Sender) { FormDeactivate(Sender); };
  OnPaint = [this](TObject* Sender, TCanvas& Canvas) { FormPaint(Sender, Canvas); };

  std::vector<TBoardReading::TBlock> blocks;
  for (const TPieceDesign& d : Form1Pieces)
    if (d.Words.Name) blocks.push_back({*(this->*d.Field), d.Words});
  FKeyboardPlay = std::make_unique<TKeyboardPlay>(*this, *FBoard);
  FBoardReading = std::make_unique<TBoardReading>(*this, *FBoard, *FKeyboardPlay, blocks);
  App().DragManager().OnRefused = [this](TControl& Source, TControl& Target) {
    const TShape* source = FBoard->Find(&Source);
    const TShape* target = FBoard->Find(&Target);
    if (source && target) FBoardReading->MouseRefused(*source, *target);
  };
}

// The drag manager outlives the form.
TForm1::~TForm1() { App().DragManager().OnRefused = nullptr; }

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::Rules1Click(TObject*) { AboutBox1->ShowModal(); }

void TForm1::About1Click(TObject*) { AboutBox->ShowModal(); }

void TForm1::FormKeyDown(TObject*, TKey& Key, TShiftState Shift) {
  FKeyboardPlay->KeyDown(Key, Shift);
}

void TForm1::FormMouseDown(TObject*, TMouseButton, int, int) { FKeyboardPlay->MousePressed(); }

void TForm1::FormDeactivate(TObject*) { FKeyboardPlay->PutBackAloud(); }

void TForm1::FormPaint(TObject*, TCanvas& Canvas) { FKeyboardPlay->Paint(Canvas); }

std::string TForm1::ClientAccessibleName() const { return FBoardReading->Name(); }

TAccessibleRole TForm1::ClientAccessibleRole() const { return FBoardReading->Role(); }

std::string TForm1::ClientAccessibleDescription() const { return FBoardReading->Description(); }

TAccessibleStates TForm1::ClientAccessibleStates() const { return FBoardReading->States(); }

TAccessible* TForm1::TakeAccessibleFocus() { return FBoardReading->TakeFocus(); }

std::vector<TAccessible*> TForm1::AccessibleChildren() const { return FBoardReading->Children(); }
