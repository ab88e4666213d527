#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/core/form.h"
#include "components/core/menu.h"
#include "components/core/shape.h"
#include "model/board.h"
#include "windows/spokentexts.h"

class TBoardReading;
class TKeyboardPlay;

// The main window: its design, its menu, the handlers that hand New Game, the drop test and
// the move to the board over its pieces, and its events, handed to keyboard play and to the
// board as a screen reader reads it.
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

  // The form's events, each handed to keyboard play or to the screen reader's board. Shortcuts
  // have been matched before a key comes to FormKeyDown.
  void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
  void FormMouseDown(TObject* Sender, TMouseButton Button, int X, int Y);
  void FormDeactivate(TObject* Sender);
  void FormPaint(TObject* Sender, TCanvas& Canvas);

  // A screen reader reads the board as a list of its three piles, each with its blocks from
  // the bottom, and is told the chosen pile and how to play by keys when it first comes to it.
  std::string ClientAccessibleName() const override;
  TAccessibleRole ClientAccessibleRole() const override;
  std::string ClientAccessibleDescription() const override;
  TAccessibleStates ClientAccessibleStates() const override;
  TAccessible* TakeAccessibleFocus() override;
  std::vector<TAccessible*> AccessibleChildren() const override;

  // The puzzle over the pieces: piles, tops, the drop test and the move.
  const TBoard& Board() const { return *FBoard; }
  // Keyboard play, with its marks, and the board as a screen reader reads it.
  const TKeyboardPlay& KeyboardPlay() const { return *FKeyboardPlay; }
  const TBoardReading& BoardReading() const { return *FBoardReading; }

  ~TForm1() override;

 private:
  std::unique_ptr<TBoard> FBoard;
  std::unique_ptr<TKeyboardPlay> FKeyboardPlay;
  std::unique_ptr<TBoardReading> FBoardReading;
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
         TrCMark("block in a sentence", "the red block"),
         // TRANSLATORS: A block's colour in the short sentences a screen reader says first during
         // play, such as "Move %1$d, %2$s onto %3$s." (%2$s) or "Picked up %1$s from %2$s."
         // (%1$s), and in the list of a pile's blocks from the top ("red, yellow, green").
         TrCMark("colour of a block in a short sentence", "red")}},
    {&TForm1::B, "B", 48, 48, 81, clYellow, "CA", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "narrow yellow"),
                 TrMark("Yellow block, narrow"), TrCMark("colour of the block on top", "yellow"),
                 TrCMark("block in a sentence", "the yellow block"),
                 TrCMark("colour of a block in a short sentence", "yellow")}},
    {&TForm1::C, "C", 40, 72, 97, clGreen, "DB", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "middle-sized green"),
                 TrMark("Green block, middle-sized"),
                 TrCMark("colour of the block on top", "green"),
                 TrCMark("block in a sentence", "the green block"),
                 TrCMark("colour of a block in a short sentence", "green")}},
    {&TForm1::D, "D", 32, 96, 113, clBlue, "EC", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "wide blue"), TrMark("Blue block, wide"),
                 TrCMark("colour of the block on top", "blue"),
                 TrCMark("block in a sentence", "the blue block"),
                 TrCMark("colour of a block in a short sentence", "blue")}},
    {&TForm1::E, "E", 24, 120, 129, clPurple, "LD", dmManual, true,
     TBlockWords{TrCMark("block in a list of blocks", "widest purple"),
                 TrMark("Purple block, widest"),
                 {},  // never on top of another
                 TrCMark("block in a sentence", "the purple block"),
                 TrCMark("colour of a block in a short sentence", "purple")}},
    {&TForm1::L, "L", 16, 144, 145, clGray, "XE", dmManual, true, {}},
    {&TForm1::M, "M", 168, 144, 145, clGray, "XX", dmManual, true, {}},
    {&TForm1::R, "R", 320, 144, 145, clGray, "XX", dmManual, true, {}},
};
