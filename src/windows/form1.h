#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/core/form.h"
#include "components/core/menu.h"
#include "components/core/shape.h"
#include "model/board.h"
#include "windows/texts.h"

// The main window: its design, its menu, and the handlers that hand New Game, the drop test
// and the move to the board over its pieces.
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* AOwner);

  // The blocks, A narrowest to E widest, and the bases of the left, middle and right piles.
  TShape* A;
  TShape* B;
  TShape* C;
  TShape* D;
  TShape* E;
  TShape* L;
  TShape* M;
  TShape* R;

  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* NewGame1;
  TMenuItem* N2;
  TMenuItem* Exit1;
  TMenuItem* Help1;
  TMenuItem* Rules1;
  TMenuItem* N1;
  TMenuItem* About1;

  void NewGame1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Rules1Click(TObject* Sender);
  void About1Click(TObject* Sender);
  void RDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void RDragDrop(TObject* Sender, TObject* Source, int X, int Y);

  // Keyboard play: the pile the keys act on (0 left, 1 middle, 2 right) and the block picked up
  // from a pile, if any. Neither is part of the game: they never change a piece. The marks that
  // show them stay hidden until the first key of keyboard play, and a mouse press hides them.
  int SelectedPile() const { return FSelectedPile; }
  TShape* PickedUp() const { return FPickedUp; }
  bool MarksShown() const { return FMarksShown; }
  // Where the marks are, while they are shown: a ring two pixels thick around the chosen pile;
  // with a block in hand, a black and a white line inside the block's outline, and the block
  // drawn small, outlined, above the chosen pile. Empty rectangles for marks not shown.
  struct TMarks {
    TRect Ring, Picked, Held;
  };
  TMarks Marks() const;

  void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
  void FormMouseDown(TObject* Sender, TMouseButton Button, int X, int Y);
  void FormDeactivate(TObject* Sender);
  void FormPaint(TObject* Sender, TCanvas& Canvas);

  // A screen reader reads the board as a list of its three piles, each with its blocks from
  // the bottom, and is told the chosen pile and how to play by keys when it first comes to it.
  std::string ClientAccessibleName() const override;
  TAccessibleRole ClientAccessibleRole() const override { return roList; }
  std::string ClientAccessibleDescription() const override;
  TAccessibleStates ClientAccessibleStates() const override { return asFocusable | asFocused; }
  TAccessible* TakeAccessibleFocus() override;
  std::vector<TAccessible*> AccessibleChildren() const override;
  TAccessible& PileAccessible(int Pile) const;
  TAccessible& BlockAccessible(char Letter) const;

  // The puzzle over the pieces: piles, tops, the drop test and the move.
  const TBoard& Board() const { return *FBoard; }

  ~TForm1() override;

 private:
  void SelectPile(int Pile);
  void ActOnPile(int Pile);
  void PutBack();
  // Puts the block held back and says so.
  void PutBackAloud();
  void SetMarks(int Pile, TShape* Picked, bool Shown);
  void MakeAccessibleItems();
  void BoardChanged();
  // Has a screen reader say a sentence at once. The sentence is made only when a reader reads
  // it, from what it was given here: play without a screen reader makes no words, nor looks
  // up any.
  void Say(std::function<std::string()> Sentence);
  std::string SelectedPileText() const;

  std::unique_ptr<TBoard> FBoard;
  int FSelectedPile = 0;
  TShape* FPickedUp = nullptr;
  bool FMarksShown = false;
  std::vector<std::unique_ptr<TAccessible>> FPileItems;
  std::vector<std::unique_ptr<TAccessible>> FBlockItems;
  // What the game said last, and before it: a screen reader reads a notification's text when
  // it comes to it, which may be after the game has said more, so each of the last few
  // sentences keeps an object of its own.
  std::vector<std::unique_ptr<TAccessible>> FNotices;
  std::size_t FLastNotice = 0;
  bool FBoardMet = false;  // a screen reader has come to the board
};

extern TForm1* Form1;

// The main window's design: its caption and its pieces, in creation order. Later pieces lie in
// front, so the pixel row a block shares with the piece beneath it belongs to the piece
// beneath. New Game puts the pieces back to these places, codes and modes. Each block has the
// words a screen reader says it by; a base has none.
constexpr char Form1Caption[] = "Quindle";
// Its caption after a move, in the player's language.
std::string MovesCaption(int Moves);
constexpr int PieceHeight = 25;

struct TPieceDesign {
  TShape* TForm1::*Field;
  const char* Name;
  int Left, Top, Width;
  TColor Color;
  const char* Hint;
  TDragMode DragMode;
  bool AcceptsDrops;
  TBlockWords Words;
};

constexpr TPieceDesign Form1Pieces[] = {
    {&TForm1::A, "A", 56, 24, 65, clRed, "BX", dmAutomatic, false,
     TBlockWords{
         // TRANSLATORS: A block, by its width among the five and its colour, in the list a
         // screen reader says of a pile ("Left pile, from the bottom, widest purple, wide blue").
         TrCMark("block in a list of blocks", "narrowest red"),
         // TRANSLATORS: A block's name as a screen reader says it: its colour and its width among
         // the five blocks.
         TrMark("Red block, narrowest"),
         // TRANSLATORS: The colour of the block on top of another, put into "on left pile under
         // %1$s" in the form that sentence needs. The widest block is never on top of another.
         TrCMark("colour of the block on top", "red"),
         // TRANSLATORS: A block named in the sentences a screen reader speaks during play, such
         // as "You pick up %1$s from %2$s." (%1$s) or "... is wider than %2$s on top of %3$s".
         TrCMark("block in a sentence", "the red block")}},
    {&TForm1::B, "B", 48, 48, 81, clYellow, "CA", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "narrow yellow"),
                 TrMark("Yellow block, narrow"), TrCMark("colour of the block on top", "yellow"),
                 TrCMark("block in a sentence", "the yellow block")}},
    {&TForm1::C, "C", 40, 72, 97, clGreen, "DB", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "middle-sized green"),
                 TrMark("Green block, middle-sized"),
                 TrCMark("colour of the block on top", "green"),
                 TrCMark("block in a sentence", "the green block")}},
    {&TForm1::D, "D", 32, 96, 113, clBlue, "EC", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "wide blue"), TrMark("Blue block, wide"),
                 TrCMark("colour of the block on top", "blue"),
                 TrCMark("block in a sentence", "the blue block")}},
    {&TForm1::E, "E", 24, 120, 129, clPurple, "LD", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "widest purple"),
                 TrMark("Purple block, widest"),
                 {},  // never on top of another
                 TrCMark("block in a sentence", "the purple block")}},
    {&TForm1::L, "L", 16, 144, 145, clGray, "XE", dmManual, true, {}},
    {&TForm1::M, "M", 168, 144, 145, clGray, "XX", dmManual, true, {}},
    {&TForm1::R, "R", 320, 144, 145, clGray, "XX", dmManual, true, {}},
};

// The words of a block, from its design.
const TBlockWords& WordsOf(const TShape& Block);
