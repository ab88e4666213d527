/*
 * Builds the main window of a block-stacking puzzle and plays it through drag and drop. Two tables
 * describe the pieces and the menu, and the constructor turns them into components owned by the
 * form. The whole position lives in the pieces themselves: place, two-letter Hint and drag mode.
 * RDragOver tests a drop against those Hints, and RDragDrop then moves the block, relinks the
 * pieces and counts the move in MoveCount, which NewGame1Click sets back to 0.
 */
#include "model/form1.h"

#include <string>

std::int32_t MoveCount = 0;
TForm1* Form1 = nullptr;
// The handlers use these boxes without a null test, so all three must be set before the user can
// reach them: AboutBox from About, AboutBox1 from Rules, AboutBox2 on completion.
TForm* AboutBox = nullptr;
TForm* AboutBox1 = nullptr;
TForm* AboutBox2 = nullptr;

namespace {

// The pieces as the window is designed, in creation order: later pieces lie in front, so the
// pixel row a block shares with the piece beneath it belongs to the piece beneath.
struct PieceDesign {
  TShape* TForm1::*Field;
  // One letter, which serves both as the key Piece looks up and as the letter other pieces' Hints
  // hold.
  const char* Name;
  int Left, Top, Width;
  TColor Color;
  // The piece beneath, then the piece on top, X for none: "LD" on E means that it stands on L and
  // carries D.
  const char* Hint;
  TDragMode DragMode;
  // False for A alone: no block is narrower, so nothing could be put on it.
  bool AcceptsDrops;
};

constexpr int PieceHeight = 25;

constexpr PieceDesign Pieces[] = {
    {&TForm1::A, "A", 56, 24, 65, clRed, "BX", dmAutomatic, false},
    {&TForm1::B, "B", 48, 48, 81, clYellow, "CA", dmManual, true},
    {&TForm1::C, "C", 40, 72, 97, clGreen, "DB", dmManual, true},
    {&TForm1::D, "D", 32, 96, 113, clBlue, "EC", dmManual, true},
    {&TForm1::E, "E", 24, 120, 129, clPurple, "LD", dmManual, true},
    {&TForm1::L, "L", 16, 144, 145, clGray, "XE", dmManual, true},
    {&TForm1::M, "M", 168, 144, 145, clGray, "XX", dmManual, true},
    {&TForm1::R, "R", 320, 144, 145, clGray, "XX", dmManual, true},
};

struct MenuDesign {
  TMenuItem* TForm1::*Field;
  TMenuItem* TForm1::*Parent;  // null for an entry of the menu bar
  const char* Name;
  const char* Caption;
  TShortCut ShortCut;
  void (TForm1::*OnClick)(TObject*);
};

// A parent stands before its entries, because the constructor adds each item to a parent it must
// already have created.
constexpr MenuDesign MenuItems[] = {
    {&TForm1::File1, nullptr, "File1", "&File", scNone, nullptr},
    {&TForm1::NewGame1, &TForm1::File1, "NewGame1", "&New Game", ShortCut('N', ssCtrl),
     &TForm1::NewGame1Click},
    {&TForm1::N2, &TForm1::File1, "N2", "-", scNone, nullptr},
    {&TForm1::Exit1, &TForm1::File1, "Exit1", "&Exit", ShortCut('X', ssCtrl), &TForm1::Exit1Click},
    {&TForm1::Help1, nullptr, "Help1", "&Help", scNone, nullptr},
    {&TForm1::Rules1, &TForm1::Help1, "Rules1", "&Rules", ShortCut('R', ssCtrl),
     &TForm1::Rules1Click},
    {&TForm1::N1, &TForm1::Help1, "N1", "-", scNone, nullptr},
    {&TForm1::About1, &TForm1::Help1, "About1", "&About", ShortCut('A', ssCtrl),
     &TForm1::About1Click},
};

TShape* AsPiece(TObject* Object) { return dynamic_cast<TShape*>(Object); }

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Quindle");
  SetBounds(152, 117, 0, 0);
  SetClientSize(480, 174);
  BorderStyle = bsSingle;
  BorderIcons = biSystemMenu | biMinimize;
  for (const PieceDesign& d : Pieces) {
    auto* piece = new TShape(this);
    this->*d.Field = piece;
    piece->SetName(d.Name);
    piece->SetBounds(d.Left, d.Top, d.Width, PieceHeight);
    piece->Brush.Color = d.Color;
    piece->SetHint(d.Hint);
    piece->SetDragMode(d.DragMode);
    if (d.AcceptsDrops) {
      piece->OnDragOver = [this](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                 bool& Accept) { RDragOver(Sender, Source, X, Y, State, Accept); };
      piece->OnDragDrop = [this](TObject* Sender, TObject* Source, int X, int Y) {
        RDragDrop(Sender, Source, X, Y);
      };
    }
    piece->SetParent(this);
  }

  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  for (const MenuDesign& d : MenuItems) {
    auto* item = new TMenuItem(this);
    this->*d.Field = item;
    item->SetName(d.Name);
    item->Caption = d.Caption;
    item->ShortCut = d.ShortCut;
    if (d.OnClick) item->OnClick = [this, f = d.OnClick](TObject* Sender) { (this->*f)(Sender); };
    (d.Parent ? this->*d.Parent : &MainMenu1->Items())->Add(item);
  }
  Menu = MainMenu1;
}

// The letter must name a piece: the lookup result is dereferenced and cast unchecked, so X may not
// be passed.
TShape& TForm1::Piece(char Letter) const {
  return static_cast<TShape&>(*FindComponent(std::string(1, Letter)));
}

// Repeats the start position of the Pieces table, so a change there must be made here too: k = 0
// puts A at top 24, left 56, and k = 4 puts E at 120, 24. The bases' drag modes need no reset,
// since no move makes a base draggable.
void TForm1::NewGame1Click(TObject*) {
  for (int k = 0; k < 5; ++k) {
    TShape& block = Piece(static_cast<char>('A' + k));
    block.SetTop(24 + 24 * k);
    block.SetLeft(56 - 8 * k);
  }
  Piece('A').SetHint("BX");
  Piece('A').SetDragMode(dmAutomatic);
  Piece('B').SetHint("CA");
  Piece('B').SetDragMode(dmManual);
  Piece('C').SetHint("DB");
  Piece('C').SetDragMode(dmManual);
  Piece('D').SetHint("EC");
  Piece('D').SetDragMode(dmManual);
  Piece('E').SetHint("LD");
  Piece('E').SetDragMode(dmManual);
  Piece('L').SetHint("XE");
  Piece('M').SetHint("XX");
  Piece('R').SetHint("XX");
  MoveCount = 0;
  SetCaption("Quindle");
}

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::Rules1Click(TObject*) { AboutBox1->ShowModal(); }

void TForm1::About1Click(TObject*) { AboutBox->ShowModal(); }

// A block may go onto a piece with nothing on it that is wider than the block. That alone
// rules out the block's own pile, the block itself, covered pieces and narrower blocks.
void TForm1::RDragOver(TObject* Sender, TObject* Source, int, int, TDragState, bool& Accept) {
  TShape* target = AsPiece(Sender);
  TShape* source = AsPiece(Source);
  Accept = target && source && target->Hint()[1] == 'X' && source->Width() < target->Width();
}

// Relies on RDragOver having accepted the pair and tests only for null. A dropped on the empty M
// gets top 144 - 25 + 1 = 120 and left 168 + 72 - 32 = 208.
void TForm1::RDragDrop(TObject* Sender, TObject* Source, int, int) {
  TShape* target = AsPiece(Sender);
  TShape* source = AsPiece(Source);
  if (!target || !source) return;
  // Rest the block's bottom row on the target's top row, centred on it.
  source->SetTop(target->Top() - source->Height() + 1);
  source->SetLeft(target->Left() + target->Width() / 2 - source->Width() / 2);
  // Uncover the piece the block stood on; read before the block's own code is rewritten.
  TShape& old = Piece(source->Hint()[0]);
  // Names up to "E" are blocks; the bases L, M and R must stay fixed when uncovered.
  if (old.Name() <= "E") old.SetDragMode(dmAutomatic);
  old.SetHint(std::string{old.Hint()[0], 'X'});
  source->SetHint(target->Name() + "X");
  target->SetHint(std::string{target->Hint()[0]} + source->Name());
  target->SetDragMode(dmManual);
  ++MoveCount;
  SetCaption("Quindle - Moves : " + std::to_string(MoveCount));
  // With nothing on L or M, all five blocks stand on R. The box opens last, when links, count and
  // caption are already up to date.
  if (Piece('L').Hint() == "XX" && Piece('M').Hint() == "XX") AboutBox2->ShowModal();
}
