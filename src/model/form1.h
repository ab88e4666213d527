#pragma once

#include <cstdint>

#include "components/core/form.h"
#include "components/core/menu.h"
#include "components/core/shape.h"

// Moves made since the game began. The completion box reads it.
extern std::int32_t MoveCount;

// The main window. The game has no board of its own: its whole state is the eight pieces'
// places, link codes and drag modes, and MoveCount.
//
// A piece's link code (its Hint) is two letters: the piece directly beneath it, then the piece
// directly on top of it, X for none. Following the second letters up from a base L, M or R
// walks that pile; only the top block of a pile may be picked up.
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

 private:
  TShape& Piece(char Letter) const;
};

extern TForm1* Form1;
// What this program is; the rules; the box that congratulates the player on a finished game.
extern TForm* AboutBox;
extern TForm* AboutBox1;
extern TForm* AboutBox2;
